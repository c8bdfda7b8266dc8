/*
 * Tells whether a price needs a connection: free, offerwall and video prices do, unless the price
 * is waived.
 */
#include "game/shop/products/product_enums.h"

#include "game/shop/prices/product_price.h"

namespace Trel {

bool ProductEnums::requires_internet(const ProductPrice* price) {
    if (!price || price->IsWaived()) return false;
    return price->IsFree() || price->IsIncentOfferwall() || price->IsIncentVideo();
}

}  // namespace Trel
