/*
 * Fills the layout of a product pack and manages the widgets created for it. populate_async sets
 * up the crate slots at once, then loads the advisor and currency offers side by side under one
 * cancellation token, advisors taking the first anchors and currencies the rest. The widgets
 * created here, crate payouts included, are collected in m_widgets, from which return_to_pool
 * hands them back. A click on an info button opens a payout, and the next press anywhere closes
 * it; m_was_widget_dismissed links the two, so that the closing touch does not open another.
 */
#include "ui/shop/cards/widget_product_pack_layout.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/localization.h"
#include "engine/kit/tweens/kit_tweener.h"
#include "engine/kit/widgets/kit_panel.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/advisors/advisor_delta.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/crates/widget_crate_rewards.h"
#include "ui/shop/offers/widget_offer_currency.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_ID = "WidgetProductPackLayout";

// Puts the number, formatted by StringHelper, into the localized text behind AMOUNT_FORMAT.
std::string amount_text(double amount) {
    return Engine::Localization::Format(WidgetProductPackLayout::AMOUNT_FORMAT,
                                        StringHelper::to_string(amount, 2, true));
}

// Length of a list for the error messages: "3" for three entries, but blank rather than "0" for an
// empty list.
template <class List>
std::string length_of(const List& list) {
    return list.empty() ? std::string() : std::to_string(list.size());
}

}  // namespace

void WidgetProductPackLayout::InfoButtonController::describe(Engine::TypeInfo<InfoButtonController>& type) {
    type.field("m_display", &InfoButtonController::m_display)
        .field("m_anchor_parent", &InfoButtonController::m_anchor_parent)
        .field("m_anchor_position", &InfoButtonController::m_anchor_position)
        .field("m_tween", &InfoButtonController::m_tween);
}

// Registers the fields that the layout is set up with. m_product_pack, m_widgets and
// m_was_widget_dismissed are run-time state and stay out. on_crate_info_click is registered by
// name, as no other method here calls it.
void WidgetProductPackLayout::describe(Engine::TypeInfo<WidgetProductPackLayout>& type) {
    using Self = WidgetProductPackLayout;
    type.base<WidgetBase>()
        .field("m_icon_crates", &Self::m_icon_crates)
        .field("m_label_crate_amounts", &Self::m_label_crate_amounts)
        .field("m_display_crate_amount", &Self::m_display_crate_amount)
        .field("m_info_button_controllers", &Self::m_info_button_controllers)
        .field("m_anchor_currency_offers", &Self::m_anchor_currency_offers)
        .field("m_label_currency_offer_amounts", &Self::m_label_currency_offer_amounts)
        .field("m_display_currency_amount", &Self::m_display_currency_amount)
        .field("m_panel_info_buttons", &Self::m_panel_info_buttons)
        .field("m_resource_id_advisor", &Self::m_resource_id_advisor)
        .field("m_resource_id_currency_premium", &Self::m_resource_id_currency_premium)
        .field("m_resource_id_currency_advisor", &Self::m_resource_id_currency_advisor)
        .field("m_resource_id_time_warp", &Self::m_resource_id_time_warp)
        .field("m_resource_id_crate_info", &Self::m_resource_id_crate_info)
        .method("on_crate_info_click", &Self::on_crate_info_click);
}

// Crates come first and need no loading. The offers follow only if the layout has exactly one
// anchor for each, which lets the two fill methods index the anchors without checks of their own.
Engine::Task<> WidgetProductPackLayout::populate_async(std::shared_ptr<ProductPack> pack) {
    m_product_pack = std::move(pack);
    if (!m_product_pack) co_return;
    populate_crates();
    // Advisors and currencies share one row of anchors, so their counts are added: two advisors
    // and one currency need three anchors.
    const std::size_t offers = m_product_pack->OfferAdvisors().size() + m_product_pack->OfferCurrencies().size();
    if (offers == 0) co_return;
    if (m_anchor_currency_offers.empty()) {
        DebugManager::log_error(SYSTEM_ID, Engine::format("No anchors available for {0} currencies!", offers));
        co_return;
    }
    // The match is exact: a layout with four anchors is refused for three offers just as one with
    // two is.
    if (m_anchor_currency_offers.size() != offers) {
        DebugManager::log_error(
            SYSTEM_ID, Engine::format("Not enough offer slots! {0} vs {1}", m_anchor_currency_offers.size(), offers));
        co_return;
    }
    // Both fills get the same token, so one cancellation stops them together.
    const auto token = CancellationSourceDisable().token();
    std::vector<Engine::Task<>> fills;
    fills.push_back(populate_currencies_async(token));
    fills.push_back(populate_advisors_async(token));
    co_await Engine::when_all(std::move(fills));
}

// Fills the crate slots. Icons, labels and info buttons must each number the same as the crates;
// all three are checked before the loop, so a mismatch leaves every slot untouched. A pack without
// crates counts as success.
bool WidgetProductPackLayout::populate_crates() {
    const auto& crates = m_product_pack->OfferCrates();
    if (crates.empty()) return true;
    const std::size_t n = crates.size();
    // Logs the difference and returns false, so that each check can return its result directly.
    const auto mismatch = [n](std::string_view what, const std::string& length) {
        DebugManager::log_error(SYSTEM_ID, Engine::format("Not enough {0}! {1} vs {2}", what, length, n));
        return false;
    };
    if (m_icon_crates.size() != n) return mismatch("crate icons", length_of(m_icon_crates));
    if (m_label_crate_amounts.size() != n) return mismatch("crate labels", length_of(m_label_crate_amounts));
    if (m_info_button_controllers.size() != n)
        return mismatch("InfoButtonController hookups", length_of(m_info_button_controllers));
    for (std::size_t k = 0; k < n; ++k) {
        const CrateDelta& delta = crates[k];
        if (m_icon_crates[k] && delta.Crate)
            m_icon_crates[k]->set_sprite(
                ThemeManagerTrel::get_sprite_info_common(delta.Crate->WorldType(), delta.Crate->SpriteClosed()));
        UIHelper::set_value(m_label_crate_amounts[k], amount_text(delta.Amount));
        InfoButtonController& controller = m_info_button_controllers[k];
        // Keeps the tween still until on_crate_info_click enables it for an opened payout.
        if (controller.m_tween) controller.m_tween->set_is_enabled(false);
        // The amount display is optional, hence the bounds check in place of a count check. It
        // shows for an amount of 2 but not for a single crate.
        if (k < m_display_crate_amount.size()) ShopViews::set_active(m_display_crate_amount[k], delta.Amount > 1);
        ShopViews::set_active(controller.m_display, true);
    }
    return true;
}

// Writes the amount and switches the badge of one slot. Labels and badges may be fewer than the
// anchors; a slot beyond either list just goes without.
void WidgetProductPackLayout::set_offer_amount(int slot, double amount, bool show_badge) {
    if (slot < std::ssize(m_label_currency_offer_amounts))
        UIHelper::set_value(m_label_currency_offer_amounts[slot], amount_text(amount));
    if (slot < std::ssize(m_display_currency_amount))
        ShopViews::set_active(m_display_currency_amount[slot], show_badge);
}

// Creates the advisor cards one after another in slots 0 and up. Each card joins m_widgets only
// once it is filled.
Engine::Task<> WidgetProductPackLayout::populate_advisors_async(Engine::CancellationToken token) {
    // return_to_pool clears m_product_pack, possibly while this task waits, so a local pointer
    // keeps the pack and its list alive across the awaits.
    const auto pack = m_product_pack;
    const auto& advisors = pack->OfferAdvisors();
    for (int j = 0; j < std::ssize(advisors); ++j) {
        const auto card =
            co_await ResourceManager::create_async<WidgetAdvisor>(m_resource_id_advisor, m_anchor_currency_offers[j]);
        // The load may end after the cancellation. The card is not in m_widgets yet, so
        // return_to_pool could not find it and it has to be handed back here.
        if (token.is_cancelled()) {
            if (card) card->return_to_pool();
            co_return;
        }
        // A failed load leaves its slot empty and the loop goes on with the next advisor.
        if (!card) continue;
        card->Owner().set_active(true);
        co_await card->populate_pack_offer_async(advisors[j]->Advisor(), advisors[j]->Amount(), UISource::Invalid);
        set_offer_amount(j, advisors[j]->Amount(), false);
        m_widgets.push_back(card);
        if (token.is_cancelled()) co_return;
    }
}

// Creates the currency widgets in the slots after the advisors, with the same handling of
// cancelled and failed loads as in populate_advisors_async.
Engine::Task<> WidgetProductPackLayout::populate_currencies_async(Engine::CancellationToken token) {
    const auto pack = m_product_pack;
    // With two advisors, the first currency goes to slot 2 and the second to slot 3.
    const int first = static_cast<int>(pack->OfferAdvisors().size());
    const auto currencies = pack->OfferCurrencies();
    for (int i = 0; i < std::ssize(currencies); ++i) {
        const int slot = first + i;
        const auto widget = co_await create_currency_async(currencies[i], m_anchor_currency_offers[slot], token);
        if (token.is_cancelled()) {
            if (widget) widget->return_to_pool();
            co_return;
        }
        if (!widget) continue;
        const bool is_time_warp = static_cast<bool>(widget.as<WidgetOfferTimeWarp>());
        // Only a time warp held more than once shows the badge; for the other currencies the
        // widget itself carries the amount.
        set_offer_amount(slot, currencies[i].Amount(), currencies[i].Amount() > 1 && is_time_warp);
        m_widgets.push_back(widget);
        widget->Owner().set_active(true);
    }
}

// Chooses the widget by the kind of currency: premium, advisor currency or time warp. Any other
// kind is logged and gives null, which the caller skips.
Engine::Task<Engine::Ref<WidgetBase>> WidgetProductPackLayout::create_currency_async(CurrencyDelta delta, Node anchor,
                                                                                     Engine::CancellationToken token) {
    const CurrencyType currency = delta.CurrencyType();
    const auto products = ProductManager::CurrentWorldSpecific();
    if (currency == CurrencyType::CURRENCY_PREMIUM) {
        const auto widget =
            co_await ResourceManager::create_async<WidgetOfferCurrencyPremium>(m_resource_id_currency_premium, anchor);
        // After a cancellation the widget is returned unfilled rather than dropped, because the
        // caller checks the same token and gives it back to the pool.
        if (!widget || token.is_cancelled()) co_return widget;
        // The product is looked up by amount for its picture only; the amount and name shown come
        // from the delta.
        const auto product = ProductManager::get_product_currency_premium(delta.Amount());
        widget->populate(StringHelper::to_string(delta.Amount(), 2, true), CurrencyManager::get_display_name(delta),
                         product ? product->SpriteName() : std::string());
        co_return widget;
    }
    if (CurrencyType::is_currency_advisor(currency)) {
        const auto widget =
            co_await ResourceManager::create_async<WidgetOfferCurrencyAdvisor>(m_resource_id_currency_advisor, anchor);
        if (!widget || token.is_cancelled()) co_return widget;
        const auto product = products ? products->get_product_currency_advisor(delta.Amount()) : nullptr;
        // False asks for the display name of the currency instead of the product's own name.
        if (product) co_await widget->populate_async(product, delta, false);
        co_return widget;
    }
    if (CurrencyType::is_time_warp_currency(currency)) {
        const auto widget =
            co_await ResourceManager::create_async<WidgetOfferTimeWarp>(m_resource_id_time_warp, anchor);
        if (!widget || token.is_cancelled()) co_return widget;
        // An inventory of 0 hides the widget's own inventory display. How many warps the pack
        // holds is shown by the slot's badge instead.
        widget->populate(ProductManager::get_product_time_warp(currency), 0, false);
        co_return widget;
    }
    DebugManager::log_error(SYSTEM_ID, Engine::format("Could not create currency for {0}", currency.to_string()));
    co_return nullptr;
}

// Puts the info buttons one level above the panel that encloses this layout: depth 11 inside a
// panel of depth 10. The search starts at the parent, so without a parent or an enclosing panel
// the depth stays as it is.
void WidgetProductPackLayout::update_panel_depth() {
    if (!m_panel_info_buttons || !Owner().Parent()) return;
    const auto enclosing = Owner().Parent()->get_component_in_parent<Engine::KitPanel>();
    if (enclosing) m_panel_info_buttons->set_depth(enclosing->Depth() + 1);
}

// Opens the payout of the crate whose info button was clicked. The button is found by comparing
// its display node, and its index is also the index of the crate.
void WidgetProductPackLayout::on_crate_info_click(Node object) {
    // If the press of this same touch has just closed a payout, the click is spent on that and
    // opens nothing.
    if (m_was_widget_dismissed || !m_product_pack) return;
    int k = -1;
    for (int i = 0; i < std::ssize(m_info_button_controllers); ++i) {
        if (m_info_button_controllers[i].m_display == object) k = i;
    }
    const auto& crates = m_product_pack->OfferCrates();
    // A negative index means that no controller has this node; one past the end means more
    // controllers than crates, such as index 2 with two crates.
    if (k < 0 || k >= std::ssize(crates)) {
        DebugManager::log_error(SYSTEM_ID, Engine::format(k < 0 ? "Not enough InfoButtonController hookups! Index {0}"
                                                                : "Not enough crate info anchors! Index {0}",
                                                          k));
        return;
    }
    const InfoButtonController& controller = m_info_button_controllers[k];
    // The load ends later, so the callback gets its own copies of all it needs instead of the
    // reference to the controller.
    const Engine::Ref<WidgetProductPackLayout> self(this);
    const auto pack = m_product_pack;
    const Node position = controller.m_anchor_position;
    const auto tween = controller.m_tween;
    auto handle =
        ResourceManager::create_async<WidgetCratePayout>(m_resource_id_crate_info, controller.m_anchor_parent);
    handle.when_done([self, pack, position, tween, k](const Engine::LoadHandle<WidgetCratePayout>& done) {
        if (!done.IsDone() || !done.Result()) return;
        const auto payout = done.Result();
        // The layout may have been pooled or given another pack during the load. The payout then
        // belongs to nothing on screen and goes straight back. The index needs no new check, as it
        // was tested against this same pack.
        if (!self || self->m_product_pack != pack) return payout->return_to_pool();
        // Positioned before it is activated, so it does not appear in the wrong place first.
        if (position) UIHelper::match_screen_position(position, &payout->Owner());
        payout->Owner().set_active(true);
        payout->populate(pack->WorldType(), pack->OfferCrates()[k].Crate, nullptr);
        // From here on_touch_listener can close the payout and return_to_pool can clean it up.
        self->m_widgets.push_back(payout);
        if (tween) {
            // populate_crates switched the tween off, and an earlier opening may have left it at
            // its end, so it is enabled and rewound before it plays.
            tween->set_is_enabled(true);
            tween->reset_to_beginning();
            tween->play_forward();
        }
    });
}

// Closes the open payouts on a press and ignores releases. The flag is cleared on each press, so
// it tells on_crate_info_click about the latest one only.
void WidgetProductPackLayout::on_touch_listener(Engine::Ref<Engine::SceneObject> /*object*/, bool is_pressed) {
    if (!is_pressed) return;
    m_was_widget_dismissed = false;
    for (auto it = m_widgets.rbegin(); it != m_widgets.rend();) {
        const auto payout = it->as<WidgetCratePayout>();
        if (!payout) {
            ++it;
            continue;
        }
        payout->return_to_pool();
        // A reverse iterator's base lies one element further on, so std::next(it).base() points at
        // the payout itself. In [A, P, B], erasing P returns B's position, and the reverse
        // iterator made from that continues with A.
        it = decltype(it)(m_widgets.erase(std::next(it).base()));
        m_was_widget_dismissed = true;
    }
}

void WidgetProductPackLayout::add_listeners() {
    WidgetBase::add_listeners();
    Engine::KitTouches::on_press_event.subscribe(this, &WidgetProductPackLayout::on_touch_listener);
}

void WidgetProductPackLayout::remove_listeners() {
    WidgetBase::remove_listeners();
    Engine::KitTouches::on_press_event.unsubscribe(this, &WidgetProductPackLayout::on_touch_listener);
}

void WidgetProductPackLayout::return_to_pool(bool send_to_recycling) {
    // Cleared first, so a payout still loading finds a different pack and returns itself to the
    // pool.
    m_product_pack = nullptr;
    // The list is emptied before its widgets are handed back, so the loop runs over a separate
    // list that no call can change through m_widgets.
    for (const auto& widget : std::exchange(m_widgets, {})) {
        if (widget) widget->return_to_pool(true);
    }
    WidgetBase::return_to_pool(send_to_recycling);
}

}  // namespace Trel
