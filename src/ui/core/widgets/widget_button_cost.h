#pragma once

#include "engine/async/task.h"
#include "game/content/colors/apply_trel_colors.h"
#include "game/economy/currencies/currency_delta.h"
#include "ui/core/widgets/widget_button.h"

namespace Trel {

class Currency;
class WidgetCurrencyDelta;
class WidgetIcon;

/// A price: it shows the cost, is available while the player can pay it, and sends a click that cannot pay to the
/// popup that sells the currency.
class WidgetButtonCost : public WidgetButtonBase {
public:
    static void describe(Engine::TypeInfo<WidgetButtonCost>& type);

    const CurrencyDelta& Cost() const { return m_cost; }

    /// `on_purchase` is both the click's action and the popup's.
    Engine::Task<> populate_async(CurrencyDelta cost, Engine::Action<> on_purchase, std::string amount_prefix = {},
                                  Engine::Arg not_enough_currency_arg = {});
    virtual Engine::Task<> populate_async(CurrencyDelta cost, Engine::Action<> on_purchase_click,
                                          Engine::Action<> on_purchase, std::string amount_prefix,
                                          Engine::Arg not_enough_currency_arg);

    void on_click() override;
    void on_unavailable_click() override;

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_currency_change_listener(Currency& currency, double delta, std::string_view source);

    std::vector<Engine::Ref<WidgetCurrencyDelta>> m_currency_delta;
    std::vector<Engine::Ref<WidgetIcon>> m_icons_currency;
    std::vector<Label> m_labels_amount;

private:
    bool m_show_currency_name = false;
    bool m_use_nec = true;
    CurrencyDelta m_cost;
    Engine::Action<> m_on_purchase, m_on_purchase_click;
    Engine::Arg m_not_enough_currency_arg;
};

/// The game's cost button: it may look available whenever the shop is open, and it takes the colours of its currency.
class WidgetButtonCostTrel : public WidgetButtonCost, public IApplyTrelColor {
public:
    static void describe(Engine::TypeInfo<WidgetButtonCostTrel>& type);

    using WidgetButtonCost::populate_async;
    Engine::Task<> populate_async(CurrencyDelta cost, Engine::Action<> on_purchase_click, Engine::Action<> on_purchase,
                                  std::string amount_prefix, Engine::Arg not_enough_currency_arg) override;
    bool ShouldShowDefault() const override;
    bool ShouldShowUnavailable() const override;

    Trel::CurrencyType CurrencyType() const override { return m_currency_type; }
    void apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) override;

private:
    bool IsAlwaysAvailable() const;

    bool m_ignore_has_amount = false;
    Trel::CurrencyType m_currency_type;
};

}  // namespace Trel
