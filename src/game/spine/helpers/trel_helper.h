#pragma once

#include <string>

#include "engine/device/device.h"
#include "engine/scene/scene_object.h"

namespace Trel {

class WidgetNumberSimple;

class TrelHelper {
public:
    /// "en-US".
    static std::string get_language_country_code() { return Engine::Device::Locale(); }

    /// The point of the UI's world that lies over the object, whichever camera sees that. Zero without a camera.
    static Engine::Vec2 screen_position(const Engine::Ref<Engine::SceneObject>& transform,
                                        Engine::Vec3 offset = Engine::Vec3(0));
    static void set_amount(const std::vector<Engine::Ref<WidgetNumberSimple>>& widgets, double amount,
                           bool update_immediately);
};

}  // namespace Trel
