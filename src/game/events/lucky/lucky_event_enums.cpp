/*
 * Turns a lucky event's reward type into the matching currency of a given world, or `INVALID` for
 * types that name none.
 */
#include "game/events/lucky/lucky_event_enums.h"

#include "game/economy/lineages/lineage_enums.h"

namespace Trel {

CurrencyType LuckyEventEnums::get_currency_type(LuckyEventRewardType reward_type, WorldType world) {
    using enum LuckyEventRewardType;
    switch (reward_type) {
        case CurrencyAdvisor: return CurrencyType::get_currency_advisor_type(world);
        case CurrencySoft: return CurrencyType::get_currency_soft_type(world);
        case CurrencyLineage00:
        case CurrencyLineage01:
        case CurrencyLineage02:
        case CurrencyLineage03:
        case CurrencyLineage04: {
            const auto lineages = LineageEnums::get_lineages(world);
            // The slot is the distance from the first lineage value: CurrencyLineage03 gives 31203
            // - 31200 = 3, so a world with three lineages (slots 0 to 2) ends in `INVALID`.
            const auto index =
                static_cast<std::size_t>(static_cast<int>(reward_type) - static_cast<int>(CurrencyLineage00));
            return index < lineages.size() ? CurrencyType::get_currency_type(lineages[index]) : CurrencyType::INVALID;
        }
        default: return CurrencyType::INVALID;
    }
}

}  // namespace Trel
