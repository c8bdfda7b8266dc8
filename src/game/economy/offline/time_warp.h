#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "game/economy/currencies/currency_delta.h"

namespace Trel {

class BusinessSlot;
class ProductTimeWarp;
class RewardBase;
class RewardProgressContainer;

/// Gives at once what a world would earn in some hours.
class TimeWarp {
public:
    /// Lineage by lineage, the highest slot first.
    struct BusinessSlotComparer {
        bool operator()(const BusinessSlot* a, const BusinessSlot* b) const;
    };

    static constexpr std::string_view SOURCE_TIME_WARP = "ProductTimeWarp";
    static constexpr std::array<std::string_view, 2> REWARD_CURRENCY_CATEGORIES{CurrencyType::CATEGORY_SOFT,
                                                                                CurrencyType::CATEGORY_LINEAGE};

    /// With the seconds, and what they brought.
    static inline Engine::Event<double, std::shared_ptr<RewardProgressContainer>> on_time_warp_event;

    /// Gives the rewards, already granted. `product` may be null.
    static std::vector<std::shared_ptr<RewardBase>> time_warp(WorldType world, double seconds,
                                                              const ProductTimeWarp* product);
    /// One delta for each currency. Changes nothing.
    static std::vector<CurrencyDelta> preview_time_warp(WorldType world, double seconds);

    /// Whether the player is shown it as a reward: levels are granted silently.
    static bool is_reward_currency(CurrencyType id);

    /// These spend on what the open quests ask for.
    static void auto_buy_businesses(WorldType world);
    static void auto_buy_trades(WorldType world);

    /// Appends the levels that the balances and `deltas` together would buy.
    static void preview_auto_buy_businesses(WorldType world, std::vector<CurrencyDelta>& deltas);

private:
    using MissingLevels = std::map<BusinessSlot*, double, BusinessSlotComparer>;

    static std::vector<CurrencyDelta> simulate(WorldType world, double seconds, bool preview);
    static MissingLevels find_missing_levels(WorldType world);
};

}  // namespace Trel
