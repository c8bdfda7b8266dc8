/*
 * Leads the player through the shop's time warps in two pairs of steps: one gives a warp and has
 * it used for free, the other leads to a warp already held. In both pairs step 00 retries on the
 * products' unlock and on the heartbeat until its conditions hold, points at the shop's button,
 * and is dismissed when the shop shows. That dismissal is the signal step 01 listens for before it
 * points at a card. Step 01 looks its card up in on_show_start and keeps it in m_widget; until
 * then, or if no card was found, get_widget_transform gives null.
 */
#include "game/guidance/tutorials/scripts/tutorial_time_warp.h"

#include "engine/core/reflection/type_info.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/shop/cards/widget_product_time_warp.h"
#include "ui/shop/popups/popup_purchase_confirmation.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {

namespace {

using Node = UIBase::Node;

// A world without a shop of its own counts as locked.
bool is_shop_unlocked() {
    const auto& shop = ProductManager::CurrentWorldSpecific();
    return shop && shop->IsUnlocked();
}

// A card that has no product yet fails without the test being run.
bool offers(const WidgetProductTimeWarp& card, const std::function<bool(const CurrencyType&)>& test) {
    const auto& product = card.ProductTimeWarp();
    return product && test(product->OfferCurrencyDelta().CurrencyType());
}

bool holds(const CurrencyType& currency) {
    return CurrencyManager::has_amount(currency, 1);
}

/// The first card of the shop, in its row order, whose warp passes the test.
Engine::Ref<WidgetProductTimeWarp> find_card(const std::function<bool(const CurrencyType&)>& test) {
    // Null comes back both when the shop's screen is not there and when no card passes, so callers
    // have to allow for an empty result.
    const auto shop = ScreenManager::get<ScreenShop>();
    if (!shop) return nullptr;
    for (const auto& card : shop->get_widgets<WidgetProductTimeWarp>()) {
        if (card && offers(*card, test)) return card;
    }
    return nullptr;
}

/// Brings the card into view at once, with its buttons on.
Node snap_to_card(const Engine::Ref<WidgetProductTimeWarp>& card) {
    const auto shop = ScreenManager::get<ScreenShop>();
    if (!shop || !card) return nullptr;
    shop->snap_to(card);
    TutorialLookup::enable_buttons(&card->Owner());
    return &card->Owner();
}

// Scrolls where snap_to_card jumps, and leaves the buttons as they are. A null card or a closed
// shop makes it do nothing, so callers may pass the result of find_card unchecked.
void scroll_to_card(const Engine::Ref<WidgetProductTimeWarp>& card) {
    if (const auto shop = ScreenManager::get<ScreenShop>(); shop && card) shop->scroll_to(card);
}

bool is_shop(const Engine::Ref<ScreenBase>& screen) {
    return screen && screen.as<ScreenShop>();
}

}  // namespace

// The free warp: step 00

void TutorialTimeWarpFree_00::describe(Engine::TypeInfo<TutorialTimeWarpFree_00>& type) {
    type.base<TutorialInteraction>();
}

// Starts the wait for step 00. The old subscriptions are dropped first, so that registering twice
// does not leave the listeners subscribed twice.
void TutorialTimeWarpFree_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTimeWarpFree_00, TutorialTimeWarpFree_01>()) return;
    unsubscribe();
    ProductManager::on_products_unlocked_event.subscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialTimeWarpFree_00::unsubscribe() {
    ProductManager::on_products_unlocked_event.unsubscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

// One attempt to start, run by both listeners. An early return keeps the subscriptions, so the
// next heartbeat tries again; they are dropped when the step is shown or the pair is skipped.
void TutorialTimeWarpFree_00::unsubscribe_and_show() {
    if (!WorldManager::IsCurrentWorldMain() || !is_shop_unlocked()) return;
    if (TrelSettings::TimeWarpTutorialQuest().is_below(WorldType::Main)) return;
    const auto& warps = ProductManager::ProductsTimeWarps();
    // One purchase of one warp is enough to give up the pair: counts of 0, 0 and 1 skip both
    // steps, while 0, 0 and 0 go on to the checks below. This comes before the busy and map
    // checks, so the skip does not wait for a free moment.
    if (std::ranges::any_of(warps, [](const auto& warp) { return warp && warp->NumPurchases() > 0; })) {
        unsubscribe();
        TutorialManager::skip<TutorialTimeWarpFree_00>();
        TutorialManager::skip<TutorialTimeWarpFree_01>();
        return;
    }
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    if (!TutorialLookup::is_shown(TutorialLookup::hud_button_shop())) return;
    // Unsubscribed before the show, so that the heartbeat does not start the step a second time.
    unsubscribe();
    TutorialManager::show<TutorialTimeWarpFree_00>();
}

Node TutorialTimeWarpFree_00::get_widget_transform() {
    return TutorialLookup::hud_button_shop();
}

// Tops the player up to one warp, so that step 01 has something to use. With 0 held, 1 is added;
// with 3 held, nothing is. A step shown again while the gift is unspent therefore adds no second
// one.
void TutorialTimeWarpFree_00::on_show_start() {
    TutorialInteraction::on_show_start();
    const CurrencyType warp(TIME_WARP_CURRENCY_TYPE);
    if (!holds(warp)) CurrencyManager::add_amount(warp, 1, ClassName());
}

void TutorialTimeWarpFree_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialTimeWarpFree_00::on_screen_show_listener);
}

// Has to mirror add_listeners: the subscription is bound to this object, and the event would go on
// calling it if it were left in place.
void TutorialTimeWarpFree_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialTimeWarpFree_00::on_screen_show_listener);
}

// However the shop was opened, its showing ends the step, and the dismissal then sets off step 01.
// Other screens leave the step up.
void TutorialTimeWarpFree_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (is_shop(screen)) dismiss(Source::Invalid);
}

// The free warp: step 01

void TutorialTimeWarpFree_01::describe(Engine::TypeInfo<TutorialTimeWarpFree_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialTimeWarpFree_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTimeWarpFree_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

// Dismissals of other tutorials arrive here too; the cast lets through just those of this pair's
// step 00.
void TutorialTimeWarpFree_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialTimeWarpFree_00>()) unsubscribe_and_show();
}

// Checks no conditions of its own, since step 00 is dismissed as the shop shows. The listener goes
// first, so a later dismissal of step 00 does not show this step again.
void TutorialTimeWarpFree_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialTimeWarpFree_01>();
}

// Looks for the card that offers the same currency step 00 made sure is held. Without such a card
// m_widget stays null and the method ends before the card is touched.
void TutorialTimeWarpFree_01::on_show_start() {
    TutorialInteraction::on_show_start();
    const CurrencyType warp(TutorialTimeWarpFree_00::TIME_WARP_CURRENCY_TYPE);
    m_widget = find_card([&warp](const CurrencyType& offered) { return offered == warp; });
    if (!m_widget) return;
    scroll_to_card(m_widget);
    // The flag is set before the refresh, so that the refresh already finds the card marked as
    // free.
    m_widget->set_is_free(true);
    m_widget->refresh();
}

Node TutorialTimeWarpFree_01::get_widget_transform() {
    return snap_to_card(m_widget);
}

// The shop may have closed by the time the step is dismissed, so it is refreshed only if it can
// still be got.
void TutorialTimeWarpFree_01::on_dismiss_start() {
    TutorialInteraction::on_dismiss_start();
    if (const auto shop = ScreenManager::get<ScreenShop>()) shop->refresh();
}

// The event is the widget class's, not this card's: the listener ignores its arguments, so the use
// of another warp ends the step as well.
void TutorialTimeWarpFree_01::add_listeners() {
    TutorialInteraction::add_listeners();
    WidgetProductTimeWarp::on_time_warp_used_event.subscribe(this,
                                                             &TutorialTimeWarpFree_01::on_time_warp_used_listener);
}

void TutorialTimeWarpFree_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    WidgetProductTimeWarp::on_time_warp_used_event.unsubscribe(this,
                                                               &TutorialTimeWarpFree_01::on_time_warp_used_listener);
}

// The warps held: step 00

void TutorialTimeWarpInventory_00::describe(Engine::TypeInfo<TutorialTimeWarpInventory_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialTimeWarpInventory_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTimeWarpInventory_00, TutorialTimeWarpInventory_01>()) return;
    unsubscribe();
    ProductManager::on_products_unlocked_event.subscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialTimeWarpInventory_00::unsubscribe() {
    ProductManager::on_products_unlocked_event.unsubscribe(&on_products_unlocked_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

// Same retry scheme as the free pair's step 00, but nothing is given or skipped here. The step
// waits until at least one offered warp is held: amounts of 0 and 2 show it, amounts of 0 and 0
// leave the subscriptions in place for the next heartbeat.
void TutorialTimeWarpInventory_00::unsubscribe_and_show() {
    if (!WorldManager::IsCurrentWorldMain() || !is_shop_unlocked()) return;
    if (TutorialLookup::is_busy(true) || !TutorialLookup::IsMapActive()) return;
    if (!TutorialLookup::is_shown(TutorialLookup::hud_button_shop())) return;
    const auto& warps = ProductManager::ProductsTimeWarps();
    if (std::ranges::none_of(warps,
                             [](const auto& warp) { return warp && holds(warp->OfferCurrencyDelta().CurrencyType()); }))
        return;
    unsubscribe();
    TutorialManager::show<TutorialTimeWarpInventory_00>();
}

Node TutorialTimeWarpInventory_00::get_widget_transform() {
    return TutorialLookup::hud_button_shop();
}

void TutorialTimeWarpInventory_00::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_show_event.subscribe(this, &TutorialTimeWarpInventory_00::on_screen_show_listener);
}

void TutorialTimeWarpInventory_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_show_event.unsubscribe(this, &TutorialTimeWarpInventory_00::on_screen_show_listener);
}

void TutorialTimeWarpInventory_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (is_shop(screen)) dismiss(Source::Invalid);
}

// The warps held: step 01

void TutorialTimeWarpInventory_01::describe(Engine::TypeInfo<TutorialTimeWarpInventory_01>& type) {
    type.base<TutorialInteraction>();
}

void TutorialTimeWarpInventory_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialTimeWarpInventory_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

// Reacts to this pair's own step 00; the free pair's dismissals fail the cast.
void TutorialTimeWarpInventory_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialTimeWarpInventory_00>()) unsubscribe_and_show();
}

void TutorialTimeWarpInventory_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialTimeWarpInventory_01>();
}

// Takes the first card in row order whose warp is held: with 0, 2 and 1 held, that is the second
// card. The card is not marked free, unlike in the free pair, and a null result passes harmlessly
// through scroll_to_card.
void TutorialTimeWarpInventory_01::on_show_start() {
    TutorialInteraction::on_show_start();
    m_widget = find_card(&holds);
    scroll_to_card(m_widget);
}

Node TutorialTimeWarpInventory_01::get_widget_transform() {
    return snap_to_card(m_widget);
}

void TutorialTimeWarpInventory_01::add_listeners() {
    TutorialInteraction::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &TutorialTimeWarpInventory_01::on_popup_show_listener);
}

void TutorialTimeWarpInventory_01::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialTimeWarpInventory_01::on_popup_show_listener);
}

// The step ends when the purchase confirmation opens, before the player has answered it. Other
// popups do not end it.
void TutorialTimeWarpInventory_01::on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    if (popup && popup.as<PopupPurchaseConfirmation>()) dismiss(Source::Invalid);
}

}  // namespace Trel
