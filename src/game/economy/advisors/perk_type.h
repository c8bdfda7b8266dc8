/*
 * Defines the perk types with fixed numbers whose order other code relies on.
 */
#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

// Keep the five lineage values consecutive, since `PerkEnums` adds an index to the first, and the
// business values in one unbroken range.
ENGINE_ENUM(PerkType, Invalid = -1, BusinessCritBonus = 22103020, BusinessCritChance = 22103030,
            BusinessDiscount = 22104000, BusinessPower = 22116150, BusinessSpeed = 22119060,
            CrateCurrencyAdvisorBonus = 31800000, CrateCardsBonus = 31803020,
            CrateChanceCurrencyLineage00Bonus = 31803030, CrateChanceCurrencyLineage01Bonus = 31803031,
            CrateChanceCurrencyLineage02Bonus = 31803032, CrateChanceCurrencyLineage03Bonus = 31803033,
            CrateChanceCurrencyLineage04Bonus = 31803034, TradePower = 200816150);

}  // namespace Trel
