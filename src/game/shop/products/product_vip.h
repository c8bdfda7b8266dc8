/*
 * Declares the shop product for VIP membership, which keeps a pointer to its definition and
 * supplies its own world, receipt and payout to the base class.
 */
#pragma once

#include "game/shop/products/product_base.h"

namespace Trel {

class ProductVIPDefinition;

/// A term of the VIP membership, without an in-game price.
class ProductVIP : public ProductBase {
public:
    static constexpr Text CATEGORY = "ProductVIP";

    using ProductBase::setup;
    void setup(const ProductVIPDefinition& definition);

    const ProductVIPDefinition* Definition() const { return m_definition; }

    Text ProductCategory() const override { return CATEGORY; }
    // The type is qualified because this method's name hides it inside the class.
    Trel::WorldType WorldType() const override;
    std::string MetricsName() const override { return InstanceID(); }
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;
    std::shared_ptr<RewardBase> finalize_purchase(Text ui_location, Text ui_source, const Engine::Args& args) override;

private:
    // Not owned; null until setup(definition) has run.
    const ProductVIPDefinition* m_definition = nullptr;
};

}  // namespace Trel
