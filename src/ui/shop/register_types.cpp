/*
 * Adds the shop's screen, product cards, offer widgets and popups to the engine's reflection types
 * in a single call to register_shop_view_types.
 */
#include "ui/shop/register_types.h"

#include "engine/core/reflection/type.h"
#include "ui/shop/cards/widget_product_advisor.h"
#include "ui/shop/cards/widget_product_crate.h"
#include "ui/shop/cards/widget_product_currency.h"
#include "ui/shop/cards/widget_product_festival_pass.h"
#include "ui/shop/cards/widget_product_offerwall.h"
#include "ui/shop/cards/widget_product_pack.h"
#include "ui/shop/cards/widget_product_pack_layout.h"
#include "ui/shop/cards/widget_product_time_warp.h"
#include "ui/shop/cards/widget_product_vip.h"
#include "ui/shop/offers/widget_offer_currency.h"
#include "ui/shop/offers/widget_time_warp_preview.h"
#include "ui/shop/offers/widget_vip.h"
#include "ui/shop/popups/popup_featured_offer.h"
#include "ui/shop/popups/popup_not_enough_currency.h"
#include "ui/shop/popups/popup_purchase_confirmation.h"
#include "ui/shop/popups/popup_vip_membership.h"
#include "ui/shop/screen/screen_shop.h"

namespace Trel {

void register_shop_view_types() {
    using Engine::Types;
    // The classes are template arguments, so the set is fixed at compile time and each class must
    // be declared by a header included above. A new shop view has to be added to one of these
    // lists by hand, since nothing here discovers it.
    Types::add<ScreenShop, WidgetShopProducts, WidgetShopProductsAdvisors>();
    Types::add<WidgetProductBase, WidgetProductAdvisor, WidgetProductCrate, WidgetProductCurrencyAdvisor,
               WidgetProductCurrencyPremium, WidgetProductFestivalPass, WidgetProductOfferwall, WidgetProductTimeWarp,
               WidgetProductVIP, WidgetProductPack, WidgetProductPackLayout>();
    Types::add<WidgetOfferCurrencyAdvisor, WidgetOfferCurrencyPremium, WidgetOfferTimeWarp, WidgetTimeWarpPreview,
               WidgetVIP>();
    // PopupVIPPurchased needs its own entry although it shares a header with PopupVIPMembership.
    Types::add<PopupNotEnoughCurrency, PopupPurchaseConfirmation, PopupFeaturedOffer, PopupVIPMembership,
               PopupVIPPurchased>();
}

}  // namespace Trel
