#include "framework/foundation/scene/transform_extensions.h"

#include <cmath>

namespace Ostrik {

Engine::Ref<Engine::SceneObject> TransformExtensions::find_transform_in_children(const ObjectRef& source,
                                                                                 std::string_view name,
                                                                                 bool recursive) {
    if (!source) return nullptr;
    for (const auto& child : source->Children()) {
        if (child->Name() == name) return child;
        if (!recursive) continue;
        if (const auto found = find_transform_in_children(child, name, true)) return found;
    }
    return nullptr;
}

std::string TransformExtensions::get_hierarchy(const ObjectRef& t, std::string_view root_name) {
    if (!t) return {};
    const std::string name = t->Name().substr(0, t->Name().find("|S:"));
    const bool is_top = !t->Parent() || (!root_name.empty() && name == root_name);
    return is_top ? name : get_hierarchy(t->Parent(), root_name) + "/" + name;
}

bool TransformExtensions::is_active(const ObjectRef& transform) {
    return transform && transform->IsActiveInHierarchy();
}

void TransformExtensions::reset_locals(const ObjectRef& transform) {
    if (!transform) return;
    transform->set_local_position(DEFAULT_POSITION);
    transform->set_local_rotation(DEFAULT_ROTATION);
    transform->set_local_scale(DEFAULT_SCALE);
}

void TransformExtensions::set_locals(const ObjectRef& copy_to, const ObjectRef& copy_from) {
    if (!copy_to || !copy_from) return;
    copy_to->set_local_position(copy_from->LocalPosition());
    copy_to->set_local_rotation(copy_from->LocalRotation());
    copy_to->set_local_scale(copy_from->LocalScale());
}

void TransformExtensions::face_direction(const ObjectRef& transform, Engine::Vec2 direction) {
    if (!transform) return;
    const float half_angle = direction == Engine::Vec2(0) ? 0 : std::atan2(direction.y, direction.x) / 2;
    transform->set_local_rotation({std::cos(half_angle), 0, 0, std::sin(half_angle)});
}

}  // namespace Ostrik
