/*
 * Turns a business level into a crowd level through a table of thresholds, while create_crowd
 * yields no object.
 */
#include "ui/map/city/crowd_manager.h"

#include "engine/core/reflection/type_info.h"
#include "ui/map/city/world_objects.h"

namespace Trel {

void CrowdManager::describe(Engine::TypeInfo<CrowdManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_business_levels", &CrowdManager::m_business_levels)
        .field("m_resource_id_crowd", &CrowdManager::m_resource_id_crowd);
}

Engine::Ref<WorldObjectCrowd> CrowdManager::create_crowd(BusinessSlot* /*business_slot*/,
                                                         const Engine::Ref<Engine::SceneObject>& /*parent*/) {
    return nullptr;
}

int CrowdManager::get_crowd_level(double business_level) const {
    if (business_level <= 0 || m_business_levels.empty()) return 0;
    int highest = -1;
    // Keeps the last entry at or below the level: with thresholds 1, 10 and 25, level 12 keeps
    // index 1 and gives 2.
    for (int index = 0; index < static_cast<int>(m_business_levels.size()); ++index)
        if (m_business_levels[index] <= business_level) highest = index;
    return highest + 1;
}

}  // namespace Trel
