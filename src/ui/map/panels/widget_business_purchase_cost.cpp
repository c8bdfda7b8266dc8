/*
 * Shows what the next purchase of a business slot costs and whether each currency is held in
 * sufficient amount. populate stores the slot and refresh reads prices and balances anew, so a
 * balance change is seen only when refresh runs again. Each currency has a pair of display lists,
 * of which one is switched on and the other off. The business currency is optional and hidden when
 * it costs nothing, while the lineage and soft prices are written every time.
 */
#include "ui/map/panels/widget_business_purchase_cost.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_layout.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/widgets/widget_icon.h"

namespace Trel {

namespace {

// Null entries are skipped, so a list may have unassigned places.
void set_active(const std::vector<WidgetBase::Node>& displays, bool is_active) {
    for (const auto& display : displays)
        if (display) display->set_active(is_active);
}

}  // namespace

// Registers each member under its own name; a field left out here is unknown to the reflection.
void WidgetBusinessPurchaseCost::describe(Engine::TypeInfo<WidgetBusinessPurchaseCost>& type) {
    using Self = WidgetBusinessPurchaseCost;
    type.base<WidgetBase>()
        .field("m_is_verbose", &Self::m_is_verbose)
        .field("m_verbose_format", &Self::m_verbose_format)
        .field("m_table", &Self::m_table)
        .field("m_label_currency_business", &Self::m_label_currency_business)
        .field("m_label_currency_lineage", &Self::m_label_currency_lineage)
        .field("m_label_currency_soft", &Self::m_label_currency_soft)
        .field("m_icon_currency_business", &Self::m_icon_currency_business)
        .field("m_icon_currency_lineage", &Self::m_icon_currency_lineage)
        .field("m_icon_currency_soft", &Self::m_icon_currency_soft)
        .field("m_display_currency_business", &Self::m_display_currency_business)
        .field("m_display_currency_business_available", &Self::m_display_currency_business_available)
        .field("m_display_currency_business_unavailable", &Self::m_display_currency_business_unavailable)
        .field("m_display_currency_lineage_available", &Self::m_display_currency_lineage_available)
        .field("m_display_currency_lineage_unavailable", &Self::m_display_currency_lineage_unavailable)
        .field("m_display_currency_soft_available", &Self::m_display_currency_soft_available)
        .field("m_display_currency_soft_unavailable", &Self::m_display_currency_soft_unavailable);
}

// Keeps the pointer without owning it. An inactive widget only stores the slot, so its contents
// stay as they were until refresh runs.
void WidgetBusinessPurchaseCost::populate(BusinessSlot* business_slot) {
    m_business_slot = business_slot;
    if (Owner().IsActiveInHierarchy()) refresh();
}

// Plain mode gives the bare number. Verbose mode lets CurrencyManager build the text and then
// wraps it, so a format "Cost: {0}" around "12" gives "Cost: 12"; an empty format leaves "12".
std::string WidgetBusinessPurchaseCost::amount_text(const CurrencyDelta& delta) const {
    if (!m_is_verbose) return StringHelper::build_string(delta.Amount());
    std::string text = CurrencyManager::build_string(delta.CurrencyType(), delta.Amount(), 0, 2, true);
    if (!m_verbose_format.empty()) text = Engine::format(m_verbose_format, text);
    return text;
}

void WidgetBusinessPurchaseCost::refresh() {
    WidgetBase::refresh();
    // Before the first populate, or after populate with null, the display is left as it is.
    if (!m_business_slot) return;
    const CurrencyDelta& business = m_business_slot->PurchaseCostCurrencyBusiness();
    const CurrencyDelta& lineage = m_business_slot->PurchaseCostCurrencyLineage();
    const CurrencyDelta& soft = m_business_slot->PurchaseCostCurrencySoft();

    // An invalid currency or an amount of 0 hides the whole business price, and its label, marks
    // and icon are then left alone; an amount of 5 shows and fills them.
    const bool has_business = business.IsValid() && business.Amount() > 0;
    set_active(m_display_currency_business, has_business);
    if (has_business) {
        UIHelper::set_value(m_label_currency_business, amount_text(business));
        const bool affordable = CurrencyManager::has_amount(business);
        set_active(m_display_currency_business_available, affordable);
        set_active(m_display_currency_business_unavailable, !affordable);
    }

    UIHelper::set_value(m_label_currency_lineage, amount_text(lineage));
    const bool lineage_affordable = CurrencyManager::has_amount(lineage);
    set_active(m_display_currency_lineage_available, lineage_affordable);
    set_active(m_display_currency_lineage_unavailable, !lineage_affordable);

    UIHelper::set_value(m_label_currency_soft, amount_text(soft));
    const bool soft_affordable = CurrencyManager::has_amount(soft);
    set_active(m_display_currency_soft_available, soft_affordable);
    set_active(m_display_currency_soft_unavailable, !soft_affordable);

    // Comes after the business display was switched and the labels filled, so the layout works
    // with the final visibility and text.
    if (m_table) m_table->reposition();

    const WorldType world = m_business_slot->WorldType();
    // The lineage and soft icons follow the theme of the slot's world.
    const SpriteInfo sprite_lineage =
        ThemeManagerTrel::get_sprite_info_currency(world, m_business_slot->PurchaseCostCurrencyLineageType());
    UIHelper::set_sprite(m_icon_currency_lineage, sprite_lineage);
    const SpriteInfo sprite_soft =
        ThemeManagerTrel::get_sprite_info_currency(world, m_business_slot->PurchaseCostCurrencySoftType());
    UIHelper::set_sprite(m_icon_currency_soft, sprite_soft);
    if (has_business) {
        const std::string sprite_name = CurrencyManager::get_sprite_name(business.CurrencyType());
        // The business icon is taken from the Main world's icon atlas, whatever world the slot is
        // in.
        const auto atlas = ThemeManagerTrel::get_ui_atlas_icons(WorldType::Main, sprite_name);
        UIHelper::set_sprite(m_icon_currency_business, sprite_name, atlas);
    }
}

}  // namespace Trel
