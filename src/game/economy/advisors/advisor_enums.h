#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

ENGINE_ENUM(AdvisorRarityType, Invalid = -1, Common = 31513000, Rare = 180118000, Epic = 51609000,
            Legendary = 120507000, Event = 52205000);

ENGINE_ENUM(AdvisorProgressState, Invalid = -1, CanUpgrade = 30121000, Locked = 121500000,
            LockedRankBlocked = 121518020, LockedEventBlocked = 121505020, UpgradeBlockedByDuplicates = 211602040,
            UpgradeBlockedByCurrencyAdvisor = 211602030, Maxed = 130100000);

ENGINE_ENUM(AdvisorSortType, Invalid = -1, BestValue = 20519000, Industry = 91404000, Rarity = 180118000);

}  // namespace Trel
