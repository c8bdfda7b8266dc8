/*
 * Numbers the kinds of lucky event and of their rewards, and maps a reward to a currency.
 */
#pragma once

#include "engine/core/named_enum.h"
#include "game/economy/currencies/currency_type.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

ENGINE_ENUM(LuckyEventType, Invalid = -1, BestValue = 222, VideoOffer = 1618, Simple = 1900);

// The lineage values must stay consecutive and in order, because get_currency_type subtracts
// CurrencyLineage00 to index the world's lineages.
ENGINE_ENUM(LuckyEventRewardType, Invalid = -1, CurrencyAdvisor = 30100, CurrencyLineage00 = 31200,
            CurrencyLineage01 = 31201, CurrencyLineage02 = 31202, CurrencyLineage03 = 31203, CurrencyLineage04 = 31204,
            CurrencySoft = 31900);

class LuckyEventEnums {
public:
    /// `INVALID` for a lineage that the world does not have.
    static CurrencyType get_currency_type(LuckyEventRewardType reward_type, WorldType world);
};

}  // namespace Trel
