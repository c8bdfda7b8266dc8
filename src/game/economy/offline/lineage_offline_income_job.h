#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/economy/businesses/business_maturation_settings.h"

namespace Trel {

/// The slot's saved values of the same names.
struct BusinessOfflineIncomeState {
    int EconomyCycleCount = 0;
    double LastMaturationTime = 0;
};

struct LineageOfflineIncomeState {
    std::vector<BusinessOfflineIncomeState> m_business_states;
    /// The lineage's currency, then each slot's level: slot i pays into entry i, and its level is entry i + 1.
    std::vector<double> m_currencies;
};

/// Advances one lineage through a span in a bounded number of steps. It touches no object of the game, so that it can
/// run on any thread.
struct LineageOfflineIncomeJob {
    /// A generator small enough to be copied into every job.
    class Random {
    public:
        explicit Random(std::uint32_t seed = 1) : m_state(seed) { advance(); }

        /// From 0 up to but without 1.
        double next_double();

    private:
        void advance();

        std::uint32_t m_state;
    };

    void execute();
    void calc_offline_income(double time, double multiplier);
    void calc_offline_income(std::size_t index, double time, double multiplier);
    BusinessMaturationCycle create_production_cycle(double crit_chance, double start_time, double delivery_duration);

    std::span<const BusinessMaturationSettings> m_business_settings;
    Random m_random;
    double m_boost_expire_time = 0;
    double m_boost_multiplier = 1;
    double m_chevron_threshold_seconds = 0;
    bool m_crits_unlocked = false;
    double m_start_time = 0;
    double m_end_time = 0;
    int m_num_steps = 0;
    double m_time_step = 0;
    LineageOfflineIncomeState* m_lineage_state = nullptr;
};

}  // namespace Trel
