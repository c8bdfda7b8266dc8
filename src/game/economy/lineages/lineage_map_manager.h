#pragma once

#include <string>
#include <vector>

#include "game/content/downloads/asset_bundle_handler.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/lineages/lineage_enums.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The cities of the main world: each lineage moves to its next one with every rank.
class LineageMapManager : public ManagerScriptable<LineageMapManager>, public IAssetBundleHandler {
public:
    struct MapDefinition : DefinitionBase {
        static void describe(Engine::TypeInfo<MapDefinition>& type);

        std::string m_bundle_label;
        ResourceID m_resource_id;
        /// From when on the label may be downloaded.
        QuestRequirement m_download_quest{1, 0};
    };

    struct LineageDefinition : DefinitionBase {
        static void describe(Engine::TypeInfo<LineageDefinition>& type);

        int SortOrder() const override { return static_cast<int>(m_lineage_type); }
        std::vector<std::string> BundleLabels() const;

        LineageType m_lineage_type = LineageType::Invalid;
        std::vector<MapDefinition> m_maps;
    };

    static constexpr std::string_view ASSET_FILE_PATH = "Managers/Lineage/LineageMapManager";

    static void describe(Engine::TypeInfo<LineageMapManager>& type);
    static Engine::Ref<LineageMapManager> load_manager() { return Data() ? Data() : load_resource(ASSET_FILE_PATH); }

    const std::vector<LineageDefinition>& Lineages() const { return m_lineages; }

    void setup() override;
    void register_asset_bundle_ids();
    bool is_ready_to_download(std::string_view label) override;

    /// The fallback map until the right one is on disk.
    ResourceID get_map_resource_id(LineageType lineage, int rank) const;

private:
    ResourceID m_fallback_map;
    std::vector<LineageDefinition> m_lineages;
};

}  // namespace Trel
