/*
 * Picks the city map that a lineage shows at a rank, and handles the download labels of those
 * maps. The definitions are fields of a data asset. setup() runs the base setup first and then
 * registers this manager as the handler of their labels, which is_ready_to_download answers for.
 * get_map_resource_id falls back to a common map as long as the bundle of the right one is not on
 * disk.
 */
#include "game/economy/lineages/lineage_map_manager.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/downloads/asset_bundle_manager.h"

namespace Trel {

void LineageMapManager::MapDefinition::describe(Engine::TypeInfo<MapDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_bundle_label", &MapDefinition::m_bundle_label)
        .field("m_resource_id", &MapDefinition::m_resource_id)
        .field("m_download_quest", &MapDefinition::m_download_quest);
}

void LineageMapManager::LineageDefinition::describe(Engine::TypeInfo<LineageDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_lineage_type", &LineageDefinition::m_lineage_type)
        .field("m_maps", &LineageDefinition::m_maps);
}

std::vector<std::string> LineageMapManager::LineageDefinition::BundleLabels() const {
    std::vector<std::string> labels;
    for (const auto& map : m_maps) {
        if (!map.m_bundle_label.empty()) labels.push_back(map.m_bundle_label);
    }
    return labels;
}

void LineageMapManager::describe(Engine::TypeInfo<LineageMapManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_fallback_map", &LineageMapManager::m_fallback_map)
        .field("m_lineages", &LineageMapManager::m_lineages);
}

void LineageMapManager::setup() {
    ManagerScriptable::setup();
    register_asset_bundle_ids();
}

void LineageMapManager::register_asset_bundle_ids() {
    for (const auto& lineage : m_lineages) {
        for (const auto& label : lineage.BundleLabels()) AssetBundleManager::register_handler(label, this);
    }
}

// A label shared by several maps is ready as soon as one of them has its download quest behind it,
// judged in the world of that map's lineage.
bool LineageMapManager::is_ready_to_download(std::string_view label) {
    for (const auto& lineage : m_lineages) {
        const auto world = LineageEnums::get_world(lineage.m_lineage_type);
        for (const auto& map : lineage.m_maps) {
            if (map.m_bundle_label == label && map.m_download_quest.is_above(world)) return true;
        }
    }
    return false;
}

ResourceID LineageMapManager::get_map_resource_id(LineageType lineage, int rank) const {
    // Ranks count from 1. At rank 0, rank - 1 would wrap to a huge unsigned number below and pick
    // a meaningless map.
    if (lineage == LineageType::Invalid || rank < 1) return {};
    const auto found = std::ranges::find(m_lineages, lineage, &LineageDefinition::m_lineage_type);
    if (found == m_lineages.end() || found->m_maps.empty()) return m_fallback_map;

    // The cities repeat when the ranks outrun them: with 3 maps, rank 3 takes index 2 and rank 4
    // is back at index 0.
    const auto& map = found->m_maps[(rank - 1) % found->m_maps.size()];
    return AssetBundleManager::is_available_on_disk(map.m_bundle_label) ? map.m_resource_id : m_fallback_map;
}

}  // namespace Trel
