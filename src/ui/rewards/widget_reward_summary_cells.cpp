/*
 * Fills a currency cell of the summary: the bonus mark is set first, then the reward's delta goes
 * to the base widget, whose task is awaited.
 */
#include "ui/rewards/widget_reward_summary_cells.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

void WidgetCurrencyRewardSummary::describe(Engine::TypeInfo<WidgetCurrencyRewardSummary>& type) {
    type.base<WidgetCurrencyDeltaTrel>().field("m_display_bonus", &WidgetCurrencyRewardSummary::m_display_bonus);
}

// The mark is switched on or off at each fill, so a reused cell does not keep the mark of its
// former reward.
Engine::Task<> WidgetCurrencyRewardSummary::populate_async(const RewardCurrency& reward_currency) {
    if (m_display_bonus) m_display_bonus->set_active(reward_currency.AppliedVideoBonus());
    co_await WidgetCurrencyDeltaTrel::populate_async(reward_currency.CurrencyDelta());
}

}  // namespace Trel
