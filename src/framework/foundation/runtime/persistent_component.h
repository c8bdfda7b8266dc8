#pragma once

#include "engine/scene/scene.h"

namespace Ostrik {

/// `instance` while it lives; else the `T` on the active object of that name. What is missing is made, and the object
/// survives scene changes.
template <class T>
T& find_or_create_persistent(Engine::Ref<T>& instance, std::string_view object_name) {
    if (instance) return *instance;
    auto object = Engine::Scene::find(object_name);
    if (!object) object = Engine::SceneObject::create(std::string(object_name));
    object->keep_across_scenes();
    instance = object->get_or_add_component<T>();
    return *instance;
}

}  // namespace Ostrik
