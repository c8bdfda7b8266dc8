#pragma once

#include "ui/advisors/widget_advisor.h"

namespace Trel {

class RewardAdvisor;

/// An advisor cell of the summary: the card and the number of copies. While the note of a level gained shows, it takes
/// the place of the marks that it names (`m_displays_under_new_auto_upgraded`): a small card has room for one of them.
class WidgetAdvisorRewardSummary : public WidgetAdvisor {
public:
    static constexpr std::string_view AMOUNT_KEY = "LABEL_TIMES_MULTIPLIER";

    static void describe(Engine::TypeInfo<WidgetAdvisorRewardSummary>& type);

    Engine::Task<> populate_async(std::shared_ptr<RewardAdvisor> reward_advisor);
    void refresh() override;

private:
    void hide_under_new_auto_upgraded();

    Node m_display_bonus, m_display_new_auto_upgraded;
    Nodes m_displays_under_new_auto_upgraded;
    bool m_is_new_auto_upgraded_shown = false;
    Engine::Ref<Engine::KitLabel> m_label_amount;
    TweenHelper::List m_tweens_new_auto_upgraded;
};

}  // namespace Trel
