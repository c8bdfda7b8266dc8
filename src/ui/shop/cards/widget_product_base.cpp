/*
 * Runs a product card from display to reward. refresh shows the button that fits the price type; a
 * click goes through on_purchase_click, with a confirmation popup if the product needs one, to
 * purchase_start, which picks a purchase method by price. Currency and free purchases finish at
 * once through finalize_purchase, while a video purchase is parked in m_incent_product until
 * on_incent_complete. Purchases that run later carry an offer signature, which is compared again
 * so that a changed offer is not bought on old terms.
 */
#include "ui/shop/cards/widget_product_base.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/shop/offers/product_advisor.h"
#include "game/shop/packs/product_pack.h"
#include "game/shop/products/product_currency.h"
#include "game/shop/products/product_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_button_cost.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view SYSTEM_ID = "WidgetProductBase";

const ScreenID& screen_shop() {
    static const ScreenID id = ScreenID::from_name("ScreenShop");
    return id;
}

// A shop that is being dismissed or is not active does not count, so a purchase made as it closes
// is credited to the popup or screen that remains. The result is null when nothing is active.
Engine::Ref<UIBase> get_location_view() {
    if (const auto shop = ScreenManager::get(screen_shop());
        shop && !shop->IsDismissInProgress() && shop->IsActiveAndEnabled())
        return shop;
    if (const auto popup = PopupManager::get_active()) return popup;
    return ScreenManager::get_active();
}

std::string source_name(UISource source) {
    // Gives an empty text for Invalid, so that the enum's name for it does not end up in the
    // purchase data.
    return source == UISource::Invalid ? std::string() : std::string(Engine::enum_name(source));
}

}  // namespace

void WidgetProductBase::describe(Engine::TypeInfo<WidgetProductBase>& type) {
    type.base<WidgetBase>()
        .field("m_button_purchase_currency_advisor", &WidgetProductBase::m_button_purchase_currency_advisor)
        .field("m_button_purchase_currency_premium", &WidgetProductBase::m_button_purchase_currency_premium)
        .field("m_button_purchase_free", &WidgetProductBase::m_button_purchase_free)
        .field("m_button_purchase_incent_video", &WidgetProductBase::m_button_purchase_incent_video)
        .field("m_button_purchase_confirm", &WidgetProductBase::m_button_purchase_confirm)
        .field("m_label_price", &WidgetProductBase::m_label_price)
        .method("on_purchase_click", &WidgetProductBase::on_purchase_click);
}

std::shared_ptr<RewardBase> WidgetProductBase::finalize_purchase(const ProductPtr& product) {
    if (!product) return nullptr;
    std::string location, source;
    if (const auto view = get_location_view()) {
        location = view->Owner().Name();
        // Outside the main world the view's name gets a prefix, so a view named ScreenShop is
        // reported as FestivalScreenShop. With no view at all, both texts stay empty and the
        // purchase still goes ahead.
        if (WorldManager::CurrentWorld() != WorldType::Main) location = "Festival" + location;
        source = source_name(view->ShowSource());
    }
    // Checks the offer and the balance before it takes the price, so that a refusal costs nothing.
    return ProductManager::purchase(product, location, source);
}

std::string WidgetProductBase::get_offer_signature(const ProductBase& product) {
    const ProductPrice& price = product.Price();
    // The shared part covers identity and price; the casts below add what each kind offers. If an
    // advisor offer goes from 10 to 12 cards at the same price, only the added part differs, and
    // that is enough to make the texts unequal. A new product kind whose content can change needs
    // its own part here.
    std::string signature = fmt::format("{}|{}|{}|{}|{}", product.UniqueID(), Engine::enum_name(price.PriceType()),
                                        price.CurrencyDelta().CurrencyType().to_string(),
                                        price.CurrencyDelta().Amount(), Engine::enum_name(price.IncentType()));
    if (const auto* advisor = dynamic_cast<const ProductAdvisor*>(&product))
        signature +=
            fmt::format("|{}|{}|{}", advisor->AdvisorID(), advisor->OfferAmount(), advisor->LastCooldownTimeReset());
    if (const auto* currency = dynamic_cast<const ProductCurrencyBase*>(&product))
        signature += fmt::format("|{}", currency->OfferCurrencyDelta().Amount());
    if (const auto* pack = dynamic_cast<const ProductPack*>(&product))
        signature += fmt::format("|{}|{}", pack->IsActive(), pack->NumActivations());
    return signature;
}

Engine::Action<> WidgetProductBase::bind_purchase(Engine::Ref<WidgetProductBase> card, ProductPtr product) {
    if (!card || !product) return nullptr;
    // The signature is taken now, while the product is compared when the action runs. The captured
    // shared pointer keeps the product alive in between, and the card is tested again because it
    // may be gone by then.
    return [card, product, signature = get_offer_signature(*product)] {
        if (!card) return;
        if (get_offer_signature(*product) != signature) {
            DebugManager::log_warning(
                SYSTEM_ID, fmt::format("The offer of {} changed; the purchase is dropped", product->UniqueID()));
            return;
        }
        // Goes through the virtual overload, so a derived card's own purchase rules apply to the
        // delayed purchase too.
        card->purchase_start(product);
    };
}

Engine::Task<> WidgetProductBase::populate_async(ProductPtr product) {
    // Stored before refresh, which reads it. A null product hides the card and leaves the buttons
    // as they were.
    m_product = std::move(product);
    if (!m_product) {
        Owner().set_active(false);
        co_return;
    }
    Owner().set_active(true);
    refresh();
}

void WidgetProductBase::refresh() {
    WidgetBase::refresh();
    if (!m_product) return;
    const ProductPrice& price = m_product->Price();
    const PriceType type = price.PriceType();
    // Skips buttons that the card does not have, so a layout may leave out price types it never
    // shows.
    const auto set_active = [](const auto& button, bool is_active) {
        if (button) button->Owner().set_active(is_active);
    };
    // The conditions exclude each other, so at most one button is active. IncentOfferwall matches
    // none of them and leaves the card without a buy button.
    set_active(m_button_purchase_currency_advisor, type == PriceType::CurrencyAdvisor);
    set_active(m_button_purchase_currency_premium, type == PriceType::CurrencyPremium);
    set_active(m_button_purchase_free, type == PriceType::Free);
    set_active(m_button_purchase_incent_video, type == PriceType::IncentVideo);
    set_active(m_button_purchase_confirm, type == PriceType::Invalid);

    if (type == PriceType::CurrencyPremium || type == PriceType::CurrencyAdvisor) {
        // Set before the event is raised, so that a listener calling CurrencyType on this card
        // gets the new value. For the other price types the previous currency stays and no event
        // is sent.
        m_currency_type = type == PriceType::CurrencyPremium
                              ? Trel::CurrencyType(CurrencyType::CURRENCY_PREMIUM)
                              : CurrencyType::get_currency_advisor_type(m_product->WorldType());
        on_currency_type_changed_event.raise(this);
        fill_cost_button(type == PriceType::CurrencyPremium ? m_button_purchase_currency_premium
                                                            : m_button_purchase_currency_advisor);
    }
}

void WidgetProductBase::fill_cost_button(const Engine::Ref<WidgetButtonCost>& button) {
    if (!button) return;
    // The top-up runs the purchase after this card may have been given another product: bind it to this one.
    button->populate_async(m_product->Price().CurrencyDelta(), {this, &WidgetProductBase::on_purchase_click},
                           bind_purchase(this, m_product), {}, Engine::Arg(m_product));
}

void WidgetProductBase::on_button_click(const Engine::Ref<WidgetButtonBase>& button) {
    if (!button) return;
    // The two currency buttons are left out because fill_cost_button hands them on_purchase_click
    // as their own callback; listing them here as well could start a purchase twice. Clicks from
    // other cards' buttons arrive too, as the event is static, and match nothing.
    if (button == m_button_purchase_free || button == m_button_purchase_incent_video ||
        button == m_button_purchase_confirm)
        on_purchase_click();
}

void WidgetProductBase::on_purchase_click() {
    if (!m_product) return;
    // Video prices pass even when CanPurchase is false; the check for them is left to the video
    // purchase method and to the final purchase.
    if (!m_product->CanPurchase() && !m_product->Price().IsIncentVideo()) {
        DebugManager::log_warning(SYSTEM_ID, fmt::format("{} is not on offer", m_product->UniqueID()));
        return;
    }
    if (!m_product->NeedsConfirmation()) return purchase_start();
    // The popup gets a bound action and not a plain call, because the card may show another
    // product by the time the player confirms.
    PopupManager::show(PopupID::from_name("PopupPurchaseConfirmation"),
                       {m_product, bind_purchase(this, m_product), get_holder_source()});
}

void WidgetProductBase::purchase_start() {
    if (m_product) purchase_start(m_product);
}

void WidgetProductBase::purchase_start(const ProductPtr& product) {
    if (!product) return;
    send_purchase_start_event();
    const ProductPrice& price = product->Price();
    // Tested before the price type, so a waived video price goes straight to the free purchase: no
    // video is shown and on_incent_complete plays no part.
    if (price.IsWaived()) {
        purchase_price_free(product);
        return;
    }
    switch (price.PriceType()) {
        case PriceType::CurrencyAdvisor:
        case PriceType::CurrencyPremium: purchase_price_currency(product); break;
        case PriceType::Free: purchase_price_free(product); break;
        case PriceType::IncentVideo: purchase_price_incent_video(product); break;
        case PriceType::Invalid:
            // A product without a price of its own takes the confirmed route and skips
            // finalize_purchase. CanPurchase is asked again because this may run from a popup some
            // time after the click, and a null reward is ignored by on_product_reward.
            if (product->CanPurchase()) on_product_reward(ProductManager::purchase_confirmed(product));
            break;
        case PriceType::IncentOfferwall: break;
    }
}

bool WidgetProductBase::purchase_price_currency(const ProductPtr& product) {
    // Too small a balance ends the attempt quietly with false, before anything is purchased. The
    // bound action given to the cost button comes back through this same check after a top-up.
    if (!CurrencyManager::has_amount(product->Price().CurrencyDelta())) return false;
    const auto reward = finalize_purchase(product);
    if (!reward) return false;
    on_product_reward(reward);
    return true;
}

bool WidgetProductBase::purchase_price_free(const ProductPtr& product) {
    const auto reward = finalize_purchase(product);
    if (!reward) return false;
    on_product_reward(reward);
    return true;
}

bool WidgetProductBase::purchase_price_incent_video(const ProductPtr& product) {
    // Both fields are set before the redirect, since get_ui_location and on_incent_complete read
    // them and may be called from within it. The product must not be null; purchase_start has
    // checked that. True means that the video was requested, not that a reward was given.
    m_incent_product = product;
    m_incent_signature = get_offer_signature(*product);
    // The grant follows in on_incent_complete.
    UIManager::incent_redirect(this, product->Price().IncentType(), product->UniqueID());
    return true;
}

bool WidgetProductBase::on_incent_complete(IncentType incent_type, IncentRewardStatus status, int /*points*/,
                                           const Engine::Arg& data) {
    // Taking the product out first makes each request count once: a second callback finds null and
    // returns false. A failed video also clears it, so the player has to start again.
    const auto product = std::exchange(m_incent_product, nullptr);
    // The id sent with the redirect comes back as data, and it must match together with the
    // incentive type, so a result meant for another request grants nothing here.
    if (!product || data.as<std::string>() != product->UniqueID() || status == IncentRewardStatus::Failed ||
        incent_type != product->Price().IncentType())
        return false;
    // If the offer changed during the video, for example through a cooldown reset on an advisor,
    // nothing is granted.
    if (get_offer_signature(*product) != m_incent_signature) return false;
    const auto reward = finalize_purchase(product);
    if (!reward) return false;
    on_product_reward(reward);
    return true;
}

void WidgetProductBase::on_product_reward(std::shared_ptr<RewardBase> reward) {
    if (!reward) return;
    ScreenManager::show(ScreenID::from_name("ScreenRewards"), {reward, UISource()});
    // The purchase may have changed the offer, so the card is redrawn behind the reward screen.
    refresh();
}

void WidgetProductBase::send_purchase_start_event() {
    on_product_purchase_start_event.raise(this);
}

void WidgetProductBase::apply_trel_colors(Engine::Color color_label, Engine::Color color_outline) {
    UIHelper::set_color(m_label_price, color_label);
    UIHelper::set_effect_color(m_label_price, color_outline);
}

Trel::UISource WidgetProductBase::get_holder_source() const {
    const auto view = get_ui_base();
    return view ? view->UISource() : Trel::UISource::Invalid;
}

std::string WidgetProductBase::get_ui_name(IncentType, const Engine::Arg&) const {
    const auto view = get_ui_base();
    return view ? view->Owner().Name() : std::string();
}

std::string WidgetProductBase::get_ui_location(IncentType, const Engine::Arg&) const {
    // Has a value only between the start of a video request and its completion; otherwise the text
    // is empty.
    return m_incent_product ? m_incent_product->MetricsID() : std::string();
}

std::optional<std::string> WidgetProductBase::get_ui_source(IncentType, const Engine::Arg&) const {
    const auto view = get_ui_base();
    // An absent source is reported as no value, unlike the name and location, which fall back to
    // an empty text.
    if (!view || view->ShowSource() == Trel::UISource::Invalid) return std::nullopt;
    return std::string(Engine::enum_name(view->ShowSource()));
}

void WidgetProductBase::add_listeners() {
    WidgetBase::add_listeners();
    // The event is static and shared by all buttons, so the same pair of object and method has to
    // be unsubscribed in remove_listeners, or the event would go on calling this card.
    WidgetButtonBase::on_click_event.subscribe(this, &WidgetProductBase::on_button_click_listener);
}

void WidgetProductBase::remove_listeners() {
    WidgetBase::remove_listeners();
    WidgetButtonBase::on_click_event.unsubscribe(this, &WidgetProductBase::on_button_click_listener);
}

void WidgetProductBase::on_button_click_listener(Engine::Ref<WidgetButtonBase> button) {
    on_button_click(button);
}

void WidgetProductBase::return_to_pool(bool send_to_recycling) {
    // Drops the card's hold on the product before pooling; actions from bind_purchase have their
    // own shared pointer and still work. The pending video product is kept apart from this one and
    // is not touched here.
    m_product = nullptr;
    // A card that is part of its row is not pooled by itself, but lets go of what it shows all the same.
    if (ResourceID().IsNull()) on_pool();
    WidgetBase::return_to_pool(send_to_recycling);
}

}  // namespace Trel
