/*
 * Fills a summary cell for an advisor reward: the base widget draws the advisor, then this class
 * sets the video bonus mark, the mark and tweens of an automatic upgrade, and the localized
 * amount.
 */
#include "ui/rewards/widget_advisor_reward_summary.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/spine/text/string_helper.h"

namespace Trel {

void WidgetAdvisorRewardSummary::describe(Engine::TypeInfo<WidgetAdvisorRewardSummary>& type) {
    type.base<WidgetAdvisor>()
        .field("m_display_bonus", &WidgetAdvisorRewardSummary::m_display_bonus)
        .field("m_display_new_auto_upgraded", &WidgetAdvisorRewardSummary::m_display_new_auto_upgraded)
        .field("m_label_amount", &WidgetAdvisorRewardSummary::m_label_amount)
        .field("m_tweens_new_auto_upgraded", &WidgetAdvisorRewardSummary::m_tweens_new_auto_upgraded);
}

// A null reward leaves the cell as it was.
Engine::Task<> WidgetAdvisorRewardSummary::populate_async(std::shared_ptr<RewardAdvisor> reward_advisor) {
    if (!reward_advisor) co_return;
    Trel::Advisor* advisor = reward_advisor->Advisor();
    // The base fill is awaited first, so the marks and the amount go on once it has finished. The
    // advisor may still be null here.
    co_await WidgetAdvisor::populate_async(advisor, false, UISource::Invalid);
    if (m_display_bonus) m_display_bonus->set_active(reward_advisor->AppliedVideoBonus());
    // Without an advisor the flag is false, so the mark goes off and no tween plays.
    const bool is_auto_upgraded = advisor && advisor->IsNewAutoUpgraded();
    if (m_display_new_auto_upgraded) m_display_new_auto_upgraded->set_active(is_auto_upgraded);
    if (is_auto_upgraded) TweenHelper::play(m_tweens_new_auto_upgraded);
    if (m_label_amount)
        m_label_amount->set_text(Engine::Localization::Format(
            AMOUNT_KEY, StringHelper::build_string(reward_advisor->Amount(), 0, "", 2, true, 0)));
}

}  // namespace Trel
