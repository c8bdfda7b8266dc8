#pragma once

namespace Trel {

class BusinessSlot;

/// One production cycle that has started and not paid yet.
struct BusinessMaturationCycle {
    static const BusinessMaturationCycle DEFAULT;

    /// Also before its start, so a clock that goes back strands no cycle.
    bool is_expired(double time) const { return time < delivery_start_time || time > delivery_end_time; }

    double delivery_start_time = 0;
    double delivery_end_time = 0;
    bool is_crit = false;
};

inline constexpr BusinessMaturationCycle BusinessMaturationCycle::DEFAULT{};

/// A slot's production numbers, and the only place where their formulas live.
struct BusinessMaturationSettings {
    static constexpr double MIN_PRODUCTION_DURATION = 1e-9;

    /// From the slot's row, its loadout and the advisors.
    void refresh_production_values(const BusinessSlot& slot);
    void refresh_profit_boost(const BusinessSlot& slot, double time);
    void apply_profit_boost(double multiplier) { ProductionAmount = ProductionAmountUnboosted * multiplier; }

    /// What one cycle pays at this level, and how long it takes.
    void refresh_maturation(double level, double chevron_threshold_seconds);

    double get_amount(const BusinessMaturationCycle& cycle) const {
        return cycle.is_crit ? MaturationAmountCrit : MaturationAmount;
    }
    /// What that many cycles pay at once.
    double get_bulk_amount(double cycles, bool are_crits_unlocked) const;

    /// From 0 to 1.
    double CritChance = 0;
    /// What crits add on average: payouts in bulk roll none.
    double CritMultiplierOfflineIncome = 0;
    double CritPower = 0;
    double DeliveryDuration = 0;
    bool IsLocked = false;
    bool IsMaturationAutomated = false;
    bool IsMaturationInChevronState = false;
    double MaturationAmount = 0;
    double MaturationAmountCrit = 0;
    double MaturationDuration = 0;
    double MaturationDurationInverse = 0;
    /// For each level and cycle.
    double ProductionAmount = 0;
    double ProductionAmountUnboosted = 0;
    double ProductionDuration = 0;
};

}  // namespace Trel
