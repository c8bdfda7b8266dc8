/*
 * Checks which parts of a price travel when it is copied, assigned or given another price's
 * payment through set().
 */
#include "game/shop/prices/product_price.h"

#include <gtest/gtest.h>

namespace Trel {
namespace {

TEST(ProductPrices, ACopyKeepsWhatIsPaidButIsNeverFreeWithVIP) {
    ProductPrice video;
    video.set_incent_video(IncentType::VideoAdvisor);
    ASSERT_TRUE(video.IsFreeWithVIP());

    const ProductPrice copied(video);
    ProductPrice assigned;
    // Starts with another placement, so the check below proves that assignment replaces it.
    assigned.set_incent_video(IncentType::VideoProfitBoost);
    assigned = video;
    for (const ProductPrice* copy : {&copied, static_cast<const ProductPrice*>(&assigned)}) {
        EXPECT_TRUE(copy->IsIncentVideo());
        EXPECT_EQ(copy->IncentType(), IncentType::VideoAdvisor);
        EXPECT_FALSE(copy->IsFreeWithVIP());
    }

    // Taking another price's payment keeps this one's own placement and VIP flag.
    ProductPrice premium;
    premium.set_currency(CurrencyType::CURRENCY_PREMIUM, 250, "Test");
    ProductPrice taking = video;
    // As a copy, this price begins without the VIP flag. Setting a placement turns the flag on
    // again, and set() must then leave both alone.
    taking.set_incent_video(IncentType::VideoLuckyEvent);
    taking.set(premium);
    EXPECT_TRUE(taking.IsCurrencyPremium());
    EXPECT_EQ(taking.CurrencyDelta().Amount(), 250);
    EXPECT_EQ(taking.IncentType(), IncentType::VideoLuckyEvent);
    EXPECT_TRUE(taking.IsFreeWithVIP());
}

}  // namespace
}  // namespace Trel
