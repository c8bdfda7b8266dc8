/*
 * Fills the advisor popup on top of the progress popup it derives from. Showing it stores the
 * advisor first, lets the base show itself, then works out the best value flag and refreshes
 * again, since the refresh reads both. A click on the info button swaps this popup for the one of
 * the advisor's business.
 */
#include "ui/advisors/popup_advisor_info.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/text/text_layout.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/businesses/business_manager.h"
#include "game/shop/products/product_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_button.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/currency/widget_currency.h"

namespace Trel {

namespace {

void set_active(const UIBase::Node& node, bool is_active) {
    if (node) node->set_active(is_active);
}

}  // namespace

void PopupAdvisorInfo::describe(Engine::TypeInfo<PopupAdvisorInfo>& type) {
    type.base<PopupAdvisorProgress>()
        .field("m_button_shop", &PopupAdvisorInfo::m_button_shop)
        .field("m_button_info", &PopupAdvisorInfo::m_button_info)
        .field("m_display_best_value", &PopupAdvisorInfo::m_display_best_value)
        .field("m_display_business_advisor", &PopupAdvisorInfo::m_display_business_advisor)
        .field("m_icon_rarity_label_background", &PopupAdvisorInfo::m_icon_rarity_label_background)
        .field("m_label_rarity_strip", &PopupAdvisorInfo::m_label_rarity_strip)
        .field("m_table_perks", &PopupAdvisorInfo::m_table_perks)
        .field("m_widget_advisor_currency", &PopupAdvisorInfo::m_widget_advisor_currency)
        .method("on_info_click", &PopupAdvisorInfo::on_info_click);
}

void PopupAdvisorInfo::show(const Args& args) {
    // Both the advisor and a source are needed, so a call with one argument or none is ignored.
    if (args.size() <= 1) return;
    const auto advisor = args.find<Engine::Ref<Trel::Advisor>>();
    invoke_show(advisor ? advisor->get() : nullptr, args);
}

void PopupAdvisorInfo::invoke_show(Trel::Advisor* advisor, const Args& args) {
    set_advisor(advisor);
    create_product_advisor_upgrade();
    PopupAdvisorProgress::show(args);
    // Read after the base has been given the arguments, and before the refresh, which uses the
    // flag for the best value display.
    m_is_best_value_promotion = ShowSource() == Source::LuckyEvent;
    refresh();
}

void PopupAdvisorInfo::refresh() {
    PopupAdvisorProgress::refresh();
    const Trel::Advisor* advisor = Advisor();
    if (!advisor) return;
    if (m_widget_advisor_currency)
        m_widget_advisor_currency->change_currency_type(CurrencyType::get_currency_advisor_type(advisor->WorldType()));
    if (m_icon_rarity_label_background) {
        const auto& names = AdvisorEnums::SPRITE_LABEL_RARITY();
        const auto found = names.find(advisor->RarityType());
        // A rarity without an entry in the table leaves the strip's sprite as it was.
        if (found != names.end())
            m_icon_rarity_label_background->set_sprite(
                found->second, ThemeManagerTrel::get_ui_atlas_icons(advisor->WorldType(), found->second));
    }
    if (m_label_rarity_strip)
        m_label_rarity_strip->set_text(
            Engine::TextLayout::strip_markup(AdvisorEnums::get_rarity_display_name(*advisor)));
    if (m_button_shop) {
        const auto& products = ProductManager::CurrentWorldSpecific();
        // With no product manager for the current world the shop button counts as unavailable.
        m_button_shop->set_is_available(products && products->IsUnlocked());
    }
    set_active(m_display_business_advisor, advisor->IsBusinessAdvisor());
    set_active(m_display_best_value, m_is_best_value_promotion);
    // Only an advisor with the business speed perk has a business for on_info_click to open.
    if (m_button_info) m_button_info->Owner().set_active(advisor->PerkType() == PerkType::BusinessSpeed);
    // Done last, because the lines above switch nodes on and off and the table has to be laid out
    // for those that remain.
    if (m_table_perks) m_table_perks->reposition();
}

void PopupAdvisorInfo::on_info_click() {
    const Trel::Advisor* advisor = Advisor();
    if (!advisor) return;
    const auto& businesses = BusinessManager::get_world_specific(advisor->WorldType());
    BusinessSlot* slot = businesses ? businesses->get_slot(advisor->BusinessID()) : nullptr;
    // The slot is looked up before anything closes, so without a business this popup simply stays
    // open.
    if (!slot) return;
    dismiss(Source::Invalid);
    PopupManager::show(PopupID::from_name("PopupBusinessInfo"), {slot, Source::WidgetMapBusinessInfoButton});
}

}  // namespace Trel
