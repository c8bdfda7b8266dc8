/*
 * Copies a subtree in two passes. The first builds the objects and components, copies field values
 * and records which copy belongs to which original; the second uses that record to turn references
 * within the tree towards the copy. Only then is the copy given its parent and switched on, so its
 * hooks find it complete.
 */
#include <unordered_map>

#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

using Twins = std::unordered_map<const Object*, Object*>;

/// The copy stays inactive, so that no hook sees it half made.
Ref<SceneObject> copy_tree(const SceneObject& original, Ref<SceneObject> parent, Twins& twins) {
    // The top has no parent here and so starts inactive. Objects below take their own flag at
    // once, yet stay inactive in the hierarchy because the top is.
    const auto copy = SceneObject::create(original.Name(), parent, parent && original.IsActiveSelf());
    twins[&original] = copy.get();
    copy->set_layer(original.Layer());
    copy->set_local_position(original.LocalPosition());
    copy->set_local_rotation(original.LocalRotation());
    copy->set_local_scale(original.LocalScale());

    for (const auto& component : original.Components()) {
        const auto from = Instance::of(*component);
        const auto twin = copy->add_component(*from.type);
        twins[component.get()] = twin.get();
        // References copied here still point to the originals; their twins may not exist yet.
        for (const Field* field : from.type->Fields()) field->set(Instance::of(*twin), field->get(from));
    }
    for (const auto& child : original.Children()) copy_tree(*child, copy, twins);
    return copy;
}

}  // namespace

Ref<SceneObject> SceneObject::clone(Ref<SceneObject> parent) const {
    Twins twins;
    const auto copy = copy_tree(*this, nullptr, twins);

    // An object outside the tree has no twin and is given back as it is.
    const Relink twin_of = [&](Object* object) { return twins.contains(object) ? twins[object] : object; };
    for (Component* component : copy->components_of_tree()) {
        const auto instance = Instance::of(*component);
        for (const Field* field : instance.type->Fields()) field->relink(instance, twin_of);
    }

    copy->set_parent(parent, false);
    copy->set_active(m_is_active_self);
    return copy;
}

}  // namespace Engine
