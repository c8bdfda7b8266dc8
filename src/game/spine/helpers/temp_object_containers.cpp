/*
 * Empties a scene object at creation while keeping the container objects listed in
 * m_manager_containers, which the class exposes by name through describe.
 */
#include "game/spine/helpers/temp_object_containers.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/scene/component_extensions.h"

namespace Trel {

void TempObjectContainers::describe(Engine::TypeInfo<TempObjectContainers>& type) {
    type.base<Engine::Component>().field("m_manager_containers", &TempObjectContainers::m_manager_containers);
}

void TempObjectContainers::destroy_objects() {
    for (const auto& child : Owner().Children()) {
        // A listed container survives here and is only emptied by the second loop.
        if (std::ranges::find(m_manager_containers, child) == m_manager_containers.end()) child->destroy();
    }
    for (const auto& container : m_manager_containers) {
        // The owner may be listed itself. Emptying it here would also destroy the containers that
        // the first loop has just spared.
        if (container != &Owner()) Ostrik::ComponentExtensions::destroy_children(container);
    }
}

}  // namespace Trel
