#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace Trel {

/// Clears what was left in the scene's containers when the scene starts.
class TempObjectContainers : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<TempObjectContainers>& type);

    /// Destroys every child but the containers, and everything in those.
    void destroy_objects();

protected:
    void on_create() override { destroy_objects(); }

private:
    std::vector<Engine::Ref<Engine::SceneObject>> m_manager_containers;
};

}  // namespace Trel
