/*
 * Registers the fields of an advisor and of the per-rarity upgrade tables with reflection under
 * their member names, and picks the right table for a rarity. Both lookups turn the rarity into a
 * position through AdvisorEnums::get_index and use it as an array index, so the order of the
 * tables here must match RARITY_TYPES. An advisor can also be built from a business slot alone.
 */
#include "game/economy/advisors/advisor_definition.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void AdvisorDefinition::describe(Engine::TypeInfo<AdvisorDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_advisor_id", &AdvisorDefinition::m_advisor_id)
        .field("m_is_gacha_advisor_rarity_only", &AdvisorDefinition::m_is_gacha_advisor_rarity_only)
        .field("m_is_unlocked_by_default", &AdvisorDefinition::m_is_unlocked_by_default)
        .field("m_rarity_type", &AdvisorDefinition::m_rarity_type)
        .field("m_perk_type", &AdvisorDefinition::m_perk_type)
        .field("m_perk_target_types", &AdvisorDefinition::m_perk_target_types)
        .field("m_unlock_rank", &AdvisorDefinition::m_unlock_rank)
        .field("m_unlock_rank_gacha", &AdvisorDefinition::m_unlock_rank_gacha)
        .field("m_perk_power_levels", &AdvisorDefinition::m_perk_power_levels);
}

// Sets only the rarity, perk, target and unique id; the advisor id and power levels stay empty and
// both ranks stay 0, from the member defaults.
AdvisorDefinition::AdvisorDefinition(BusinessSlotID slot_id)
    : m_rarity_type(AdvisorRarityType::Common),
      m_perk_type(Trel::PerkType::BusinessSpeed),
      m_perk_target_types{Engine::enum_name(slot_id)} {
    // Inherited, so it is assigned in the body: an initializer list cannot name a base class's
    // member.
    m_unique_id = "Advisor" + Engine::enum_name(slot_id);
}

void AdvisorGlobalDefinitions::describe(Engine::TypeInfo<AdvisorGlobalDefinitions>& type) {
    type.field("m_upgrade_costs_common", &AdvisorGlobalDefinitions::m_upgrade_costs_common)
        .field("m_upgrade_costs_rare", &AdvisorGlobalDefinitions::m_upgrade_costs_rare)
        .field("m_upgrade_costs_epic", &AdvisorGlobalDefinitions::m_upgrade_costs_epic)
        .field("m_upgrade_costs_legendary", &AdvisorGlobalDefinitions::m_upgrade_costs_legendary)
        .field("m_upgrade_costs_event", &AdvisorGlobalDefinitions::m_upgrade_costs_event)
        .field("m_upgrade_thresholds_common", &AdvisorGlobalDefinitions::m_upgrade_thresholds_common)
        .field("m_upgrade_thresholds_rare", &AdvisorGlobalDefinitions::m_upgrade_thresholds_rare)
        .field("m_upgrade_thresholds_epic", &AdvisorGlobalDefinitions::m_upgrade_thresholds_epic)
        .field("m_upgrade_thresholds_legendary", &AdvisorGlobalDefinitions::m_upgrade_thresholds_legendary)
        .field("m_upgrade_thresholds_event", &AdvisorGlobalDefinitions::m_upgrade_thresholds_event);
}

const std::vector<int>* AdvisorGlobalDefinitions::get_upgrade_costs(AdvisorRarityType rarity) const {
    // Epic has index 2 and so gets the third entry. The array holds addresses of members, so the
    // result is valid only as long as this object lives.
    const std::array tables{&m_upgrade_costs_common, &m_upgrade_costs_rare, &m_upgrade_costs_epic,
                            &m_upgrade_costs_legendary, &m_upgrade_costs_event};
    const int index = AdvisorEnums::get_index(rarity);
    return index < 0 ? nullptr : tables[index];
}

const std::vector<int>* AdvisorGlobalDefinitions::get_upgrade_thresholds(AdvisorRarityType rarity) const {
    // Same order as the costs. A rarity added to RARITY_TYPES needs an entry in both arrays, or
    // its index runs past the end.
    const std::array tables{&m_upgrade_thresholds_common, &m_upgrade_thresholds_rare, &m_upgrade_thresholds_epic,
                            &m_upgrade_thresholds_legendary, &m_upgrade_thresholds_event};
    const int index = AdvisorEnums::get_index(rarity);
    return index < 0 ? nullptr : tables[index];
}

}  // namespace Trel
