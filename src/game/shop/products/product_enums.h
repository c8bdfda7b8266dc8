#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

class ProductPrice;

ENGINE_ENUM(PriceType, Invalid = -1, CurrencyAdvisor = 30100000, CurrencyPremium = 31600000, Free = 60000000,
            IncentOfferwall = 91500000, IncentVideo = 92200000);

ENGINE_ENUM(ProductPackType, Invalid = -1, CyclePack = 32516010, RankPack = 180116010, StarterPack = 192016010);

class ProductEnums {
public:
    /// Whether the price can only be paid online. False for null.
    static bool requires_internet(const ProductPrice* price);
};

}  // namespace Trel
