/*
 * Looks up one world's slots and businesses, draws the choices offered for a slot and adds up
 * income and rewards. Lookups by id or currency scan a flat list and return the first match, while
 * those by index go through the per-lineage lists with a bounds check. Drawing a choice changes a
 * business weight for a moment and puts it back.
 */
#include <cmath>

#include "framework/foundation/math/random_helper.h"
#include "game/economy/businesses/business_manager.h"
#include "game/spine/settings/trel_settings.h"

namespace Trel {
namespace {

// The getter is a member function applied to each slot, so one search serves ids and currencies
// alike. Among duplicates, the earliest slot wins.
template <class Key, class Getter>
BusinessSlot* find_slot(const BusinessManager::Slots& slots, Key key, Getter getter) {
    const auto found = std::ranges::find(slots, key, getter);
    return found == slots.end() ? nullptr : *found;
}

template <class T>
T* at_or_null(std::span<T* const> list, int index) {
    // The signed size keeps an index of -1 from turning into a huge unsigned number. An index
    // equal to the size gives null too.
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

bool is_running_by_itself(const BusinessSlot* slot) {
    // Null counts as not running, so a lookup result can be passed in unchecked.
    return slot && !slot->IsLocked() && slot->IsMaturationAutomated();
}

}  // namespace

BusinessSlot* BusinessManager::get_slot(BusinessSlotID slot_id) const {
    return slot_id == BusinessSlotID::Invalid ? nullptr : find_slot(m_slots, slot_id, &BusinessSlot::SlotID);
}

BusinessSlot* BusinessManager::get_slot(BusinessID business_id) const {
    // Slots without a business carry the Invalid id, so searching for it would return the first
    // empty slot.
    return business_id == BusinessID::Invalid ? nullptr : find_slot(m_slots, business_id, &BusinessSlot::BusinessID);
}

BusinessSlot* BusinessManager::get_slot(LineageType lineage, int index) const {
    return at_or_null(get_slots(lineage), index);
}

std::span<BusinessSlot* const> BusinessManager::get_slots(LineageType lineage) const {
    // The span views the stored list and goes stale once create_slots() rebuilds it.
    if (const auto* slots = m_slots_per_lineage.get(lineage)) return *slots;
    return {};
}

BusinessSlot* BusinessManager::get_slot_from_all_worlds(BusinessSlotID slot_id) {
    const auto& businesses = get_world_specific(BusinessEnums::get_world_type(slot_id));
    return businesses ? businesses->get_slot(slot_id) : nullptr;
}

BusinessSlot* BusinessManager::get_business_slot_powered_by(CurrencyType currency) const {
    return currency.IsValid() ? find_slot(m_slots, currency, &BusinessSlot::CurrencyTypePoweredBy) : nullptr;
}

BusinessSlot* BusinessManager::get_business_slot_outputing(CurrencyType currency) const {
    return currency.IsValid() ? find_slot(m_slots, currency, &BusinessSlot::CurrencyTypeOutput) : nullptr;
}

Business* BusinessManager::get_business(BusinessID business_id) const {
    const auto found = std::ranges::find(m_businesses, business_id, &Business::BusinessID);
    return found == m_businesses.end() ? nullptr : found->get();
}

Business* BusinessManager::get_business(LineageType lineage, int index) const {
    return at_or_null(get_businesses(lineage), index);
}

std::span<Business* const> BusinessManager::get_businesses(LineageType lineage) const {
    if (const auto* businesses = m_businesses_per_lineage.get(lineage)) return *businesses;
    return {};
}

std::optional<BusinessChoice> BusinessManager::get_business_choices(const BusinessSlot* slot) {
    if (!slot) return std::nullopt;
    if (const auto* scripted = TrelSettings::get_scripted_business_choice(slot->SlotID())) return *scripted;

    auto businesses = get_businesses(slot->LineageType());
    const int loadouts = std::ssize(slot->Loadouts());
    Business* first = WeightedObjectHelper::get_random_object(businesses);
    if (!first || loadouts == 0) return std::nullopt;

    const int weight = first->Weight();
    // With no weight, the first business is out of the second draw. Its own weight is restored
    // right after, so later draws aren't affected.
    first->set_weight(0);
    const Business* second = WeightedObjectHelper::get_random_object(businesses);
    first->set_weight(weight);
    // When nothing else can be drawn, both choices show the same business and can differ only in
    // loadout.
    if (!second) second = first;

    const int loadout_a = Ostrik::RandomHelper::random(0, loadouts);
    int loadout_b = Ostrik::RandomHelper::random(0, loadouts);
    // Moves to the next loadout instead of drawing again. With 3 loadouts, two draws of 2 become 2
    // and 0, passed on as 3 and 1. With a single loadout both stay 0.
    if (loadout_b == loadout_a) loadout_b = (loadout_a + 1) % loadouts;
    return BusinessChoice(slot->SlotID(), first->BusinessID(), second->BusinessID(), loadout_a + 1, loadout_b + 1);
}

LineageType BusinessManager::get_lineage(BusinessID business_id) const {
    const auto* business = get_business(business_id);
    return business ? business->LineageType() : LineageType::Invalid;
}

LineageType BusinessManager::get_lineage(BusinessSlotID slot_id) const {
    const auto* slot = get_slot(slot_id);
    return slot ? slot->LineageType() : LineageType::Invalid;
}

// Only the first slot outputs the lineage's currency, so its rate is the income of the whole
// lineage. It counts as 0 while the slot is locked or not automated.
double BusinessManager::get_lineage_income_per_second(LineageType lineage) const {
    const auto* slot = get_lineage_unlock_slot(lineage);
    if (!is_running_by_itself(slot)) return 0;
    const double crits = are_crits_unlocked(WorldType()) ? slot->CritMultiplierOfflineIncome() : 1;
    // Capped first, then rounded down: 10.6 per second with an average crit factor of 1.5 is 15.9
    // and shows as 15.
    return std::floor(std::min(slot->AmountPerSecond() * crits, CurrencyDelta::AMOUNT_MAX));
}

double BusinessManager::get_milestone_currency_available(LineageType lineage) const {
    double sum = 0;
    for (const auto* slot : get_slots(lineage)) sum += slot->MilestoneRewardAmount();
    return sum;
}

double BusinessManager::get_milestone_currency_available() const {
    double sum = 0;
    for (const auto lineage : LineageEnums::get_lineages(WorldType())) sum += get_milestone_currency_available(lineage);
    return sum;
}

int BusinessManager::get_num_unlocked_slots(LineageType lineage) const {
    const auto slots = get_slots(lineage);
    // Counts the unbroken run from the bottom up to the first locked slot: unlocked, unlocked,
    // locked, unlocked gives 2. If none is locked, the result is the full size.
    return std::ranges::find_if(slots, &BusinessSlot::IsLocked) - slots.begin();
}

// Locked or manual slots higher up don't count. If slots 0, 1 and 3 run by themselves and 2
// doesn't, the answer is true for 3 alone.
bool BusinessManager::is_highest_automated_business_in_lineage(const BusinessSlot* slot) const {
    if (!is_running_by_itself(slot)) return false;
    return std::ranges::none_of(get_slots(slot->LineageType()), [&](const BusinessSlot* other) {
        return other->IndexInLineage() > slot->IndexInLineage() && is_running_by_itself(other);
    });
}

}  // namespace Trel
