/*
 * Hands the shop's manager types to the engine's type registry in a single call, so a new shop
 * manager that is to be registered with the others belongs in this list.
 */
#include "game/shop/register_types.h"

#include "game/shop/crates/product_crates_manager.h"
#include "game/shop/offers/player_segment_manager.h"
#include "game/shop/offers/product_advisors_manager.h"
#include "game/shop/packs/product_pack_manager.h"
#include "game/shop/prices/product_price_manager.h"
#include "game/shop/products/product_definitions.h"

namespace Trel {

void register_shop_types() {
    Engine::Types::add<PlayerSegmentManager, ProductAdvisorsManager, ProductCratesManager,
                       ProductCurrencyPremiumManager, ProductFestivalPassManager, ProductPackManager,
                       ProductPriceManager, ProductVIPManager>();
}

}  // namespace Trel
