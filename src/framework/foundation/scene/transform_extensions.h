#pragma once

#include <string>
#include <string_view>

#include "framework/foundation/scene/object_ref.h"

namespace Ostrik {

/// Names, activity and local placement of scene objects. Given null, each does nothing or finds nothing.
class TransformExtensions {
public:
    static constexpr Engine::Vec3 DEFAULT_POSITION{0, 0, 0};
    static constexpr Engine::Quaternion DEFAULT_ROTATION{1, 0, 0, 0};
    static constexpr Engine::Vec3 DEFAULT_SCALE{1, 1, 1};

    /// Depth first.
    static Engine::Ref<Engine::SceneObject> find_transform_in_children(const ObjectRef& source, std::string_view name,
                                                                       bool recursive = false);

    /// "Head/Shoulders/Knees", from the top or from the ancestor `root_name`. Names are cut at "|S:".
    static std::string get_hierarchy(const ObjectRef& t, std::string_view root_name = {});

    /// Active in the hierarchy.
    static bool is_active(const ObjectRef& transform);

    static void reset_locals(const ObjectRef& transform);
    static void set_locals(const ObjectRef& copy_to, const ObjectRef& copy_from);

    /// Turns the object about z until its x axis points that way.
    static void face_direction(const ObjectRef& transform, Engine::Vec2 direction);
};

}  // namespace Ostrik
