/*
 * Simulates the production of one lineage by moving time forward in steps. execute() picks the
 * times and the boost multiplier, and for each time the slots are settled one after another
 * against the shared state. A slot pays into the entry below its own level, so its output is the
 * level of the next slot down.
 */
#include "game/economy/offline/lineage_offline_income_job.h"

#include <bit>
#include <cmath>

#include "game/economy/currencies/currency_delta.h"

namespace Trel {

void LineageOfflineIncomeJob::Random::advance() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
}

// Sets the 52 fraction bits of 1.0, which gives a number from 1 up to but without 2, then
// subtracts 1. The older state, shifted by 20, fills the upper bits, and the newer one is mixed
// into the lower 32.
double LineageOfflineIncomeJob::Random::next_double() {
    const std::uint64_t high = m_state;
    advance();
    const std::uint64_t fraction = m_state ^ (high << 20);
    advance();
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(1.0) | fraction) - 1;
}

void LineageOfflineIncomeJob::execute() {
    double time = m_start_time;
    const bool is_boosted = m_boost_expire_time > time;
    double multiplier = is_boosted ? m_boost_multiplier : 1;
    bool is_split_pending = is_boosted && m_boost_expire_time < m_end_time;

    for (int step = 0; step < m_num_steps; ++step) {
        time += m_time_step;
        if (time >= m_end_time) break;
        // Settles up to the moment the boost ends before going on without it, so that a step
        // across that moment is not boosted as a whole.
        if (is_split_pending && time > m_boost_expire_time) {
            calc_offline_income(m_boost_expire_time, multiplier);
            multiplier = 1;
            is_split_pending = false;
        }
        calc_offline_income(time, multiplier);
    }
    calc_offline_income(m_end_time, m_boost_expire_time > m_end_time ? m_boost_multiplier : 1);
}

void LineageOfflineIncomeJob::calc_offline_income(double time, double multiplier) {
    // From the last slot to the first: slot 2 raises entry 2, which slot 1 then reads as its level
    // within the same step.
    for (auto index = m_business_settings.size(); index-- > 0;) calc_offline_income(index, time, multiplier);
}

void LineageOfflineIncomeJob::calc_offline_income(std::size_t index, double time, double multiplier) {
    auto& state = m_lineage_state->m_business_states[index];
    double& output = m_lineage_state->m_currencies[index];
    // A copy, because the boost and the level apply to this step alone and must not pile up in the
    // shared settings.
    auto settings = m_business_settings[index];
    settings.apply_profit_boost(multiplier);
    settings.refresh_maturation(m_lineage_state->m_currencies[index + 1], m_chevron_threshold_seconds);

    const int unpaid = state.EconomyCycleCount;
    // Age 0 is the newest cycle. The bound is a copy, since the count drops as cycles are paid.
    for (int age = 0; age < unpaid; ++age) {
        const double start = state.LastMaturationTime - age * settings.MaturationDuration;
        const auto cycle = create_production_cycle(settings.CritChance, start, settings.DeliveryDuration);
        if (!cycle.is_expired(time)) continue;
        output += settings.get_amount(cycle);
        --state.EconomyCycleCount;
    }

    if (!settings.IsLocked && settings.IsMaturationAutomated && time > state.LastMaturationTime) {
        // With a duration of 10 and the last maturation at 100, time 125 pays 2 cycles in bulk and
        // moves it to 120. At 128 no whole cycle fits, so one is left unpaid with its maturation
        // at 130, and nothing more starts until time passes that.
        const double cycles = std::floor((time - state.LastMaturationTime) * settings.MaturationDurationInverse);
        if (cycles > 0) {
            output += settings.get_bulk_amount(cycles, m_crits_unlocked);
            state.LastMaturationTime += settings.MaturationDuration * cycles;
        } else {
            state.LastMaturationTime += settings.MaturationDuration;
            ++state.EconomyCycleCount;
        }
    }
    output = std::min(output, CurrencyDelta::AMOUNT_MAX);
}

BusinessMaturationCycle LineageOfflineIncomeJob::create_production_cycle(double crit_chance, double start_time,
                                                                         double delivery_duration) {
    // Drawn even while crits are locked, so the random sequence does not depend on the flag.
    const double draw = m_random.next_double();
    return {start_time, start_time + delivery_duration, m_crits_unlocked && draw < crit_chance};
}

}  // namespace Trel
