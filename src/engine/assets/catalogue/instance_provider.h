#pragma once

#include "engine/assets/catalogue/async_handle.h"

namespace Engine {

class SceneObject;
class Template;

/// Makes and destroys the instances of `Catalogue::instantiate`. This plain one can be derived from and replaced.
class InstanceProvider {
public:
    virtual ~InstanceProvider() = default;

    /// Is given a hold on the loaded template, to release when it likes. A throw fails the instantiation.
    virtual Ref<SceneObject> provide_instance(LoadHandle<Template> source, Ref<SceneObject> parent);
    /// At most once for each instance, and not for one that has been destroyed in another way.
    virtual void release_instance(Ref<SceneObject> instance);
};

}  // namespace Engine
