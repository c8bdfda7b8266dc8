/*
 * Puts a price on a button, keeps its availability in step with the player's balance, and turns a
 * click into either a purchase or the not-enough-currency path. populate_async is the way in: it
 * moves the balance listener from the old cost to the new one, stores the callbacks, then sets the
 * text, the availability and, after a load, the icons. Later balance changes arrive through the
 * listener and update the availability. A click tests the balance afresh instead of relying on the
 * stored flag. The derived class announces its currency type and can override the look, but leaves
 * the click path as it is.
 */
#include "ui/core/widgets/widget_button_cost.h"

#include "engine/core/reflection/type_info.h"
#include "game/content/themes/theme_manager.h"
#include "game/economy/currencies/currency.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/currency/widget_currency.h"
#include "ui/shop/popups/popup_not_enough_currency.h"

namespace Trel {

// The cost and the callbacks are not registered here, since they arrive at run time through
// populate_async.
void WidgetButtonCost::describe(Engine::TypeInfo<WidgetButtonCost>& type) {
    type.base<WidgetButtonBase>()
        .field("m_currency_delta", &WidgetButtonCost::m_currency_delta)
        .field("m_icons_currency", &WidgetButtonCost::m_icons_currency)
        .field("m_labels_amount", &WidgetButtonCost::m_labels_amount)
        .field("m_show_currency_name", &WidgetButtonCost::m_show_currency_name)
        .field("m_use_nec", &WidgetButtonCost::m_use_nec);
}

// Passes the one action twice, so it is copied for the first use. The five-argument call is
// virtual, so a derived override runs for this short form too.
Engine::Task<> WidgetButtonCost::populate_async(CurrencyDelta cost, Engine::Action<> on_purchase,
                                                std::string amount_prefix, Engine::Arg not_enough_currency_arg) {
    return populate_async(std::move(cost), on_purchase, on_purchase, std::move(amount_prefix),
                          std::move(not_enough_currency_arg));
}

Engine::Task<> WidgetButtonCost::populate_async(CurrencyDelta cost, Engine::Action<> on_purchase_click,
                                                Engine::Action<> on_purchase, std::string amount_prefix,
                                                Engine::Arg not_enough_currency_arg) {
    // Must come before m_cost changes: remove_listeners looks up the currency through m_cost, and
    // with the new cost in place the old currency would keep its listener.
    remove_listeners();
    m_cost = std::move(cost);
    m_on_purchase_click = std::move(on_purchase_click);
    m_on_purchase = std::move(on_purchase);
    m_not_enough_currency_arg = std::move(not_enough_currency_arg);
    // An invalid cost hides the whole button and ends here with no currency listener attached. A
    // later call with a valid cost shows it again.
    if (!m_cost.IsValid()) {
        Owner().set_active(false);
        co_return;
    }
    Owner().set_active(true);
    add_listeners();
    UIHelper::populate(m_currency_delta, m_cost);

    if (!m_labels_amount.empty()) {
        std::string text = m_show_currency_name ? CurrencyManager::build_string(m_cost, 0, 2, true, 0)
                                                : StringHelper::to_string(m_cost.Amount(), 2, true,
                                                                          StringSettings::RewardDoubleThreshold());
        if (!amount_prefix.empty()) text = amount_prefix + text;
        UIHelper::set_value(m_labels_amount, text);
    }
    // Price and availability are set before the wait for the sprite below, so a slow load holds up
    // just the icons.
    set_is_available(CurrencyManager::has_amount(m_cost));
    refresh();

    const auto token = CancellationSourceDisable().token();
    const SpriteInfo sprite =
        co_await ThemeManager::get_currency_sprite_async(m_cost.CurrencyType(), ThemeManager::CurrentTheme(), token);
    // If the token was cancelled during the load, this throws and the icons keep their old sprite.
    token.throw_if_cancelled();
    for (const auto& icon : m_icons_currency)
        if (icon) icon->set_sprite(sprite);
}

// Needs m_cost to be set already, because the currency to listen to comes from it.
void WidgetButtonCost::add_listeners() {
    WidgetButtonBase::add_listeners();
    if (m_cost.IsValid())
        Currency::add_currency_change_listener(m_cost.CurrencyType(),
                                               {this, &WidgetButtonCost::on_currency_change_listener});
}

void WidgetButtonCost::remove_listeners() {
    WidgetButtonBase::remove_listeners();
    if (m_cost.IsValid())
        Currency::remove_currency_change_listener(m_cost.CurrencyType(),
                                                  {this, &WidgetButtonCost::on_currency_change_listener});
}

// Ignores the delta and asks for the balance again, so the result does not depend on how many
// changes came before.
void WidgetButtonCost::on_currency_change_listener(Currency& /*currency*/, double /*delta*/,
                                                   std::string_view /*source*/) {
    set_is_available(CurrencyManager::has_amount(m_cost));
}

// Tests the balance itself because the button may look available when the player cannot pay, as
// WidgetButtonCostTrel allows. With a cost of 50 and a balance of 30, the click goes to
// on_unavailable_click and m_on_purchase_click does not run.
void WidgetButtonCost::on_click() {
    if (!CurrencyManager::has_amount(m_cost)) return on_unavailable_click();
    if (m_on_purchase_click) m_on_purchase_click();
    WidgetButtonBase::on_click();
}

// The popup gets m_on_purchase, not the click's own action, so a caller can give the two different
// work. Without m_on_purchase, or for a currency the popup does not deal with, just the base
// handling runs; it also runs after the popup is shown.
void WidgetButtonCost::on_unavailable_click() {
    if (m_use_nec && m_on_purchase && PopupNotEnoughCurrency::is_relevant(m_cost.CurrencyType())) {
        PopupManager::show(PopupID::from_class<PopupNotEnoughCurrency>(),
                           {m_cost, m_on_purchase, m_not_enough_currency_arg, get_ui_base_source()});
    }
    WidgetButtonBase::on_unavailable_click();
}

void WidgetButtonCostTrel::describe(Engine::TypeInfo<WidgetButtonCostTrel>& type) {
    type.base<WidgetButtonCost>().field("m_ignore_has_amount", &WidgetButtonCostTrel::m_ignore_has_amount);
}

// A plain function, not a coroutine: the type is stored and the event raised during the call
// itself, before the base fills in the price.
Engine::Task<> WidgetButtonCostTrel::populate_async(CurrencyDelta cost, Engine::Action<> on_purchase_click,
                                                    Engine::Action<> on_purchase, std::string amount_prefix,
                                                    Engine::Arg not_enough_currency_arg) {
    // Read before cost is moved from below, and stored before the event so that listeners see the
    // new type through CurrencyType().
    m_currency_type = cost.CurrencyType();
    on_currency_type_changed_event.raise(this);
    return WidgetButtonCost::populate_async(std::move(cost), std::move(on_purchase_click), std::move(on_purchase),
                                            std::move(amount_prefix), std::move(not_enough_currency_arg));
}

// Affects the look alone, as on_click still checks the balance. Needs both the flag and an
// unlocked product set; with no current product set the answer is false.
bool WidgetButtonCostTrel::IsAlwaysAvailable() const {
    if (!m_ignore_has_amount) return false;
    const auto products = ProductManager::CurrentWorldSpecific();
    return products && products->IsUnlocked();
}

bool WidgetButtonCostTrel::ShouldShowDefault() const {
    return IsAlwaysAvailable() || WidgetButtonCost::ShouldShowDefault();
}

// Mirrors ShouldShowDefault, so the two looks do not compete: with m_is_available false and
// IsAlwaysAvailable() true, the default look shows and this one does not.
bool WidgetButtonCostTrel::ShouldShowUnavailable() const {
    return !IsAlwaysAvailable() && !m_is_available;
}

// Colours the amount labels and their effect; the currency icons keep their own colours.
void WidgetButtonCostTrel::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    UIHelper::set_color(m_labels_amount, color_label);
    UIHelper::set_effect_color(m_labels_amount, color_outline);
}

}  // namespace Trel
