/*
 * Builds one world's businesses and slots, chains the slots together and drives them tick by tick.
 * Setup creates the slots, links and refreshes them, and only then takes the last update time from
 * them. A tick either updates the slots one by one or, after a long gap, hands the whole span to
 * an OfflineIncomeJob. Unlock checks are deferred: a currency change sets m_check_for_unlocks on
 * the current world's manager, and a later short tick acts on it.
 */
#include "game/economy/businesses/business_manager.h"

#include "framework/config/ab_variables.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/offline/offline_income_job.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

void BusinessManager::describe(Engine::TypeInfo<BusinessManager>& type) {
    type.base<Engine::DataAsset>().field("m_slot_definitions", &BusinessManager::m_slot_definitions);
}

void BusinessManager::setup(Trel::WorldType world) {
    std::optional<std::string_view> variant;
    if (world == WorldType::Main) variant = Ostrik::ABVariables::BUSINESS_MAIN_BALANCE_VARIANT->Value();
    ManagerScriptableWorldSpecific::setup(variant, world);
    add_listeners();
}

void BusinessManager::setup() {
    ManagerScriptable::setup();
    create_businesses();
    create_slots();
    link_slots(TimeManager::CurrentTime());

    // A manager that already has an update time keeps it when it is set up again.
    if (m_last_update_time > 0) return;
    // The first tick catches up from the slot that has waited longest.
    m_last_update_time = std::numeric_limits<double>::max();
    // Last maturations at 100, 40 and 90 give 40, so a first tick at 50 sees a gap of 10 and goes
    // offline. Without slots the maximum stays, the gap is negative and the tick takes the short
    // path.
    for (const auto* slot : m_slots) m_last_update_time = std::min(m_last_update_time, slot->LastMaturationTime());
}

void BusinessManager::create_businesses() {
    m_businesses.clear();
    m_businesses_per_lineage.clear();
    for (const auto lineage : LineageEnums::get_lineages(WorldType())) {
        for (const auto id : BusinessEnums::LINEAGE_BUSINESS_IDS().at(lineage)) {
            // m_businesses owns the object. The lineage lists hold plain pointers, which survive
            // growth of the vector because each business has its own allocation.
            m_businesses.push_back(std::make_unique<Business>(id));
            m_businesses_per_lineage[lineage].push_back(m_businesses.back().get());
        }
    }
}

void BusinessManager::create_slots() {
    // These lists point into m_owned_slots, so they are emptied before the slots themselves are
    // destroyed.
    m_unlockable_slots.clear();
    m_slots_per_lineage.clear();
    m_slots.clear();
    m_owned_slots.clear();
    for (const auto& definition : m_slot_definitions) {
        // The slot keeps a pointer to its definition, so m_slot_definitions must not be resized
        // while slots exist.
        auto* slot = m_owned_slots.emplace_back(std::make_unique<BusinessSlot>(definition)).get();
        m_slots.push_back(slot);
        // The order of the definitions becomes the order in the lineage: the first one listed is
        // the slot that get_lineage_unlock_slot() returns.
        m_slots_per_lineage[slot->LineageType()].push_back(slot);
    }
}

// Chains each lineage from the bottom up. The first slot outputs the lineage's own currency and is
// unlocked with the currency of the lineage before it. A higher slot outputs, and is unlocked
// with, the currency that powers the slot below, so its payouts are levels for that slot.
void BusinessManager::link_slots(double time) {
    // Stays default-constructed for the first lineage, which has no lineage before it.
    CurrencyType previous_lineage_currency;
    for (const auto& [lineage, slots] : m_slots_per_lineage) {
        const auto lineage_currency = CurrencyType::get_currency_type(lineage);
        BusinessSlot* below = nullptr;
        for (auto* slot : slots) {
            if (below) {
                slot->set_dependency(below->CurrencyTypePoweredBy(), below->CurrencyTypePoweredBy(), below);
            } else {
                slot->set_dependency(lineage_currency, previous_lineage_currency, nullptr);
            }
            slot->refresh(time);
            below = slot;
        }
        previous_lineage_currency = lineage_currency;
    }
}

void BusinessManager::add_listeners() {
    // The listeners are static but setup runs for each world, so the old subscriptions are dropped
    // before new ones are made.
    remove_listeners();
    BusinessSlot::on_business_unlocked_event.subscribe(&on_business_unlocked_listener);
    Currency::on_currency_change_event.subscribe(&on_currency_change_listener);
}

void BusinessManager::remove_listeners() {
    BusinessSlot::on_business_unlocked_event.unsubscribe(&on_business_unlocked_listener);
    Currency::on_currency_change_event.unsubscribe(&on_currency_change_listener);
}

void BusinessManager::update(double time) {
    top_up_unlock_costs();
    // A gap of exactly 5 seconds still takes the short path, and so does a clock that has gone
    // back.
    if (time - m_last_update_time > OFFLINE_CALCULATION_TIME_THRESHOLD) {
        calculate_offline_income(true, true, time, BusinessSlot::SOURCE_BUSINESS_OFFLINE_INCOME);
        // Moved only after the simulation, which reads the old value as its start time.
        m_last_update_time = time;
        // m_check_for_unlocks is left as it is, so a check that is due waits for the next short
        // tick.
        return;
    }
    // From the top, so that each slot has received its levels before it pays.
    for (auto index = m_slots.size(); index-- > 0;)
        m_slots[index]->update(time, BusinessSlot::SOURCE_BUSINESS_MATURATION);
    m_last_update_time = time;
    update_unlocks();
}

// Keeps an unlocked lineage from getting stuck when its first slot is locked and can't be
// afforded. The full cost is added, not the difference: 30 held against a cost of 100 becomes 130.
// The first lineage is skipped here; prestige() grants its cost. The loop stops at the first
// lineage above the highest unlocked one, so it needs them in ascending order.
void BusinessManager::top_up_unlock_costs() {
    const auto lineages = LineageEnums::get_lineages(WorldType());
    const auto highest = LineageManager::get_highest_unlocked_lineage(WorldType());
    for (std::size_t index = 1; index < lineages.size() && lineages[index] <= highest; ++index) {
        const auto* slot = get_lineage_unlock_slot(lineages[index]);
        if (slot && slot->IsLocked() && !CurrencyManager::has_amount(slot->UnlockCost()))
            CurrencyManager::add_amount(slot->UnlockCost());
    }
}

void BusinessManager::update_unlocks() {
    if (!m_check_for_unlocks) return;
    const auto world = WorldManager::CurrentWorld();
    for (const auto lineage : LineageEnums::get_lineages(world)) {
        // The count of unlocked slots is also the index of the next one: with 3 unlocked, index 3
        // is the fourth slot. When all are unlocked the lookup gives null. One pass handles at
        // most one slot per lineage.
        auto* slot = get_slot(lineage, get_num_unlocked_slots(lineage));
        if (!slot || !LineageManager::is_unlocked(world, lineage) || !slot->CanUnlock()) continue;

        // A slot that was unlocked before reopens without a new choice. Otherwise it is offered,
        // unless the lineage already has an offer waiting, so the event isn't raised again for the
        // same offer.
        if (slot->HasEverUnlocked()) {
            slot->unlock();
        } else if (!get_unlockable_business(lineage)) {
            // Stored before the event, so that a handler can already find it through
            // get_unlockable_business().
            m_unlockable_slots[lineage] = slot;
            on_business_unlock_available_event.raise(*slot);
        }
    }
    m_check_for_unlocks = false;
}

bool BusinessManager::are_crits_unlocked(Trel::WorldType world) {
    return PlayerRankManager::get_rank(world) >= TrelSettings::get_unlock_rank_business_crits(world);
}

void BusinessManager::calculate_offline_income(bool apply_business_states, bool apply_currency_deltas, double time,
                                               std::string_view source, std::vector<CurrencyDelta>* results) {
    OfflineIncomeJob job;
    job.ApplyBusinessState = apply_business_states;
    job.ApplyCurrencyDeltas = apply_currency_deltas;
    job.BoostExpireTime = ProfitBoostManager::get_time_end(WorldType());
    job.CritsEnabled = are_crits_unlocked(WorldType());
    // The caller has to move m_last_update_time afterwards if the span is to count as played.
    job.StartTime = m_last_update_time;
    job.EndTime = time;
    job.Source = source;
    job.SlotsPerLineage = &m_slots_per_lineage;
    job.CurrencyDeltas = results;
    job.execute();
}

void BusinessManager::time_warp(double seconds, bool preview, std::vector<CurrencyDelta>& results) {
    // The span starts at the last tick, not now: with that tick at 100 and the clock at 100.5, a
    // warp of 60 covers 60.5 seconds. Currency deltas stay unapplied even in a real warp, so the
    // caller has to pay the results.
    calculate_offline_income(!preview, false, TimeManager::CurrentTime() + seconds, TimeWarp::SOURCE_TIME_WARP,
                             &results);
    if (preview) return;
    // A real warp has simulated the slots up to a time that the clock hasn't reached yet, hence
    // the reset.
    for (auto index = m_slots.size(); index-- > 0;) m_slots[index]->reset_maturation_time();
}

std::shared_ptr<RewardCurrency> BusinessManager::prestige() {
    const double time = TimeManager::CurrentTime();
    double unclaimed = 0;
    m_slots_built_before_prestige.clear();
    for (auto* slot : m_slots) {
        // This and the milestone sum must be read before slot->prestige(), which locks the slot
        // and zeroes its reward.
        if (slot->Business() && !slot->IsLocked()) m_slots_built_before_prestige.push_back(slot);
        unclaimed += slot->MilestoneRewardAmount();
        slot->prestige(time);
    }
    m_unlockable_slots.clear();
    // With the levels gone, the cost of the first slot is granted so that the new run can begin.
    if (const auto* first = get_slot(BusinessSlotID::BusinessSlot00_00))
        CurrencyManager::add_amount(first->UnlockCost());

    if (unclaimed <= 0) return nullptr;
    return std::make_shared<RewardCurrency>(CurrencyType::CURRENCY_ADVISOR, unclaimed,
                                            PlayerRankManager::SOURCE_PRESTIGE);
}

void BusinessManager::reset_world() {
    m_slots_built_before_prestige.clear();
    for (auto* slot : m_slots) slot->reset_world();
    for (const auto& business : m_businesses) business->set_weight(1);
    // An offer left from the last run of the world would keep its lineage's first slot from being offered.
    m_unlockable_slots.clear();
    // Also covers a lineage without slots, whose currency no slot has reset.
    for (const auto lineage : LineageEnums::get_lineages(WorldType()))
        CurrencyManager::reset(CurrencyType::get_currency_type(lineage), SOURCE_WORLD_RESET);
}

void BusinessManager::on_business_unlocked_listener(BusinessSlot& slot) {
    const auto& current = CurrentWorldSpecific();
    // The event also comes from slots of other worlds. Comparing the pointer makes sure that only
    // the slot on offer clears the offer.
    if (current && current->get_unlockable_business(slot.LineageType()) == &slot)
        current->m_unlockable_slots.erase(slot.LineageType());
}

void BusinessManager::on_currency_change_listener(Currency&, double, std::string_view) {
    if (const auto& current = CurrentWorldSpecific()) current->m_check_for_unlocks = true;
}

}  // namespace Trel
