#pragma once

#include <string>
#include <string_view>

#include "game/economy/currencies/currency_delta.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/shop/products/product_enums.h"

namespace Trel {

/// How a product is paid. A new one is no in-game price: its product is granted once the player confirms.
class ProductPrice {
public:
    static void describe(Engine::TypeInfo<ProductPrice>& type);

    ProductPrice() = default;
    /// A copy is what was asked, so it is never free with VIP.
    ProductPrice(const ProductPrice& other)
        : m_currency_delta(other.m_currency_delta),
          m_price_type(other.m_price_type),
          m_incent_type(other.m_incent_type) {}
    ProductPrice& operator=(const ProductPrice& other) {
        m_currency_delta = other.m_currency_delta;
        m_price_type = other.m_price_type;
        m_incent_type = other.m_incent_type;
        m_is_free_with_vip = false;
        return *this;
    }

    /// Invalid for a type that is not paid in currency.
    static CurrencyType price_type_to_currency_type(Trel::PriceType price_type, WorldType world_type);

    /// The caption of the button that takes a product without an in-game price.
    static std::string DisplayPrice();

    const Trel::CurrencyDelta& CurrencyDelta() const { return m_currency_delta; }
    Trel::PriceType PriceType() const { return m_price_type; }
    Trel::IncentType IncentType() const { return m_incent_type; }

    bool IsCurrencyAdvisor() const { return m_price_type == Trel::PriceType::CurrencyAdvisor; }
    bool IsCurrencyPremium() const { return m_price_type == Trel::PriceType::CurrencyPremium; }
    bool IsCurrency() const { return IsCurrencyAdvisor() || IsCurrencyPremium(); }
    bool IsFree() const { return m_price_type == Trel::PriceType::Free; }
    bool IsIncentOfferwall() const { return m_price_type == Trel::PriceType::IncentOfferwall; }
    bool IsIncentVideo() const { return m_price_type == Trel::PriceType::IncentVideo; }
    bool IsFreeWithVIP() const { return m_is_free_with_vip; }

    /// It is free with VIP, and the membership runs.
    bool IsWaived() const;

    /// Takes the delta and the type; the incentive and the VIP flag stay.
    void set(const ProductPrice& other);
    void set_price_type(Trel::PriceType price_type) { m_price_type = price_type; }
    void set_free() { m_price_type = Trel::PriceType::Free; }
    void set_is_free_with_vip(bool is_free) { m_is_free_with_vip = is_free; }

    /// A currency that the shop does not take is logged and changes nothing.
    void set_currency(CurrencyType currency_type, double amount, std::string_view source);
    void set_currency(const Trel::CurrencyDelta& delta);

    void set_incent_video(Trel::IncentType incent_type);
    /// Leaves the price's type as it is.
    void set_offerwall(Trel::IncentType incent_type) { m_incent_type = incent_type; }

    /// For receipts and logs.
    std::string get_description() const;

private:
    Trel::CurrencyDelta m_currency_delta;
    Trel::PriceType m_price_type = Trel::PriceType::Invalid;
    Trel::IncentType m_incent_type = Trel::IncentType::Invalid;
    bool m_is_free_with_vip = false;
};

}  // namespace Trel
