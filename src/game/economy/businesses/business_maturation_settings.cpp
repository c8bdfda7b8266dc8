/*
 * Turns a slot's definition, bonuses, boost and level into the amount and duration of one payout.
 * The steps feed each other: the production values come first, the profit boost is applied to
 * them, and refresh_maturation() combines the result with the level.
 */
#include "game/economy/businesses/business_maturation_settings.h"

#include <cmath>

#include "game/economy/advisors/advisor.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_global_definitions.h"
#include "game/economy/businesses/business_slot.h"

namespace Trel {

constexpr double MIN_LOADOUT_SPEED = 0.01;

void BusinessMaturationSettings::refresh_production_values(const BusinessSlot& slot) {
    using enum PerkType;
    const auto& row = slot.Definition();
    IsLocked = slot.IsLocked();

    CritPower = row.CritPower() * slot.get_loadout_bonus(BusinessCritBonus) * slot.get_advisor_bonus(BusinessCritBonus);
    // The row and the loadout count in percent, the advisors in fractions: 5 and 3 with an advisor
    // bonus of 0.02 give 0.10.
    CritChance = (row.CritChance() + slot.get_loadout_bonus(BusinessCritChance)) * 0.01 +
                 slot.get_advisor_bonus(BusinessCritChance);
    // The average payout factor: a chance of 0.1 with a power of 5 gives 1.4.
    CritMultiplierOfflineIncome = CritChance > 0 && CritPower > 0 ? CritChance * (CritPower - 1) + 1 : 1;

    ProductionAmountUnboosted =
        slot.get_loadout_bonus(BusinessPower) * slot.get_advisor_bonus(BusinessPower) * row.ProductionAmount();

    const double speed = slot.get_loadout_bonus(BusinessSpeed);
    // Loadout speed divides the time, while the advisor bonus multiplies it: a speed of 2 and a
    // bonus of 0.5 turn 8 seconds into 2. The minimum speed avoids dividing by zero.
    ProductionDuration =
        slot.get_advisor_bonus(BusinessSpeed) / (speed > 0 ? speed : MIN_LOADOUT_SPEED) * row.ProductionTimeBase();
    if (ProductionDuration <= 0) ProductionDuration = MIN_PRODUCTION_DURATION;

    const Advisor* advisor = slot.BusinessAdvisor();
    IsMaturationAutomated =
        row.AutomateByDefault() || (advisor && advisor->Level() >= Advisor::ADVISOR_BUSINESS_AUTOMATED_LEVEL);
    IsMaturationInChevronState =
        IsMaturationAutomated && ProductionDuration < BusinessGlobalDefinitions::ChevronThresholdSeconds();
}

void BusinessMaturationSettings::refresh_profit_boost(const BusinessSlot& slot, double time) {
    ProductionAmount = ProfitBoostManager::get_profit_bonus(slot.WorldType(), ProductionAmountUnboosted, time);
}

void BusinessMaturationSettings::refresh_maturation(double level, double chevron_threshold_seconds) {
    // A locked slot keeps its last numbers.
    if (IsLocked) return;
    // Part of a level pays nothing: 3.7 counts as 3.
    level = std::max(1.0, std::floor(level));
    ProductionDuration = std::max(ProductionDuration, MIN_PRODUCTION_DURATION);

    if (IsMaturationInChevronState) {
        // Level 4 with 10 per 0.1 seconds is a rate of 400, paid as 200 every 0.5 seconds.
        const double rate = level * (ProductionAmount / ProductionDuration);
        MaturationAmount = std::max(std::floor(rate * chevron_threshold_seconds), 1.0);
        MaturationDuration = chevron_threshold_seconds;
    } else {
        MaturationAmount = level * ProductionAmount;
        MaturationDuration = ProductionDuration;
    }
    MaturationDurationInverse = 1 / MaturationDuration;
    MaturationAmount = std::min(MaturationAmount, CurrencyDelta::AMOUNT_MAX);
    // Crits multiply the capped amount, so the product needs its own cap.
    MaturationAmountCrit = std::min(MaturationAmount * CritPower, CurrencyDelta::AMOUNT_MAX);
}

double BusinessMaturationSettings::get_bulk_amount(double cycles, bool are_crits_unlocked) const {
    const double amount = std::min(MaturationAmount * cycles, CurrencyDelta::AMOUNT_MAX);
    return are_crits_unlocked ? std::min(amount * CritMultiplierOfflineIncome, CurrencyDelta::AMOUNT_MAX) : amount;
}

}  // namespace Trel
