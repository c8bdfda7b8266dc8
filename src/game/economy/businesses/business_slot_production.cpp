/*
 * Runs a business slot's production: cycles start, wait in a queue until delivered, then pay the
 * slot's output currency. A timed `update` pays expired cycles first and then, if the slot is
 * automated, starts the next through `update_maturation`; a manual slot starts one only through
 * `manual_tap`. When more than one cycle is due, `offline_income` pays them in bulk. The last
 * maturation time drives both modes, and the stored cycle count is set again after the queue
 * changes.
 */
#include <cmath>

#include "framework/foundation/math/random_helper.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/lineage_offline_income_job.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

int BusinessSlot::EconomyCycleCount() const {
    return m_economy_cycle_count.get();
}

void BusinessSlot::set_economy_cycle_count(int count) {
    m_economy_cycle_count.set(count);
}

int BusinessSlot::TimesStartedMaturation() const {
    return SaveSystem::get_int(m_save_key_times_started_maturation);
}

void BusinessSlot::set_times_started_maturation(int count) {
    SaveSystem::set_int(m_save_key_times_started_maturation, count);
}

double BusinessSlot::LastMaturationTime() const {
    return m_last_maturation_time.get();
}

void BusinessSlot::set_last_maturation_time(double time) {
    m_last_maturation_time.set(time);
}

bool BusinessSlot::IsMaturing() const {
    if (IsLocked()) return false;
    // An unlocked automated slot counts as maturing at all times, so `manual_tap` refuses it. For
    // a manual slot started at 100 with a duration of 10, this is true at 109 and false at 110.
    return IsMaturationAutomated() || LastMaturationTime() > TimeManager::CurrentTime() - MaturationDuration();
}

double BusinessSlot::to_display_amount(double amount) const {
    const auto& businesses = BusinessManager::CurrentWorldSpecific();
    if (m_is_lineage_business || !businesses || !MainState::ShowProfitsOn()) return amount;
    const auto* powered = businesses->get_business_slot_powered_by(m_currency_type_output);
    // Converts output into what it would cost to buy: 5 units that power a slot priced at 20
    // lineage currency each show as 100. Without such a slot the amount stays as it is.
    return powered ? (powered->PurchaseCostCurrencyLineage() * amount).Amount() : amount;
}

void BusinessSlot::refresh_maturation(bool was_in_chevron_state) {
    if (IsLocked() || !m_business_advisor) return;
    m_maturation_settings.refresh_maturation(Level(), BusinessGlobalDefinitions::ChevronThresholdSeconds());
    m_amount_per_second = std::min(MaturationAmount() / MaturationDuration(), CurrencyDelta::AMOUNT_MAX);

    s_business_maturation_changed_events.raise(SlotID());
    // The caller passes the state from before the change, since the settings above have already
    // been overwritten. The event is raised on leaving the state as well as on entering it.
    if (IsMaturationInChevronState() != was_in_chevron_state) s_business_entered_chevron_state.raise(SlotID());
}

void BusinessSlot::refresh_profit_boost(Trel::WorldType world) {
    if (world != m_world_type) return;
    m_maturation_settings.refresh_profit_boost(*this, TimeManager::CurrentTime());
    refresh_maturation();
}

BusinessMaturationCycle BusinessSlot::create_production_cycle(double time) const {
    // The crit is decided when the cycle starts and stored in it, so the later payment only reads
    // the result.
    const bool is_crit =
        BusinessManager::are_crits_unlocked(m_world_type) && Ostrik::RandomHelper::chance_check(CritChance());
    return {time, time + DeliveryTime(), is_crit};
}

void BusinessSlot::update(double time, std::string_view source) {
    // A cycle leaves the queue before it pays: whoever hears of the payment may change the queue.
    for (auto index = m_production_queue.size(); index-- > 0;) {
        // Walking backwards keeps an erase from shifting entries not yet visited. The size is
        // tested again because a payment may have shortened the queue below the current index.
        if (index >= m_production_queue.size() || !m_production_queue[index].is_expired(time)) continue;
        const double amount = m_maturation_settings.get_amount(m_production_queue[index]);
        m_production_queue.erase(m_production_queue.begin() + index);
        CurrencyManager::add_amount(m_currency_type_output, amount, source);
    }
    set_economy_cycle_count(std::ssize(m_production_queue));
    if (!IsLocked() && IsMaturationAutomated()) update_maturation(time, source);
}

void BusinessSlot::update(const BusinessOfflineIncomeState& state, std::string_view) {
    // The simulation has counted what the queue held.
    m_production_queue.clear();
    double start = LastMaturationTime();
    for (int count = 0; count < state.EconomyCycleCount; ++count, start -= MaturationDuration())
        m_production_queue.push_back(create_production_cycle(start));
    set_economy_cycle_count(std::ssize(m_production_queue));
    set_last_maturation_time(state.LastMaturationTime);
}

void BusinessSlot::update_maturation(double time, std::string_view source) {
    const double last_time = LastMaturationTime();
    if (time <= last_time) return;
    // Must be read before the counter goes up, or no cycle would count as the first.
    const bool is_first = !HasEverStartedMaturation();
    SaveSystem::increment_int(m_save_key_times_started_maturation);

    const bool is_automated = IsMaturationAutomated();
    // With a last time of 10, a duration of 2 and a time of 17, 3 cycles are due; they are paid in
    // bulk and the last time becomes 16.
    const double cycles_due = std::floor((time - last_time) * MaturationDurationInverse());
    if (is_automated && cycles_due > 1) return offline_income(cycles_due, true, source);

    const auto cycle = create_production_cycle(is_automated ? last_time : time);
    // For an automated slot this is when the next cycle starts, often still ahead of the clock;
    // the guard at the top then holds further starts back. Counting from the old value rather than
    // from now keeps late updates from losing time.
    set_last_maturation_time(is_automated ? last_time + MaturationDuration() : time);
    m_production_queue.push_back(cycle);
    set_economy_cycle_count(std::ssize(m_production_queue));

    s_economy_cycle_created_events.raise(SlotID(), *this, cycle, is_first);
    on_economy_cycle_created_event.raise(*this, cycle, is_first);
}

bool BusinessSlot::manual_tap() {
    // A slot that a prestige has locked still holds its old numbers.
    if (IsLocked() || IsMaturing()) return false;
    update_maturation(TimeManager::CurrentTime(), SOURCE_MANUAL_TAP);
    return IsMaturing();
}

void BusinessSlot::offline_income(double maturation_cycles, bool update_last_maturation_time, std::string_view source) {
    if (maturation_cycles <= 0) return;
    const bool has_crits = BusinessManager::are_crits_unlocked(m_world_type);
    CurrencyManager::add_amount(m_currency_type_output,
                                m_maturation_settings.get_bulk_amount(maturation_cycles, has_crits), source);
    if (!update_last_maturation_time) return;
    set_last_maturation_time(LastMaturationTime() + MaturationDuration() * maturation_cycles);
    rebuild_economy_cycles(LastMaturationTime());
}

void BusinessSlot::rebuild_economy_cycles(double) {
    clear_production_queue();
    // Listeners receive an empty queue here, and the time argument is not used.
    s_economy_cycles_rebuilt_events.raise(SlotID(), *this, m_production_queue);
}

void BusinessSlot::clear_production_queue() {
    m_production_queue.clear();
    set_economy_cycle_count(0);
}

void BusinessSlot::reset_maturation_time() {
    if (IsLocked()) return;
    // Makes a manual slot ready at once and never moves the time forward: at 100 with a duration
    // of 10, a last time of 95 becomes 90, while 50 stays 50.
    set_last_maturation_time(std::min(TimeManager::CurrentTime() - MaturationDuration(), LastMaturationTime()));
}

void BusinessSlot::restart_maturation_time() {
    // With a delivery time, a full duration counts as already elapsed, so a cycle is due at once.
    // Without one, the count begins now.
    set_last_maturation_time(TimeManager::CurrentTime() - (DeliveryTime() > 0 ? MaturationDuration() : 0));
}

}  // namespace Trel
