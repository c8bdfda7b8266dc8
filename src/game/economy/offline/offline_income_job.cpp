/*
 * Copies the numbers of the slots, lets one job per lineage simulate the span, and turns the final
 * amounts into currency deltas. init() fills the settings and states, calculate_offline_income()
 * changes the states through pointers, and execute() reads them back by index. The three must
 * agree on the layout: the lineage's currency first, then the slot levels in the order of
 * SlotsPerLineage.
 */
#include "game/economy/offline/offline_income_job.h"

#include "engine/async/jobs.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"

namespace Trel {

// With the default limits, a span of 1000 would need steps of 2, is held at the minimum of 5 and
// takes 200 steps. A span of 10000 takes 500 steps of 20.
int OfflineIncomeJob::NumSteps() const {
    return Engine::saturate(DeltaTime() / TimeStep());
}

void OfflineIncomeJob::execute() {
    if (DeltaTime() <= 0) return;
    init();
    calculate_offline_income();

    for (const auto& [lineage, state] : m_lineage_states) {
        add_currency_delta(CurrencyType::get_currency_type(lineage), state.m_currencies[0]);
        const auto& slots = SlotsPerLineage->at(lineage);
        for (std::size_t index = 0; index < slots.size(); ++index) {
            add_currency_delta(slots[index]->CurrencyTypePoweredBy(), state.m_currencies[index + 1]);
            if (ApplyBusinessState) slots[index]->update(state.m_business_states[index], Source);
        }
    }
    // init() appends to these lists, so leftovers would shift the indices of the next run.
    m_business_settings.clear();
    m_lineage_states.clear();
}

// SlotsPerLineage must be set. Slots are only read here, and the jobs work on the copies.
void OfflineIncomeJob::init() {
    for (const auto& [lineage, slots] : Engine::deref(SlotsPerLineage)) {
        auto& state = m_lineage_states[lineage];
        state.m_currencies.push_back(CurrencyManager::get_amount(CurrencyType::get_currency_type(lineage)));
        for (const auto* slot : slots) {
            auto& settings = m_business_settings[lineage].emplace_back();
            settings.refresh_production_values(*slot);
            settings.refresh_profit_boost(*slot, StartTime);
            settings.refresh_maturation(slot->Level(), BusinessGlobalDefinitions::ChevronThresholdSeconds());
            settings.DeliveryDuration = slot->DeliveryTime();
            state.m_business_states.push_back({slot->EconomyCycleCount(), slot->LastMaturationTime()});
            state.m_currencies.push_back(slot->Level());
        }
    }
}

void OfflineIncomeJob::calculate_offline_income() {
    std::vector<LineageOfflineIncomeJob> jobs;
    for (auto& [lineage, state] : m_lineage_states) {
        // Seeds come from the global generator here, before the jobs start, so that no job has to
        // share it.
        const int seed = Engine::Random::Global().range(0, std::numeric_limits<int>::max());
        jobs.push_back({.m_business_settings = m_business_settings[lineage],
                        .m_random = LineageOfflineIncomeJob::Random(seed),
                        .m_boost_expire_time = BoostExpireTime,
                        .m_boost_multiplier = ProfitBoostManager::get_multiplier(LineageEnums::get_world(lineage)),
                        .m_chevron_threshold_seconds = BusinessGlobalDefinitions::ChevronThresholdSeconds(),
                        .m_crits_unlocked = CritsEnabled,
                        .m_start_time = StartTime,
                        .m_end_time = EndTime,
                        .m_num_steps = NumSteps(),
                        .m_time_step = TimeStep(),
                        .m_lineage_state = &state});
    }
    // Each job writes to its own lineage's state, so the jobs need no lock. They hold pointers
    // into the members and are captured by reference, hence nothing may be added or cleared before
    // all have finished.
    if (MultiThreaded) return Engine::run_jobs(std::ssize(jobs), [&jobs](int index) { jobs[index].execute(); });
    for (auto& job : jobs) job.execute();
}

// Takes the simulated total, not the gain, and compares it with what is held now. With 100 held, a
// total of 107.8 gives a delta of 7, while 100.6 gives 0 and is dropped.
void OfflineIncomeJob::add_currency_delta(CurrencyType currency, double new_amount) {
    const CurrencyDelta delta(currency, std::floor(new_amount) - CurrencyManager::get_amount(currency), Source);
    if (delta.Amount() <= 0) return;
    if (CurrencyDeltas) CurrencyDeltas->push_back(delta);
    if (ApplyCurrencyDeltas) CurrencyManager::add_amount(delta);
}

}  // namespace Trel
