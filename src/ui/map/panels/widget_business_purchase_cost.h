/*
 * Declares a price display that holds a slot, not owned, and redraws from it on refresh. Labels,
 * icons and marks are lists, so one price can appear in several places at once.
 */
#pragma once

#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitLayout;
}

namespace Trel {

class BusinessSlot;
class CurrencyDelta;
class WidgetIcon;

/// The price of one level of a slot in each of its three currencies, each marked as affordable or not.
class WidgetBusinessPurchaseCost : public WidgetBase {
public:
    using Nodes = std::vector<Node>;

    static void describe(Engine::TypeInfo<WidgetBusinessPurchaseCost>& type);

    BusinessSlot* Slot() const { return m_business_slot; }

    // Draws at once only if the widget is active in the hierarchy.
    void populate(BusinessSlot* business_slot);
    void refresh() override;

private:
    std::string amount_text(const CurrencyDelta& delta) const;

    bool m_is_verbose = false;
    // Wrapped around the amount in verbose mode; empty means no wrapping.
    std::string m_verbose_format;
    Engine::Ref<Engine::KitLayout> m_table;

    std::vector<Label> m_label_currency_business, m_label_currency_lineage, m_label_currency_soft;
    std::vector<Engine::Ref<WidgetIcon>> m_icon_currency_business, m_icon_currency_lineage, m_icon_currency_soft;
    Nodes m_display_currency_business;
    Nodes m_display_currency_business_available, m_display_currency_business_unavailable;
    Nodes m_display_currency_lineage_available, m_display_currency_lineage_unavailable;
    Nodes m_display_currency_soft_available, m_display_currency_soft_unavailable;

    // Must outlive its use here; null makes refresh leave the display alone.
    BusinessSlot* m_business_slot = nullptr;
};

}  // namespace Trel
