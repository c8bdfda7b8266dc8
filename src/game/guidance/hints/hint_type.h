#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

/// What a hint arrow points at. The values are saved nowhere, but follow the game's letter codes.
ENGINE_ENUM(HintType, Invalid = -1, AdvisorUpgradeCommon = 12103, AdvisorUpgradeRare = 12118, Business00Produce = 20016,
            BusinessProduce = 21618, BusinessUnlock = 22114, BusinessUpgrade = 22116, DismissUI = 42109,
            LineageCurrency = 120321, LineageIntro = 120914, LuckyEvent = 120522, QuestClaim = 170312,
            QuestCollectCurrencyAdvisor = 17030301, QuestCollectCurrencyLineage = 17030312, QuestSaveBusiness = 170302,
            RankUp = 182116, Trade = 200000, TradeAvailable = 200122, UnlockLineage = 211209);

}  // namespace Trel
