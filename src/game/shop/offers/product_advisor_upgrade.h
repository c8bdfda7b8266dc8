#pragma once

#include "game/shop/products/product_base.h"

namespace Trel {

class Advisor;

/// Tells the not-enough-currency popup which upgrade the player wanted. It grants nothing: the advisor's popup
/// upgrades.
class ProductAdvisorUpgrade : public ProductBase {
public:
    static constexpr Text CATEGORY = "ProductAdvisorUpgrade";

    using ProductBase::setup;
    void setup(Trel::Advisor* advisor);

    Trel::Advisor* Advisor() const { return m_advisor; }

    Text ProductCategory() const override { return CATEGORY; }
    std::string MetricsName() const override { return "AdvisorUpgrade"; }
    bool CanPurchase() const override { return false; }
    std::optional<ProductReceipt> build_receipt(Text ui_location, Text ui_source) const override;

private:
    Trel::Advisor* m_advisor = nullptr;
};

}  // namespace Trel
