#pragma once

#include <memory>

#include "ui/core/popups/popup_base.h"

namespace Trel {

class Advisor;
class ProductAdvisorUpgrade;
class WidgetAdvisor;
class WidgetButtonCost;
class WidgetPerk;

/// The shared body of the popups that show one advisor: its card, this level's perk and the next, what blocks its
/// unlock or upgrade, and an upgrade priced in advisor currency.
class PopupAdvisorProgress : public PopupBase {
public:
    static void describe(Engine::TypeInfo<PopupAdvisorProgress>& type);

    Trel::Advisor* Advisor() const { return m_advisor; }
    void set_advisor(Trel::Advisor* advisor) { m_advisor = advisor; }
    const Engine::Ref<WidgetButtonCost>& ButtonCostUpgrade() const { return m_button_cost_upgrade; }
    /// The reason code of an upgrade started here.
    virtual Source UISourceUpgrade() const = 0;

    void refresh() override;
    void on_purchase_upgrade();
    void on_show_festival_click();

    // Debug builds only; each does nothing elsewhere.
    void on_debug_add_currency_advisor();
    void on_debug_apply_threshold();
    void on_debug_unlock_click();
    void on_debug_upgrade_click();

protected:
    void refresh_debug() override;
    /// A fresh product that names this advisor's upgrade to the not-enough-currency popup.
    void create_product_advisor_upgrade();

    std::shared_ptr<ProductAdvisorUpgrade> m_product_advisor_upgrade;

private:
    void refresh_displays();
    void refresh_after_debug();

    Trel::Advisor* m_advisor = nullptr;

    Engine::Ref<WidgetAdvisor> m_widget_advisor;
    Engine::Ref<WidgetPerk> m_widget_perk_current, m_widget_perk_next;
    Engine::Ref<WidgetButtonCost> m_button_cost_upgrade;
    Label m_label_crate_rank_requirement;
    Node m_display_business_automated, m_display_business_not_automated;
    Node m_display_perk_single, m_display_perk_upgrade;
    Node m_display_unlock_blocked_events, m_display_unlock_blocked_crate_rank, m_display_unlock_blocked_duplicates;
    Node m_display_upgrade_blocked_duplicates, m_display_upgrade_duplicates_threshold;
    Node m_button_debug_add_currency_advisor, m_button_debug_apply_threshold, m_button_debug_unlock,
        m_button_debug_upgrade;
};

}  // namespace Trel
