#pragma once

#include <vector>

#include "game/content/resources/resource_id.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Engine {
class SceneObject;
}

namespace Trel {

class BusinessSlot;
class WorldObjectCrowd;

/// How many people stand in front of a building at each level. The map shows no crowds for now.
class CrowdManager : public ManagerScriptable<CrowdManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH = "Managers/Crowd/CrowdManager";

    static void describe(Engine::TypeInfo<CrowdManager>& type);
    static Engine::Ref<CrowdManager> load_manager() { return Data() ? Data() : load_resource(ASSET_FILE_PATH); }

    /// Makes none: answers null.
    static Engine::Ref<WorldObjectCrowd> create_crowd(BusinessSlot* business_slot,
                                                      const Engine::Ref<Engine::SceneObject>& parent);
    /// 0 below the first level of the table, and for none at all.
    int get_crowd_level(double business_level) const;

    const std::vector<double>& BusinessLevels() const { return m_business_levels; }
    const ResourceID& ResourceIDCrowd() const { return m_resource_id_crowd; }

private:
    std::vector<double> m_business_levels;
    ResourceID m_resource_id_crowd;
};

}  // namespace Trel
