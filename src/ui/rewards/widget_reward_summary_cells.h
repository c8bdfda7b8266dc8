#pragma once

#include "ui/hud/currency/widget_currency.h"

namespace Trel {

/// A currency cell of the summary: the summed amount, and a mark when a video raised it.
class WidgetCurrencyRewardSummary : public WidgetCurrencyDeltaTrel {
public:
    static void describe(Engine::TypeInfo<WidgetCurrencyRewardSummary>& type);

    using WidgetCurrencyDeltaTrel::populate_async;
    Engine::Task<> populate_async(const RewardCurrency& reward_currency) override;

private:
    Node m_display_bonus;
};

}  // namespace Trel
