/*
 * Holds the limits at which number texts change their form. The public getters are static and read
 * through current(), so callers need neither an instance nor a check whether settings are loaded.
 */
#pragma once

#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// Where numbers stop being written out in full. Until one is set up, the defaults hold.
class StringSettings : public ManagerScriptable<StringSettings> {
public:
    static void describe(Engine::TypeInfo<StringSettings>& type);

    static int MaxDecimals() { return current().m_max_decimals; }
    static double NumberDoubleThresholdMax() { return current().m_number_double_threshold_max; }
    static double NumberDoubleThresholdMin() { return current().m_number_double_threshold_min; }
    static double PerkDoubleThreshold() { return current().m_perk_double_threshold; }
    static int ProgressMaxAlphanumerics() { return current().m_progress_max_alphanumerics; }
    static double RewardDoubleThreshold() { return current().m_reward_double_threshold; }

private:
    static const StringSettings& current();

    // A precision above this selects the max threshold below, one up to it the min threshold.
    int m_max_decimals = 2;
    double m_number_double_threshold_max = 999999999999.9;
    // Just under 1000, so by default abbreviation begins where the "K" suffix does.
    double m_number_double_threshold_min = 999.99;
    double m_perk_double_threshold = 999999.9;
    int m_progress_max_alphanumerics = 9;
    double m_reward_double_threshold = 999999.9;
};

}  // namespace Trel
