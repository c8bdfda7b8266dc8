#pragma once

#include <memory>

#include "game/economy/currencies/currency_delta.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {

class ProductBase;
class ProductCurrencyAdvisor;
class ProductCurrencyBase;
class WidgetButtonCost;
class WidgetIcon;
class WidgetOfferCurrencyAdvisor;

/// A price that the player cannot pay: for advisor currency it sells exactly what is missing, or the largest bundle,
/// and then completes the purchase that was wanted; for premium currency it leads to the shop.
class PopupNotEnoughCurrency : public PopupBase {
public:
    static constexpr std::string_view SOURCE_NOT_ENOUGH_CURRENCY = "NotEnoughCurrency";
    static constexpr std::string_view LOCALIZATION_KEY_JUST_ENOUGH = "PHRASE_JUST_ENOUGH";
    static constexpr std::string_view INSTANCE_ID_JUST_ENOUGH = "NECJustEnoughCurrencyAdvisor";

    static void describe(Engine::TypeInfo<PopupNotEnoughCurrency>& type);

    /// The current world's shop is open and the currency is one that it sells.
    static bool is_relevant(const CurrencyType& currency_type);
    /// Never below 1.
    static double get_just_enough_cost(double missing_amount, double cost_per_unit);

    Source UISource() const override { return Source::PopupNotEnoughCurrency; }
    bool RequireShowSource() const override { return true; }

    const CurrencyDelta& MissingCurrency() const { return m_missing_currency; }
    const CurrencyDelta& Cost00() const { return m_cost_00; }
    const std::shared_ptr<ProductBase>& Product() const { return m_product; }
    const std::shared_ptr<ProductCurrencyAdvisor>& ProductJustEnough() const { return m_product_just_enough; }
    const std::shared_ptr<ProductCurrencyAdvisor>& ProductBestOffer() const { return m_product_best_offer; }

    void show(const Args& args) override;
    void refresh() override;
    void refresh(const Args& args) override;

    void on_confirm_purchase_offer_00();
    void on_confirm_purchase_offer_01();
    void on_purchase_offer_00();
    void on_purchase_offer_01();
    void on_currency_advisor_shop_click();
    void on_currency_premium_shop_click();

protected:
    void on_show_start() override;
    void on_dismiss_start() override;

private:
    /// False when there is nothing to top up.
    bool read_args(const Args& args);
    /// Empty when the popup was shown without a source.
    std::string ShowSourceName() const;
    void refresh_currency_advisor();
    void on_currency_purchase();
    void open_shop(std::string_view category);

    Node m_display_currency_advisor, m_display_currency_premium;
    Label m_label_currency_advisor_needed;
    Engine::Ref<WidgetIcon> m_icon_currency_advisor;
    Engine::Ref<WidgetOfferCurrencyAdvisor> m_offer_currency_advisor_00, m_offer_currency_advisor_01;
    Engine::Ref<WidgetButtonCost> m_button_cost_currency_advisor_00, m_button_cost_currency_advisor_01;

    CurrencyDelta m_missing_currency;
    CurrencyDelta m_cost_00;
    std::shared_ptr<ProductBase> m_product;
    std::shared_ptr<ProductCurrencyAdvisor> m_product_just_enough;
    std::shared_ptr<ProductCurrencyAdvisor> m_product_best_offer;
    Engine::Action<> m_on_purchase;
};

}  // namespace Trel
