#pragma once

#include "engine/core/geometry.h"
#include "game/content/resources/resource_base.h"

namespace Engine {
class Animation;
}

namespace Trel {

/// An investor in one pose.
class WidgetVorskPuppet : public ResourceBase {
public:
    static void describe(Engine::TypeInfo<WidgetVorskPuppet>& type);

    void play_animation();
    void stop_animation();
    /// Tints every sprite of it.
    void set_color(Engine::Color color);
    void reset_color() { set_color(Engine::Color::WHITE); }

    void on_pool() override { reset_color(); }

private:
    Engine::Ref<Engine::Animation> m_animation;
};

}  // namespace Trel
