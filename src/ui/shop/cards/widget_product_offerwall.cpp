/*
 * Runs the offerwall card, which shows the points earned, any sale in progress and the time that
 * sale has left. refresh draws all of this from IncentivizeManager and PopupOfferwall, and it runs
 * again when points change or an incentive completes. One click handler redirects to the wall, the
 * other turns the points into a reward and shows it. The incentive type in the product's price
 * links the card to its points.
 */
#include "ui/shop/cards/widget_product_offerwall.h"

#include "engine/core/reflection/type_info.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/shop/products/product_offerwall.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/incentives/popup_offerwall.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

using ShopViews::set_active;

void WidgetProductOfferwall::describe(Engine::TypeInfo<WidgetProductOfferwall>& type) {
    using Self = WidgetProductOfferwall;
    type.base<WidgetProductBase>()
        .field("m_display_available", &Self::m_display_available)
        .field("m_display_unavailable", &Self::m_display_unavailable)
        .field("m_display_featured", &Self::m_display_featured)
        .field("m_display_double_rewards", &Self::m_display_double_rewards)
        .field("m_display_timer", &Self::m_display_timer)
        .field("m_label_amount", &Self::m_label_amount)
        .field("m_label_timer", &Self::m_label_timer)
        .field("m_label_title", &Self::m_label_title)
        .method("on_offerwall_click", &Self::on_offerwall_click)
        .method("on_claim_click", &Self::on_claim_click);
}

Engine::Task<> WidgetProductOfferwall::populate_async(ProductPtr product) {
    m_product_offerwall = std::dynamic_pointer_cast<Trel::ProductOfferwall>(product);
    if (!m_product_offerwall) {
        Owner().set_active(false);
        co_return;
    }
    co_await WidgetProductBase::populate_async(std::move(product));
}

int WidgetProductOfferwall::get_points() const {
    // An empty card has no incentive type to look up, so it reports zero points.
    return m_product_offerwall ? IncentivizeManager::get_points(m_product_offerwall->Price().IncentType()) : 0;
}

double WidgetProductOfferwall::get_sale_seconds() const {
    return PopupOfferwall::SecondsRemaining();
}

void WidgetProductOfferwall::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_offerwall) return;
    const int points = get_points();
    const double sale = get_sale_seconds();
    // Points are whole numbers, so exactly one of these two groups shows: 0 gives unavailable, 1
    // or more gives available.
    set_active(m_display_available, points > 0);
    set_active(m_display_unavailable, points < 1);
    // The featured group gives way to double rewards and the timer as soon as a sale has time
    // left.
    set_active(m_display_featured, sale <= 0);
    set_active(m_display_double_rewards, sale > 0);
    set_active(m_display_timer, sale > 0);
    UIHelper::set_value(m_label_amount, StringHelper::build_string(points, 0, {}, 0, true));
    // The title follows the same sale test as the groups above, so text and display agree.
    UIHelper::set_loc(m_label_title, sale > 0 ? "DESCRIPTION_OFFERWALL_SALE_CURRENCY_PREMIUM_TITLE"
                                              : "DESCRIPTION_OFFERWALL_CURRENCY_PREMIUM_TITLE");
    if (m_label_timer) start_timer(m_label_timer);
}

double WidgetProductOfferwall::get_timer_seconds(const Label& label) const {
    const double sale = get_sale_seconds();
    // The last second reads as zero: 30 seconds left gives 30, while 0.5 gives 0. Labels other
    // than the sale timer get zero too.
    return label == m_label_timer && sale > 1 ? sale : 0;
}

void WidgetProductOfferwall::on_offerwall_click() {
    if (!m_product_offerwall) return;
    // The purchase start is reported before the redirect leads the player away from the card.
    send_purchase_start_event();
    UIManager::incent_redirect(this, m_product_offerwall->Price().IncentType());
}

void WidgetProductOfferwall::on_claim_click() {
    if (!m_product_offerwall) return;
    const auto reward = IncentivizeManager::apply_points(m_product_offerwall->Price().IncentType());
    // An empty reward means there is nothing to show, so the rewards screen stays closed.
    if (reward) ScreenManager::show(ScreenID::from_name("ScreenRewards"), {reward});
}

bool WidgetProductOfferwall::on_incent_complete(IncentType incent_type, IncentRewardStatus /*status*/, int points,
                                                const Engine::Arg& /*data*/) {
    // Any offerwall type is accepted, not just this product's own. False tells the caller that the
    // card did not take the event, as with 0 points.
    if (!IncentivizeEnums::is_offerwall(incent_type) || points < 1) return false;
    refresh();
    return true;
}

void WidgetProductOfferwall::add_listeners() {
    WidgetProductBase::add_listeners();
    // Must be matched by the unsubscribe in remove_listeners, with the same object and method.
    IncentivizeManager::on_points_changed_event.subscribe(this, &WidgetProductOfferwall::on_points_changed_listener);
}

void WidgetProductOfferwall::remove_listeners() {
    WidgetProductBase::remove_listeners();
    IncentivizeManager::on_points_changed_event.unsubscribe(this, &WidgetProductOfferwall::on_points_changed_listener);
}

void WidgetProductOfferwall::on_points_changed_listener(IncentType incent_type) {
    // The event reports every incentive type, so the card redraws only for the type that its own
    // product uses.
    if (m_product_offerwall && incent_type == m_product_offerwall->Price().IncentType()) refresh();
}

void WidgetProductOfferwall::on_pool() {
    // With the product gone, the click handlers and the points listener do nothing.
    m_product_offerwall = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
