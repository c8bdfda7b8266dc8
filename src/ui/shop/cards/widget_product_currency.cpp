/*
 * Fills two shop cards, one for advisor currency and one for premium currency, which follow the
 * same path. populate_async casts the product to the card's own type, shows the nested offer
 * widget and lets the base class do the rest; refresh then passes the product's data to that
 * widget. on_pool drops the product before the base class cleans up.
 */
#include "ui/shop/cards/widget_product_currency.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "game/shop/products/product_currency.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "ui/shop/offers/widget_offer_currency.h"

namespace Trel {

void WidgetProductCurrencyAdvisor::describe(Engine::TypeInfo<WidgetProductCurrencyAdvisor>& type) {
    type.base<WidgetProductBase>().field("m_offer_currency_advisor",
                                         &WidgetProductCurrencyAdvisor::m_offer_currency_advisor);
}

Engine::Task<> WidgetProductCurrencyAdvisor::populate_async(ProductPtr product) {
    // The cast doubles as the type check: any other product leaves null here and hides the card.
    m_product_currency_advisor = std::dynamic_pointer_cast<Trel::ProductCurrencyAdvisor>(product);
    if (!m_product_currency_advisor) {
        Owner().set_active(false);
        co_return;
    }
    if (m_offer_currency_advisor) m_offer_currency_advisor->Owner().set_active(true);
    co_await WidgetProductBase::populate_async(std::move(product));
}

void WidgetProductCurrencyAdvisor::refresh() {
    WidgetProductBase::refresh();
    // The offer widget is optional and the product is null on an empty card, so both are tested.
    if (m_product_currency_advisor && m_offer_currency_advisor)
        m_offer_currency_advisor->populate_async(m_product_currency_advisor);
}

void WidgetProductCurrencyAdvisor::on_pool() {
    // Dropping the pointer gives up this card's share of the product, and a later refresh then
    // skips the offer.
    m_product_currency_advisor = nullptr;
    WidgetProductBase::on_pool();
}

void WidgetProductCurrencyPremium::describe(Engine::TypeInfo<WidgetProductCurrencyPremium>& type) {
    type.base<WidgetProductBase>().field("m_offer_currency_premium",
                                         &WidgetProductCurrencyPremium::m_offer_currency_premium);
}

Engine::Task<> WidgetProductCurrencyPremium::populate_async(ProductPtr product) {
    m_product_currency_premium = std::dynamic_pointer_cast<Trel::ProductCurrencyPremium>(product);
    if (!m_product_currency_premium) {
        Owner().set_active(false);
        co_return;
    }
    // The nested widget may have been left inactive, so it is switched on before the base class
    // populates.
    if (m_offer_currency_premium) m_offer_currency_premium->Owner().set_active(true);
    co_await WidgetProductBase::populate_async(std::move(product));
}

void WidgetProductCurrencyPremium::refresh() {
    WidgetProductBase::refresh();
    if (!m_product_currency_premium || !m_offer_currency_premium) return;
    // Unlike the advisor offer, which is handed the whole product, this one receives finished
    // pieces: the formatted amount, the translated name and the sprite's name.
    m_offer_currency_premium->populate(
        StringHelper::to_string(m_product_currency_premium->OfferCurrencyDelta().Amount(), 2, true,
                                StringSettings::RewardDoubleThreshold()),
        Engine::Localization::Get(m_product_currency_premium->DisplayNameLocalizationKey()),
        m_product_currency_premium->SpriteName());
}

void WidgetProductCurrencyPremium::on_pool() {
    m_product_currency_premium = nullptr;
    WidgetProductBase::on_pool();
}

}  // namespace Trel
