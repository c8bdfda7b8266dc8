/*
 * Binds a slot's balance row, its loadouts and their perks to named fields for reflection, and
 * holds the checks and lookups made on those values. The three describe functions nest: a row
 * lists its loadouts, and a loadout its two perks. Perk limits depend on the perk type, so the
 * value check asks for a valid type first.
 */
#include "game/economy/businesses/business_slot_definition.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

// A static member, because it takes pointers to private fields. The string is separate from the
// pointer: renaming the member alone leaves the reflected name as it was.
void BusinessSlotLoadoutPerk::describe(Engine::TypeInfo<BusinessSlotLoadoutPerk>& type) {
    type.field("m_perk_type", &BusinessSlotLoadoutPerk::m_perk_type)
        .field("m_value", &BusinessSlotLoadoutPerk::m_value);
}

// Never zero, whatever the type, so ValuePercent can divide by it: 500 of crit bonus gives 500 /
// 2500 = 0.2.
int BusinessSlotLoadoutPerk::ValueMax() const {
    return m_perk_type == PerkType::BusinessCritBonus ? MAX_PERK_VALUE_CRIT_BONUS : MAX_PERK_VALUE;
}

// A perk type not listed here is refused, and with it every value in is_valid_perk_value.
bool BusinessSlotLoadoutPerk::is_valid_perk_type(Trel::PerkType type) {
    using enum Trel::PerkType;
    return type == BusinessCritBonus || type == BusinessCritChance || type == BusinessDiscount ||
           type == BusinessPower || type == BusinessSpeed;
}

bool BusinessSlotLoadoutPerk::is_valid_perk_value(Trel::PerkType type, int value) {
    // Crit bonus moves in hundreds: 300 passes, 250 fails on the remainder and 2600 on the limit.
    // For the others a step of 1 lets through each whole number from 1 to 25.
    const int step = type == PerkType::BusinessCritBonus ? PERK_VALUE_CRIT_BONUS_INCREMENT : 1;
    return is_valid_perk_type(type) && value > 0 && value % step == 0 &&
           value <= BusinessSlotLoadoutPerk(type, value).ValueMax();
}

void BusinessSlotLoadout::describe(Engine::TypeInfo<BusinessSlotLoadout>& type) {
    type.field("m_perks", &BusinessSlotLoadout::m_perks);
}

// The top perk comes first, so swapping two different perks gives a different string.
std::string BusinessSlotLoadout::to_string() const {
    return fmt::format("{}|{},{}|{}", Engine::enum_name(PerkTop().PerkType()), PerkTop().Value(),
                       Engine::enum_name(PerkBottom().PerkType()), PerkBottom().Value());
}

void BusinessSlotDefinition::describe(Engine::TypeInfo<BusinessSlotDefinition>& type) {
    using Row = BusinessSlotDefinition;
    type.base<DefinitionBase>()
        .field("m_slot_id", &Row::m_slot_id)
        .field("m_unlock_rank", &Row::m_unlock_rank)
        .field("m_automate_by_default", &Row::m_automate_by_default)
        .field("m_crit_chance", &Row::m_crit_chance)
        .field("m_crit_power", &Row::m_crit_power)
        .field("m_delivery_time", &Row::m_delivery_time)
        .field("m_production_amount", &Row::m_production_amount)
        .field("m_production_time_base", &Row::m_production_time_base)
        .field("m_purchase_cost_currency_lineage_amount", &Row::m_purchase_cost_currency_lineage_amount)
        .field("m_purchase_cost_currency_soft_amount", &Row::m_purchase_cost_currency_soft_amount)
        .field("m_purchase_cost_currency_business_amount", &Row::m_purchase_cost_currency_business_amount)
        .field("m_unlock_currency_business_amount", &Row::m_unlock_currency_business_amount)
        .field("m_unlock_currency_lineage_amount", &Row::m_unlock_currency_lineage_amount)
        .field("m_milestone_reward_amounts", &Row::m_milestone_reward_amounts)
        .field("m_advisor_unlock_rank_gacha", &Row::m_advisor_unlock_rank_gacha)
        .field("m_speed_perk_power_levels", &Row::m_speed_perk_power_levels)
        .field("m_loadout_perks", &Row::m_loadout_perks)
        .field("m_loadouts", &Row::m_loadouts);
}

double BusinessSlotDefinition::get_milestone_reward_amount(int index) const {
    // Must come before the clamp, where size() - 1 would wrap around on an empty table.
    if (m_milestone_reward_amounts.empty()) return 0;
    // With 3 entries, index 5 becomes 2. A negative index turns into a huge unsigned number and
    // also lands on the last entry, so callers must start at 0.
    return m_milestone_reward_amounts[std::min<std::size_t>(index, m_milestone_reward_amounts.size() - 1)];
}

}  // namespace Trel
