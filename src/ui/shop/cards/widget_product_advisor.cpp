/*
 * Specialises the product card for advisor offers. populate_async keeps a typed pointer to the
 * product next to the base card's own, and the base then calls refresh, which sets button
 * availability, the sold-out, video and VIP displays, and the advisor picture. A cooldown event
 * for the offer's world triggers the same refresh, so the card follows its offer without being
 * populated again.
 */
#include "ui/shop/cards/widget_product_advisor.h"

#include "engine/core/reflection/type_info.h"
#include "game/shop/offers/product_advisor.h"
#include "ui/advisors/widget_advisor.h"
#include "ui/core/widgets/widget_button_cost.h"
#include "ui/shop/shop_view_helper.h"

namespace Trel {

void WidgetProductAdvisor::describe(Engine::TypeInfo<WidgetProductAdvisor>& type) {
    type.base<WidgetProductBase>()
        .field("m_widget_advisor", &WidgetProductAdvisor::m_widget_advisor)
        .field("m_display_sold_out", &WidgetProductAdvisor::m_display_sold_out)
        .field("m_display_video", &WidgetProductAdvisor::m_display_video)
        .field("m_display_vip", &WidgetProductAdvisor::m_display_vip);
}

Engine::Task<> WidgetProductAdvisor::populate_async(ProductPtr product) {
    // Set before the base call, because that call ends in the virtual refresh, which reads this
    // pointer. A null product or one of another kind gives null here and hides the card.
    m_product_advisor = std::dynamic_pointer_cast<Trel::ProductAdvisor>(product);
    if (!m_product_advisor) {
        Owner().set_active(false);
        co_return;
    }
    co_await WidgetProductBase::populate_async(std::move(product));
}

void WidgetProductAdvisor::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_advisor) return;
    // The base refresh has already chosen which button is visible by price type; this part only
    // decides whether that button is available. A sold-out video offer therefore still has its
    // video button active, but marked unavailable.
    const bool available = m_product_advisor->IsAvailable();
    const ProductPrice& price = m_product_advisor->Price();
    if (m_button_purchase_incent_video)
        m_button_purchase_incent_video->set_is_available(available && price.IsIncentVideo());
    if (m_button_purchase_currency_advisor)
        m_button_purchase_currency_advisor->set_is_available(available && price.IsCurrencyAdvisor());
    if (m_button_purchase_currency_premium)
        m_button_purchase_currency_premium->set_is_available(available && price.IsCurrencyPremium());
    ShopViews::set_active(m_display_sold_out, !available);
    // A member's tap takes the cards at once (the purchase waives the video), so the button speaks of no video.
    const bool waived = price.IsIncentVideo() && price.IsWaived();
    ShopViews::set_active(m_display_video, !waived);
    ShopViews::set_active(m_display_vip, waived);
    if (!m_widget_advisor) return;
    // A video offer does not reveal its advisor, so it gets the mystery picture; an offer with
    // another price names the advisor and the amount.
    if (price.IsIncentVideo()) {
        m_widget_advisor->populate_mystery(false);
    } else {
        m_widget_advisor->populate_offer(m_product_advisor->Advisor(), m_product_advisor->OfferAmount(),
                                         Trel::UISource::Invalid);
    }
}

Trel::UISource WidgetProductAdvisor::get_ui_source(const ProductBase* product) const {
    if (!product) return Trel::UISource::Invalid;
    return product->Price().IsIncentVideo() ? Trel::UISource::WidgetProductFreeAdvisor
                                            : Trel::UISource::WidgetProductAdvisor;
}

// The base click handler lets a video price through without asking CanPurchase, so this is where a
// sold-out offer is stopped before a video starts.
bool WidgetProductAdvisor::purchase_price_incent_video(const ProductPtr& product) {
    const auto advisor = std::dynamic_pointer_cast<Trel::ProductAdvisor>(product);
    if (!advisor || !advisor->IsAvailable()) return false;
    return WidgetProductBase::purchase_price_incent_video(product);
}

// The event is static and reports changes for every world, so a card ignores those that are not
// its own.
void WidgetProductAdvisor::on_cooldown_changed_listener(WorldType world) {
    if (m_product_advisor && m_product_advisor->WorldType() == world) refresh();
}

void WidgetProductAdvisor::add_listeners() {
    WidgetProductBase::add_listeners();
    Trel::ProductAdvisor::on_cooldown_changed_event.subscribe(this,
                                                              &WidgetProductAdvisor::on_cooldown_changed_listener);
}

void WidgetProductAdvisor::remove_listeners() {
    WidgetProductBase::remove_listeners();
    Trel::ProductAdvisor::on_cooldown_changed_event.unsubscribe(this,
                                                                &WidgetProductAdvisor::on_cooldown_changed_listener);
}

void WidgetProductAdvisor::on_pool() {
    // Releases this card's share of the product, so that a pooled card does not keep an old offer
    // alive. The check in refresh then skips the advisor part until the next populate.
    m_product_advisor = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
