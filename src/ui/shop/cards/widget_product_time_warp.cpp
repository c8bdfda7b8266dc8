/*
 * Runs the shop card of a time warp, which either uses a warp from the inventory or buys one and
 * uses it immediately. Both ways end in the private use_inventory, which takes one unit of the
 * currency, advances time and raises on_time_warp_used_event. refresh decides by the held amount
 * which of the two displays is visible. The product is passed along explicitly, because the card
 * may be showing another one by the time a popup or purchase finishes.
 */
#include "ui/shop/cards/widget_product_time_warp.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/shop/products/product_currency.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/shop/offers/widget_offer_currency.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

void WidgetProductTimeWarp::describe(Engine::TypeInfo<WidgetProductTimeWarp>& type) {
    using Self = WidgetProductTimeWarp;
    type.base<WidgetProductBase>()
        .field("m_button_inventory", &Self::m_button_inventory)
        .field("m_label_inventory", &Self::m_label_inventory)
        .field("m_offer_time_warp", &Self::m_offer_time_warp)
        .field("m_display_inventory", &Self::m_display_inventory)
        .field("m_display_purchase", &Self::m_display_purchase);
}

// Any product other than a time warp hides the card and skips the base class.
Engine::Task<> WidgetProductTimeWarp::populate_async(ProductPtr product) {
    m_product_time_warp = std::dynamic_pointer_cast<Trel::ProductTimeWarp>(product);
    if (!m_product_time_warp) {
        Owner().set_active(false);
        co_return;
    }
    if (m_offer_time_warp) m_offer_time_warp->Owner().set_active(true);
    // Reset on each fill, so set_is_free has an effect only when called after this point. The
    // label follows at the next refresh.
    m_is_free = false;
    co_await WidgetProductBase::populate_async(std::move(product));
}

void WidgetProductTimeWarp::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_time_warp) return;
    const double inventory = CurrencyManager::get_amount(m_product_time_warp->OfferCurrencyDelta().CurrencyType());
    if (m_offer_time_warp) m_offer_time_warp->populate(m_product_time_warp);
    // The two displays exclude each other: one held warp shows the inventory button, none shows
    // the purchase side.
    ShopViews::set_active(m_display_inventory, inventory > 0);
    ShopViews::set_active(m_display_purchase, inventory <= 0);
    UIHelper::set_loc(m_label_inventory, m_is_free ? "LABEL_FREE" : "LABEL_USE_WARP");
}

// Handles the inventory button itself and leaves every other button to the base class.
void WidgetProductTimeWarp::on_button_click(const Engine::Ref<WidgetButtonBase>& button) {
    if (!button || button != m_button_inventory) return WidgetProductBase::on_button_click(button);
    if (!m_product_time_warp) return;
    // A free warp skips the confirmation popup but is still taken from the inventory.
    if (m_is_free) return use_inventory(std::nullopt);
    const auto product = m_product_time_warp;
    const Engine::Ref<WidgetProductTimeWarp> self(this);
    // Runs when the popup confirms, perhaps much later, so it holds the product that was clicked
    // and checks that the card still exists.
    const Engine::Action<> use = [self, product] {
        if (self) self->use_inventory(product, std::nullopt);
    };
    PopupManager::show(PopupID::from_name("PopupPurchaseConfirmation"),
                       {ProductPtr(product), use, get_holder_source()});
}

void WidgetProductTimeWarp::use_inventory(std::optional<ProductPrice> price) {
    use_inventory(m_product_time_warp, std::move(price));
}

// Checks the hours before taking anything, so an unknown currency costs no warp. If the currency
// cannot be removed, nothing happens and no event is raised.
void WidgetProductTimeWarp::use_inventory(const std::shared_ptr<Trel::ProductTimeWarp>& product,
                                          std::optional<ProductPrice> price) {
    if (!product) return;
    const Trel::CurrencyType currency = product->OfferCurrencyDelta().CurrencyType();
    const double hours = CurrencyType::get_time_warp_amount(currency);
    if (hours <= 0) {
        Ostrik::DebugManager::log_error("WidgetProductTimeWarp",
                                        "Could not get hours from Time Warp " + currency.to_string());
        return;
    }
    if (!CurrencyManager::remove_amount(currency, 1, Trel::ProductTimeWarp::SOURCE)) return;
    // The free use counts once; the next click asks for confirmation again.
    m_is_free = false;
    // Hours become seconds: a warp of 4 hours passes 14400.
    TimeWarp::time_warp(product->WorldType(), hours * 3600, product.get());
    on_time_warp_used_event.raise(currency, std::move(price));
}

// Buys the warp and uses it in one go. The result is true once finalize_purchase succeeds,
// whatever use_inventory does afterwards.
bool WidgetProductTimeWarp::purchase_price_currency(const ProductPtr& product) {
    // Taken before the grant, whose purchase event may rebuild the shop and give this card another product.
    const auto warp = std::dynamic_pointer_cast<Trel::ProductTimeWarp>(product);
    if (!warp) return false;
    // Copied before the purchase, as the event raised by use_inventory reports it later.
    const ProductPrice price = warp->Price();
    if (!CurrencyManager::has_amount(price.CurrencyDelta())) return false;
    if (!finalize_purchase(product)) return false;
    use_inventory(warp, price);
    return true;
}

// The event belongs to the button class rather than to one button, so the comparison picks out
// this card's premium button. Its click goes on to the purchase even though the button is
// unavailable.
void WidgetProductTimeWarp::on_unavailable_click_listener(Engine::Ref<WidgetButtonBase> button) {
    if (button && button == Engine::Ref<WidgetButtonBase>(m_button_purchase_currency_premium)) on_purchase_click();
}

void WidgetProductTimeWarp::add_listeners() {
    WidgetProductBase::add_listeners();
    WidgetButtonBase::on_unavailable_click_event.subscribe(this, &WidgetProductTimeWarp::on_unavailable_click_listener);
}

void WidgetProductTimeWarp::remove_listeners() {
    WidgetProductBase::remove_listeners();
    WidgetButtonBase::on_unavailable_click_event.unsubscribe(this,
                                                             &WidgetProductTimeWarp::on_unavailable_click_listener);
}

void WidgetProductTimeWarp::on_pool() {
    m_product_time_warp = nullptr;
    m_is_free = false;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
