#pragma once

#include <memory>

#include "ui/core/popups/popup_confirmation.h"

namespace Trel {

class ProductBase;
class WidgetAdvisor;
class WidgetButtonCost;
class WidgetOfferCurrencyAdvisor;
class WidgetQuestTimeWarpHUD;
class WidgetTimeWarpPreview;

/// Asks before a product is bought with currency or a video, or before a time warp is used, and shows what it gives.
class PopupPurchaseConfirmation : public PopupConfirmation {
public:
    static void describe(Engine::TypeInfo<PopupPurchaseConfirmation>& type);

    Source UISource() const override { return ShowSource(); }
    bool RequireShowSource() const override { return true; }
    const std::shared_ptr<ProductBase>& Product() const { return m_product; }

    void show(const Args& args) override;
    void on_confirm_click() override;
    void on_time_warp_confirm_click();

protected:
    void on_show_start() override;

private:
    void show_advisor();
    void show_currency_advisor();
    void show_time_warp();

    Node m_display_advisor_purchase, m_display_advisor_incent, m_display_currency_advisor, m_display_time_warp_purchase,
        m_display_time_warp_use;
    Engine::Ref<WidgetAdvisor> m_widget_advisor_purchase, m_widget_advisor_incent;
    Engine::Ref<WidgetOfferCurrencyAdvisor> m_offer_currency_advisor;
    Engine::Ref<WidgetButtonCost> m_button_cost_advisor_currency_advisor, m_button_cost_advisor_currency_premium,
        m_button_cost_currency_advisor, m_button_cost_time_warp;
    Engine::Ref<WidgetTimeWarpPreview> m_time_warp_preview_purchase, m_time_warp_preview_use;
    Engine::Ref<WidgetQuestTimeWarpHUD> m_time_warp_quest_preview;
    Label m_label_time_warp_inventory;
    /// The confirm and decline buttons of the message layout, which the product layouts replace.
    Node m_display_buttons;

    std::shared_ptr<ProductBase> m_product;
};

}  // namespace Trel
