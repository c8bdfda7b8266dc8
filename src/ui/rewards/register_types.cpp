/*
 * Registers the reward screen, its card widgets, the summaries and the reward bar with the
 * engine's type registry. The single entry point takes no arguments and keeps no state of its own,
 * leaving everything to Types::add.
 */
#include "ui/rewards/register_types.h"

#include "ui/rewards/screen_rewards.h"
#include "ui/rewards/widget_advisor_reward_summary.h"
#include "ui/rewards/widget_reward_advisor.h"
#include "ui/rewards/widget_reward_bar.h"
#include "ui/rewards/widget_reward_crate.h"
#include "ui/rewards/widget_reward_currency.h"
#include "ui/rewards/widget_reward_rank.h"
#include "ui/rewards/widget_reward_summary_cells.h"
#include "ui/rewards/widget_rewards_summary.h"

namespace Trel {

void register_reward_view_types() {
    using Engine::Types;
    // The nested record is registered too, as ScreenRewards describes a field that holds a list of
    // them.
    Types::add<ScreenRewards, ScreenRewards::WidgetRewardReference>();
    Types::add<WidgetRewardBase, WidgetRewardCurrency, WidgetRewardCrate, WidgetRewardTimeWarp, WidgetRewardAdvisor,
               WidgetRewardRank>();
    Types::add<WidgetRewardsSummary, WidgetCurrencyRewardSummary, WidgetAdvisorRewardSummary>();
    Types::add<WidgetRewardBar, WidgetRewardBarTier>();
}

}  // namespace Trel
