#pragma once

#include "ui/advisors/widget_advisor.h"

namespace Trel {

class RewardAdvisor;

/// An advisor cell of the summary: the card with every mark that it shows, the note of a level gained beside them, and
/// the number of copies.
class WidgetAdvisorRewardSummary : public WidgetAdvisor {
public:
    static constexpr std::string_view AMOUNT_KEY = "LABEL_TIMES_MULTIPLIER";

    static void describe(Engine::TypeInfo<WidgetAdvisorRewardSummary>& type);

    Engine::Task<> populate_async(std::shared_ptr<RewardAdvisor> reward_advisor);

private:
    Node m_display_bonus, m_display_new_auto_upgraded;
    Engine::Ref<Engine::KitLabel> m_label_amount;
    TweenHelper::List m_tweens_new_auto_upgraded;
};

}  // namespace Trel
