/*
 * Offers a way out when a price exceeds what the player holds. read_args works out the missing
 * amount and keeps the caller's purchase callback; refresh then fills the display for that
 * currency. Advisor currency gets two offers, an exact top-up built here and a bundle from the
 * world's products, each bought directly or through a confirmation popup. Both routes meet in
 * on_currency_purchase, which closes the popup and runs the callback. Premium currency only leads
 * to the shop, and any dismissal drops a callback that has not run.
 */
#include "ui/shop/popups/popup_not_enough_currency.h"

#include <cmath>

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/content/themes/theme_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/shop/offers/widget_offer_currency.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_ID = "PopupNotEnoughCurrency";

}  // namespace

void PopupNotEnoughCurrency::describe(Engine::TypeInfo<PopupNotEnoughCurrency>& type) {
    using Self = PopupNotEnoughCurrency;
    type.base<PopupBase>()
        .field("m_display_currency_advisor", &Self::m_display_currency_advisor)
        .field("m_display_currency_premium", &Self::m_display_currency_premium)
        .field("m_label_currency_advisor_needed", &Self::m_label_currency_advisor_needed)
        .field("m_icon_currency_advisor", &Self::m_icon_currency_advisor)
        .field("m_offer_currency_advisor_00", &Self::m_offer_currency_advisor_00)
        .field("m_offer_currency_advisor_01", &Self::m_offer_currency_advisor_01)
        .field("m_button_cost_currency_advisor_00", &Self::m_button_cost_currency_advisor_00)
        .field("m_button_cost_currency_advisor_01", &Self::m_button_cost_currency_advisor_01)
        .method("on_confirm_purchase_offer_00", &Self::on_confirm_purchase_offer_00)
        .method("on_confirm_purchase_offer_01", &Self::on_confirm_purchase_offer_01)
        .method("on_purchase_offer_00", &Self::on_purchase_offer_00)
        .method("on_purchase_offer_01", &Self::on_purchase_offer_01)
        .method("on_currency_advisor_shop_click", &Self::on_currency_advisor_shop_click)
        .method("on_currency_premium_shop_click", &Self::on_currency_premium_shop_click);
}

// Other currencies are refused even in an unlocked shop, since refresh has no display for them.
bool PopupNotEnoughCurrency::is_relevant(const CurrencyType& currency_type) {
    const auto& products = ProductManager::CurrentWorldSpecific();
    if (!products || !products->IsUnlocked()) return false;
    return CurrencyType::is_currency_advisor(currency_type) || currency_type == CurrencyType::CURRENCY_PREMIUM;
}

double PopupNotEnoughCurrency::get_just_enough_cost(double missing_amount, double cost_per_unit) {
    return std::max(1.0, std::ceil(missing_amount * cost_per_unit));
}

// The members are written only after both checks pass, so a refused call leaves the previous
// request untouched.
bool PopupNotEnoughCurrency::read_args(const Args& args) {
    const CurrencyDelta cost = args.get<CurrencyDelta>();
    auto on_purchase = args.get<Engine::Action<>>();
    auto product = args.get<std::shared_ptr<ProductBase>>();
    // With a price of 500 and 380 held, 120 is missing. The amount is fixed here: a later refresh
    // without arguments uses it again and does not read the balance.
    const double missing = cost.IsValid() ? cost.Amount() - CurrencyManager::get_amount(cost.CurrencyType()) : 0;
    if (!cost.IsValid() || missing <= 0) {
        // The player holds the price: there is nothing to top up, and the purchase is the caller's to make.
        DebugManager::log_warning(SYSTEM_ID, "Nothing is missing; no top-up is offered");
        return false;
    }
    // The product is optional; a cost alone is enough to offer a top-up.
    if (product && !product->CanPurchase()) {
        DebugManager::log_warning(SYSTEM_ID, fmt::format("{} is no longer on offer", product->UniqueID()));
        return false;
    }
    m_on_purchase = std::move(on_purchase);
    m_product = std::move(product);
    m_missing_currency = CurrencyDelta(cost.CurrencyType(), missing, SOURCE_NOT_ENOUGH_CURRENCY);
    return true;
}

// On refusal the popup does not appear and the callback is dropped without being run.
void PopupNotEnoughCurrency::show(const Args& args) {
    if (!read_args(args)) return;
    PopupBase::show(args);
}

void PopupNotEnoughCurrency::refresh(const Args& args) {
    // Refused arguments leave an open popup showing its earlier request.
    if (!read_args(args)) return;
    refresh();
}

void PopupNotEnoughCurrency::on_show_start() {
    PopupBase::on_show_start();
    refresh();
}

void PopupNotEnoughCurrency::refresh() {
    PopupBase::refresh();
    const bool is_advisor = CurrencyType::is_currency_advisor(m_missing_currency.CurrencyType());
    ShopViews::set_active(m_display_currency_advisor, is_advisor);
    // Compared on its own rather than as the opposite of is_advisor, so a currency of neither kind
    // turns both displays off.
    ShopViews::set_active(m_display_currency_premium,
                          m_missing_currency.CurrencyType() == CurrencyType::CURRENCY_PREMIUM);
    if (is_advisor) refresh_currency_advisor();
}

void PopupNotEnoughCurrency::refresh_currency_advisor() {
    const double missing = m_missing_currency.Amount();
    UIHelper::set_loc(m_label_currency_advisor_needed, "DESCRIPTION_NEED_MORE_CURRENCY_ADVISOR",
                      StringHelper::to_string(missing, 2, true, StringSettings::RewardDoubleThreshold()));

    const WorldType world = WorldManager::CurrentWorld();
    const auto& prices = ProductPriceManager::get_world_specific(world);
    const double per_unit = prices ? prices->get_currency_premium_cost_per_currency_advisor() : 0;
    // This one delta is both the price on the button and the amount that on_purchase_offer_00
    // removes, so what is shown is what is paid.
    m_cost_00 = CurrencyDelta(CurrencyType::CURRENCY_PREMIUM, get_just_enough_cost(missing, per_unit),
                              SOURCE_NOT_ENOUGH_CURRENCY);

    // The last product in the list counts as the best offer. No amounts are compared here, so the
    // choice rests on the order of that list.
    const auto& products = ProductManager::CurrentWorldSpecific();
    m_product_best_offer =
        products && !products->ProductsCurrencyAdvisor().empty() ? products->ProductsCurrencyAdvisor().back() : nullptr;

    const CurrencyType currency = m_missing_currency.CurrencyType();
    const std::string sprite_name = CurrencyManager::get_sprite_name(currency);
    if (m_icon_currency_advisor) {
        m_icon_currency_advisor->set_sprite_async(ThemeManager::get_currency_sprite_async(
            currency, ThemeManager::CurrentTheme(), CancellationSourceDisable().token()));
    }

    // Built anew on each refresh, because its amount is whatever is missing for this request. It
    // does not come from ProductManager's list, which is why on_purchase_offer_00 takes the
    // payment and finalizes the product itself.
    m_product_just_enough = std::make_shared<ProductCurrencyAdvisor>();
    m_product_just_enough->setup(world, INSTANCE_ID_JUST_ENOUGH, missing, m_cost_00.Amount(),
                                 LOCALIZATION_KEY_JUST_ENOUGH, sprite_name);

    if (m_offer_currency_advisor_00) m_offer_currency_advisor_00->populate_async(m_product_just_enough);
    // The button gets both handlers, one that asks for confirmation first and one that buys at
    // once.
    if (m_button_cost_currency_advisor_00)
        m_button_cost_currency_advisor_00->populate_async(
            m_cost_00, {this, &PopupNotEnoughCurrency::on_confirm_purchase_offer_00},
            {this, &PopupNotEnoughCurrency::on_purchase_offer_00}, {},
            Engine::Arg(std::shared_ptr<ProductBase>(m_product_just_enough)));

    const bool has_best_offer = static_cast<bool>(m_product_best_offer);
    if (m_offer_currency_advisor_01) {
        m_offer_currency_advisor_01->Owner().set_active(has_best_offer);
        if (has_best_offer) m_offer_currency_advisor_01->populate_async(m_product_best_offer);
    }
    if (m_button_cost_currency_advisor_01) {
        // Without a bundle the button still gets its handlers, with a default delta and a null
        // product; both handlers return early in that case.
        m_button_cost_currency_advisor_01->populate_async(
            has_best_offer ? m_product_best_offer->Price().CurrencyDelta() : CurrencyDelta(),
            {this, &PopupNotEnoughCurrency::on_confirm_purchase_offer_01},
            {this, &PopupNotEnoughCurrency::on_purchase_offer_01}, {},
            Engine::Arg(std::shared_ptr<ProductBase>(m_product_best_offer)));
    }
}

void PopupNotEnoughCurrency::on_confirm_purchase_offer_00() {
    if (!m_product_just_enough) return;
    // The confirmation popup receives the direct purchase as its action, so a confirmed purchase
    // takes the same path as an immediate one.
    PopupManager::show(
        PopupID::from_name("PopupPurchaseConfirmation"),
        {std::shared_ptr<ProductBase>(m_product_just_enough),
         Engine::Action<>(this, &PopupNotEnoughCurrency::on_purchase_offer_00), Source::PopupNotEnoughCurrency});
}

void PopupNotEnoughCurrency::on_confirm_purchase_offer_01() {
    if (!m_product_best_offer) return;
    PopupManager::show(
        PopupID::from_name("PopupPurchaseConfirmation"),
        {std::shared_ptr<ProductBase>(m_product_best_offer),
         Engine::Action<>(this, &PopupNotEnoughCurrency::on_purchase_offer_01), Source::PopupNotEnoughCurrency});
}

std::string PopupNotEnoughCurrency::ShowSourceName() const {
    return ShowSource() == Source::Invalid ? std::string() : std::string(Engine::enum_name(ShowSource()));
}

void PopupNotEnoughCurrency::on_purchase_offer_00() {
    // The top-up is paid as the popup's own, so that its removal names this popup as the source.
    if (!m_product_just_enough || !CurrencyManager::remove_amount(m_cost_00)) return;
    // Reached only once the payment has been removed. If the removal fails, the popup stays open
    // with its callback in place, so the player can try again or choose the other offer.
    m_product_just_enough->finalize_purchase("JustEnoughNECButton", ShowSourceName(), {});
    on_currency_purchase();
}

void PopupNotEnoughCurrency::on_purchase_offer_01() {
    if (!m_product_best_offer) return;
    // ProductManager handles the payment for a listed bundle, so nothing is removed here. A false
    // result leaves the popup and the pending callback as they were.
    if (!ProductManager::purchase(m_product_best_offer, "BestOfferNECButton", ShowSourceName())) return;
    on_currency_purchase();
}

void PopupNotEnoughCurrency::on_currency_purchase() {
    // The callback must be taken out before dismiss, because on_dismiss_start clears the member
    // and the wanted purchase would be lost. Emptying the member also keeps the callback from
    // running twice.
    const Engine::Action<> on_purchase = std::exchange(m_on_purchase, nullptr);
    dismiss(Source::PopupNotEnoughCurrency);
    if (on_purchase) on_purchase();
}

// Going to the shop does not carry the wanted purchase along: its callback is dropped when this
// popup's dismissal starts, so the player has to ask for that purchase again.
void PopupNotEnoughCurrency::open_shop(std::string_view category) {
    ScreenManager::show(ScreenID::from_name("ScreenShop"), {std::string(category), Source::PopupNotEnoughCurrency});
    wait_to_dismiss(Source::PopupNotEnoughCurrency);
}

void PopupNotEnoughCurrency::on_currency_advisor_shop_click() {
    open_shop(ProductCurrencyAdvisor::CATEGORY);
}

void PopupNotEnoughCurrency::on_currency_premium_shop_click() {
    open_shop(ProductCurrencyPremium::CATEGORY);
}

void PopupNotEnoughCurrency::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    // Releases the callback, and whatever it captured, when the popup closes without a top-up.
    // After a successful one the member is already empty.
    m_on_purchase = nullptr;
}

}  // namespace Trel
