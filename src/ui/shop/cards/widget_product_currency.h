/*
 * Declares the advisor and premium currency cards, two separate classes with the same shape: each
 * holds one typed product and one nested offer widget, and reports a fixed UI source.
 */
#pragma once

#include "ui/shop/cards/widget_product_base.h"

namespace Trel {

class ProductCurrencyAdvisor;
class ProductCurrencyPremium;
class WidgetOfferCurrencyAdvisor;
class WidgetOfferCurrencyPremium;

/// A bundle of advisor currency.
class WidgetProductCurrencyAdvisor : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductCurrencyAdvisor>& type);

    // The accessor has the same name as the product type, so inside the class the type needs its
    // Trel:: prefix. It returns a reference to the member, which turns null on pooling; copy the
    // pointer to keep the product.
    const std::shared_ptr<Trel::ProductCurrencyAdvisor>& ProductCurrencyAdvisor() const {
        return m_product_currency_advisor;
    }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_pool() override;

protected:
    Trel::UISource get_ui_source(const ProductBase*) const override {
        return Trel::UISource::WidgetProductCurrencyAdvisor;
    }

private:
    Engine::Ref<WidgetOfferCurrencyAdvisor> m_offer_currency_advisor;
    // Null until a matching product is populated, and again after on_pool.
    std::shared_ptr<Trel::ProductCurrencyAdvisor> m_product_currency_advisor;
};

/// A bundle of premium currency.
class WidgetProductCurrencyPremium : public WidgetProductBase {
public:
    static void describe(Engine::TypeInfo<WidgetProductCurrencyPremium>& type);

    const std::shared_ptr<Trel::ProductCurrencyPremium>& ProductCurrencyPremium() const {
        return m_product_currency_premium;
    }

    Engine::Task<> populate_async(ProductPtr product) override;
    void refresh() override;
    void on_pool() override;

protected:
    // The source is the same for any product, so the argument is ignored.
    Trel::UISource get_ui_source(const ProductBase*) const override {
        return Trel::UISource::WidgetProductCurrencyPremium;
    }

private:
    Engine::Ref<WidgetOfferCurrencyPremium> m_offer_currency_premium;
    std::shared_ptr<Trel::ProductCurrencyPremium> m_product_currency_premium;
};

}  // namespace Trel
