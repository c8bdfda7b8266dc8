#pragma once

#include "game/shop/products/product_base.h"

namespace Trel {

/// The offerwall's place in the shop. It is never bought: its card opens the wall, which pays by itself.
class ProductOfferwall : public ProductBase {
public:
    static constexpr Text CATEGORY = "ProductOfferwall";

    using ProductBase::setup;
    void setup(Trel::WorldType world_type) {
        setup(world_type, CurrencyType::CURRENCY_PREMIUM);
        m_price.set_offerwall(IncentType::Tapjoy);
    }

    Text ProductCategory() const override { return CATEGORY; }
    std::string MetricsName() const override { return {}; }
    bool CanPurchase() const override { return false; }
    std::optional<ProductReceipt> build_receipt(Text, Text) const override { return std::nullopt; }
    std::shared_ptr<RewardBase> finalize_purchase(Text, Text, const Engine::Args&) override { return nullptr; }
};

}  // namespace Trel
