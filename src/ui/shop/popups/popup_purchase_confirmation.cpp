/*
 * Fills one confirmation popup with a layout that suits the product being bought or used. show
 * takes the product from the arguments and hands over to the base popup; on_show_start hides the
 * product layouts and picks one by the product's concrete type. The layouts share m_product, which
 * must be set before they run. The cost buttons lead to on_confirm_click, which checks the
 * connection before the base class takes over; a time warp purchase may pass through the
 * not-enough-currency popup first.
 */
#include "ui/shop/popups/popup_purchase_confirmation.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "framework/services/network/network_state_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/products/product_currency.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/progression/quests/widget_quest_hud.h"
#include "ui/shop/offers/widget_offer_currency.h"
#include "ui/shop/offers/widget_time_warp_preview.h"
#include "ui/shop/popups/popup_not_enough_currency.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using ShopViews::set_active;

void PopupPurchaseConfirmation::describe(Engine::TypeInfo<PopupPurchaseConfirmation>& type) {
    using Self = PopupPurchaseConfirmation;
    type.base<PopupConfirmation>()
        .field("m_display_advisor_purchase", &Self::m_display_advisor_purchase)
        .field("m_display_advisor_incent", &Self::m_display_advisor_incent)
        .field("m_display_currency_advisor", &Self::m_display_currency_advisor)
        .field("m_display_time_warp_purchase", &Self::m_display_time_warp_purchase)
        .field("m_display_time_warp_use", &Self::m_display_time_warp_use)
        .field("m_widget_advisor_purchase", &Self::m_widget_advisor_purchase)
        .field("m_widget_advisor_incent", &Self::m_widget_advisor_incent)
        .field("m_offer_currency_advisor", &Self::m_offer_currency_advisor)
        .field("m_button_cost_advisor_currency_advisor", &Self::m_button_cost_advisor_currency_advisor)
        .field("m_button_cost_advisor_currency_premium", &Self::m_button_cost_advisor_currency_premium)
        .field("m_button_cost_currency_advisor", &Self::m_button_cost_currency_advisor)
        .field("m_button_cost_time_warp", &Self::m_button_cost_time_warp)
        .field("m_time_warp_preview_purchase", &Self::m_time_warp_preview_purchase)
        .field("m_time_warp_preview_use", &Self::m_time_warp_preview_use)
        .field("m_time_warp_quest_preview", &Self::m_time_warp_quest_preview)
        .field("m_label_time_warp_inventory", &Self::m_label_time_warp_inventory)
        .field("m_display_buttons", &Self::m_display_buttons)
        .method("on_time_warp_confirm_click", &Self::on_time_warp_confirm_click);
}

void PopupPurchaseConfirmation::show(const Args& args) {
    // Without a product in the arguments nothing is shown. The member is assigned before
    // invoke_show because on_show_start and the layouts read it from there.
    m_product = args.get<std::shared_ptr<ProductBase>>();
    if (!m_product) return;
    std::string message = m_product->DescriptionConfirm();
    auto callbacks = args.find_all<Engine::Action<>>();
    // The caller may pass fewer than two actions. Resizing fills the gaps with empty ones, so
    // indexes 0 and 1 below stay in range; with one action given, callbacks[1] is empty.
    callbacks.resize(2);
    invoke_show(callbacks[0], callbacks[1],
                Args{Engine::Localization::Get("TITLE_POPUP_PURCHASE_CONFIRMATION"), message, args});
}

void PopupPurchaseConfirmation::on_show_start() {
    PopupConfirmation::on_show_start();
    // A popup that is shown again may still carry the layout of its previous product, so
    // everything is reset first.
    for (const auto& display : {m_display_advisor_purchase, m_display_advisor_incent, m_display_currency_advisor,
                                m_display_time_warp_purchase, m_display_time_warp_use})
        set_active(display, false);
    if (m_time_warp_quest_preview) m_time_warp_quest_preview->Owner().set_active(false);
    set_active(m_display_buttons, true);
    if (!m_product) return;
    // A product that matches none of these types keeps the message and the standard buttons
    // enabled above. The helpers can use a static cast because the dynamic cast here has already
    // proved the type.
    if (std::dynamic_pointer_cast<ProductAdvisor>(m_product)) return show_advisor();
    if (std::dynamic_pointer_cast<ProductCurrencyAdvisor>(m_product)) return show_currency_advisor();
    if (std::dynamic_pointer_cast<ProductTimeWarp>(m_product)) return show_time_warp();
}

void PopupPurchaseConfirmation::show_advisor() {
    const auto offer = std::static_pointer_cast<ProductAdvisor>(m_product);
    const ProductPrice& price = offer->Price();
    // A video offer has no currency amount to show, so it keeps the standard buttons and fills
    // neither cost button.
    if (price.IsIncentVideo()) {
        set_active(m_display_advisor_incent, true);
        if (m_widget_advisor_incent) m_widget_advisor_incent->populate_mystery(false);
        return;
    }
    set_active(m_display_advisor_purchase, true);
    set_active(m_display_buttons, false);
    if (m_widget_advisor_purchase)
        m_widget_advisor_purchase->populate_offer(offer->Advisor(), offer->OfferAmount(), Source::Invalid);
    const Engine::Action<> confirm(this, &PopupPurchaseConfirmation::on_confirm_click);
    const Engine::Arg product_arg(m_product);
    // Both buttons are filled, but just the one whose currency matches gets the real cost. For a
    // price in premium currency, the first receives a default CurrencyDelta and the second the
    // price's own delta.
    if (m_button_cost_advisor_currency_advisor)
        m_button_cost_advisor_currency_advisor->populate_async(
            price.IsCurrencyAdvisor() ? price.CurrencyDelta() : CurrencyDelta(), confirm, confirm, {}, product_arg);
    if (m_button_cost_advisor_currency_premium)
        m_button_cost_advisor_currency_premium->populate_async(
            price.IsCurrencyPremium() ? price.CurrencyDelta() : CurrencyDelta(), confirm, confirm, {}, product_arg);
}

void PopupPurchaseConfirmation::show_currency_advisor() {
    const auto bundle = std::static_pointer_cast<ProductCurrencyAdvisor>(m_product);
    set_active(m_display_currency_advisor, true);
    set_active(m_display_buttons, false);
    if (m_offer_currency_advisor) m_offer_currency_advisor->populate_async(bundle);
    const Engine::Action<> confirm(this, &PopupPurchaseConfirmation::on_confirm_click);
    if (m_button_cost_currency_advisor)
        m_button_cost_currency_advisor->populate_async(bundle->Price().CurrencyDelta(), confirm, confirm, {},
                                                       Engine::Arg(m_product));
}

void PopupPurchaseConfirmation::show_time_warp() {
    const auto warp = std::static_pointer_cast<ProductTimeWarp>(m_product);
    // The preview works in seconds: a 4 hour warp asks for 4 * 3600 = 14400.
    auto deltas = TimeWarp::preview_time_warp(warp->WorldType(), warp->Hours() * 3600);
    // This works on the same deltas, so it has to come before they are given to the widgets.
    if (TrelSettings::TimeWarpPreviewAutoBuyBusinesses())
        TimeWarp::preview_auto_buy_businesses(warp->WorldType(), deltas);
    // The amount held of the warp's own currency decides between using and buying. With 2 held,
    // the use layout appears with the plural text and the standard buttons; with 1 it has the
    // singular text; with 0 the purchase layout and its cost button replace those buttons.
    const double held = CurrencyManager::get_amount(warp->OfferCurrencyDelta().CurrencyType());
    if (held > 0) {
        set_active(m_display_time_warp_use, true);
        const std::string name_key =
            held > 1 ? warp->DescriptionPluralLocalizationKey() : warp->DescriptionLocalizationKey();
        UIHelper::set_loc(m_label_time_warp_inventory, "DESCRIPTION_INVENTORY_TIMEWARP",
                          StringHelper::to_string(held, 2, true), Engine::Localization::Get(name_key));
        if (m_time_warp_preview_use) m_time_warp_preview_use->populate_async(warp, deltas);
    } else {
        set_active(m_display_time_warp_purchase, true);
        set_active(m_display_buttons, false);
        if (m_time_warp_preview_purchase) m_time_warp_preview_purchase->populate_async(warp, deltas);
        if (m_button_cost_time_warp) {
            // Short of the price, the button offers the top-up itself, with this popup's confirmation to follow.
            m_button_cost_time_warp->populate_async(
                warp->Price().CurrencyDelta(), {this, &PopupPurchaseConfirmation::on_time_warp_confirm_click},
                {this, &PopupPurchaseConfirmation::on_confirm_click}, {}, Engine::Arg(m_product));
        }
    }
    if (m_time_warp_quest_preview) {
        m_time_warp_quest_preview->Owner().set_active(true);
        m_time_warp_quest_preview->populate(deltas);
    }
}

// Chooses between confirming at once and offering a top-up. With a price of 50 and 20 held,
// PopupNotEnoughCurrency opens if it is relevant for that currency, and is given on_confirm_click
// as its action. If it is not relevant, the confirmation goes ahead as it would with enough
// currency.
void PopupPurchaseConfirmation::on_time_warp_confirm_click() {
    if (!m_product) return;
    const CurrencyDelta& price = m_product->Price().CurrencyDelta();
    if (CurrencyManager::has_amount(price) || !PopupNotEnoughCurrency::is_relevant(price.CurrencyType()))
        return on_confirm_click();
    PopupManager::show(
        PopupID::from_name("PopupNotEnoughCurrency"),
        {price, Engine::Action<>(this, &PopupPurchaseConfirmation::on_confirm_click), m_product, ShowSource()});
}

// Offline, a product that needs the internet shows a notice and returns before the base class is
// reached, so the confirmation does not go through. Without a product the check is skipped.
void PopupPurchaseConfirmation::on_confirm_click() {
    if (m_product && ProductEnums::requires_internet(&m_product->Price()) &&
        !Ostrik::NetworkStateManager::isConnected()) {
        FlyoffManager::show_flyoff_no_internet();
        return;
    }
    PopupConfirmation::on_confirm_click();
}

}  // namespace Trel
