#pragma once

#include "engine/scene/scene_object.h"

namespace Ostrik {

/// A parameter that takes a scene object, or a component for the sake of its object. Null for what is null or
/// destroyed.
class ObjectRef : public Engine::Ref<Engine::SceneObject> {
public:
    using Ref::Ref;

    ObjectRef(const Engine::Component* component)
        : Ref(component && !component->IsDestroyed() ? &component->Owner() : nullptr) {}

    template <class T>
    ObjectRef(const Engine::Ref<T>& handle) : ObjectRef(handle.get()) {}
};

}  // namespace Ostrik
