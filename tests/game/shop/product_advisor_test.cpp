/*
 * Runs the shop's advisor offers against a clock the tests move themselves. Opening the shop rolls
 * the offers, a purchase charges the price and returns a reward or null, and a bought slot stays
 * sold out until the next refresh. Refreshes follow a fixed four-hour schedule that opens with
 * three hours left, so waits and warps are chosen to land just before or after one. Slot 0 is the
 * free video offer and slots 1 to 5 are priced.
 */
#include "game/shop/offers/product_advisor.h"

#include <set>

#include <gmock/gmock.h>

#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/shop/offers/product_advisor_upgrade.h"
#include "game/shop/shop_check.h"
#include "support/shop_fixture.h"

namespace {

using namespace Trel;
using ::testing::Contains;
using ::testing::HasSubstr;

class AdvisorOffers : public Testing::ShopFixture {
protected:
    /// A business's advisor is drawn only once the player owns it.
    void start_with_advisors() {
        start_shop();
        for (const auto* id : {"Advisor000", "Advisor001", "Advisor002", "Advisor003"}) {
            AdvisorManager::WorldSpecificMain()->get_advisor(id)->set_level(1);
        }
        // Opened last because the offers are rolled at this point and must find the advisors
        // already owned.
        open_shop();
    }

    static std::shared_ptr<ProductAdvisor> offer(int slot) { return shop().ProductsAdvisors().at(slot); }
    static double seconds_to_refresh() { return ProductAdvisor::Cooldown().SecondsRemaining(); }
};

TEST_F(AdvisorOffers, SellOutAtTheirPriceAndComeBackOnTheHour) {
    start_with_advisors();
    EXPECT_EQ(seconds_to_refresh(), 3 * HOUR);
    // Rolled at rank 3, when the shop opened.
    EXPECT_EQ(offer(1)->OfferAmount(), 30);

    // The 30 cards cost 60, so 59 is one short. Adding 101 makes 160, and the purchase leaves the
    // 100 checked below.
    give("CurrencyAdvisor", 59);
    EXPECT_FALSE(ProductManager::purchase(offer(1)));
    give("CurrencyAdvisor", 101);
    const auto reward = std::dynamic_pointer_cast<RewardAdvisor>(ProductManager::purchase(offer(1)));
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Advisor(), offer(1)->Advisor());
    EXPECT_EQ(reward->Amount(), 30);
    EXPECT_TRUE(reward->IsClaimed());

    // One second before the refresh. The balance of 100 would cover the price, so the refusal
    // shows that the slot is sold out.
    wait(3 * HOUR - 1);
    EXPECT_FALSE(ProductManager::purchase(offer(1)));
    EXPECT_EQ(amount("CurrencyAdvisor"), 100);
    EXPECT_EQ(m_purchases.size(), 1);
    EXPECT_TRUE(offer(3)->IsAvailable());

    // One second reaches the refresh and the other 60 run into the next period, hence four hours
    // less 60 seconds.
    wait(61);
    EXPECT_EQ(seconds_to_refresh(), 4 * HOUR - 60);
    EXPECT_EQ(offer(1)->OfferAmount(), 10) << "The table of three starts over at rank 4";
    // Ten cards at the same 2 apiece cost 20, taking 100 down to 80.
    EXPECT_TRUE(ProductManager::purchase(offer(1)));
    EXPECT_EQ(amount("CurrencyAdvisor"), 80);
}

TEST_F(AdvisorOffers, NeverRepeatAnAdvisorAndFallBackToLowerRarities) {
    start_with_advisors();
    for (int refresh = 0; refresh < 20; ++refresh) {
        // A wait of one whole period gives each pass exactly one new roll.
        wait(4 * HOUR);
        std::set<const Advisor*> advisors;
        for (int slot = 1; slot < 6; ++slot) advisors.insert(offer(slot)->Advisor());
        // The set drops repeated pointers, so five entries mean five different advisors. A null
        // would count as one of them, which is why it is ruled out separately.
        EXPECT_EQ(advisors.size(), 5);
        EXPECT_FALSE(advisors.contains(nullptr));
        EXPECT_EQ(offer(2)->AdvisorID(), "Advisor050");
        EXPECT_EQ(offer(2)->Price().CurrencyDelta().Amount(), 8) << "3 cards at 2.5, rounded up";
        EXPECT_EQ(offer(3)->MetricsID(), "CardCommon");
    }
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(AdvisorOffers, TheVideoOfferDrawsWhenTakenAndIsFreeWithVIP) {
    start_with_advisors();
    const auto video = shop().FreeAdvisor();
    // The advisor stays unset until the offer is taken, unlike the priced slots, which hold theirs
    // from the roll.
    EXPECT_FALSE(video->Advisor());
    EXPECT_TRUE(ProductEnums::requires_internet(&video->Price()));
    rise_to(8);
    VIPManager::activate_vip();
    EXPECT_FALSE(ProductEnums::requires_internet(&video->Price()));

    const auto reward = ProductManager::purchase(video);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Amount(), 7);
    EXPECT_FALSE(m_purchases.at(0).receipt.Price.IsFreeWithVIP());
    // VIP removes the video, not the limit of one claim per refresh.
    EXPECT_FALSE(ProductManager::purchase(video));
    wait(4 * HOUR);
    EXPECT_TRUE(video->IsAvailable());
}

TEST_F(AdvisorOffers, ATimeWarpMovesTheWholeSchedule) {
    start_with_advisors();
    ProductManager::purchase(shop().FreeAdvisor());
    // One hour leaves two of the three, so no refresh is crossed and the claimed offer stays
    // taken.
    shop().time_warp(HOUR);
    EXPECT_EQ(seconds_to_refresh(), 2 * HOUR);
    EXPECT_FALSE(shop().FreeAdvisor()->IsAvailable());

    // Two hours reach the refresh and two more run into the new period, leaving 4 - 2 = 2.
    shop().time_warp(4 * HOUR);
    EXPECT_TRUE(shop().FreeAdvisor()->IsAvailable());
    EXPECT_EQ(seconds_to_refresh(), 2 * HOUR) << "From 05:00 on the schedule to 07:00";
}

TEST_F(AdvisorOffers, OutlastARestart) {
    // The purchase and save happen in a child process, so this process inherits nothing in memory
    // and must rely on the save.
    ASSERT_TRUE(Testing::run_in_child([this] {
        start_with_advisors();
        give("CurrencyPremium", 100);
        EXPECT_TRUE(ProductManager::purchase(offer(2)));
        save();
    }));
    // Plain start_shop() sets no levels and opens nothing, so what follows comes from the save.
    start_shop();
    wait(1);
    EXPECT_EQ(offer(2)->Advisor()->AdvisorID(), "Advisor050");
    EXPECT_FALSE(ProductManager::purchase(offer(2)));
    EXPECT_TRUE(offer(1)->CanPurchase());
    EXPECT_EQ(shop().FreeAdvisor(), offer(0));
}

TEST_F(AdvisorOffers, ASlotWithNothingToGrantTakesNoPrice) {
    // Slot 00 rolls no rarity, 01 has no amount, 02 no price, and the others have no row.
    put_data("Managers/Products/Advisors/ProductAdvisorsManager_Main_Default", R"(
        <ProductAdvisorsManager>
          <m_advisor_definitions>
            <Row m_slot_id="00" m_weight_price_currency_advisor="1"/>
            <Row m_slot_id="01" m_weight_rarity_rare="1" m_weight_price_currency_advisor="1"/>
            <Row m_slot_id="02" m_weight_rarity_common="1"/>
          </m_advisor_definitions>
          <m_free_advisor_amounts_definitions m_common="5"/>
        </ProductAdvisorsManager>)");
    start_with_advisors();
    // Plenty of currency, so no refusal can be put down to the price.
    give("CurrencyAdvisor", 1000);
    for (const auto& broken : shop().ProductsAdvisors()) EXPECT_FALSE(ProductManager::purchase(broken));

    const auto upgrade = std::make_shared<ProductAdvisorUpgrade>();
    upgrade->setup(offer(2)->Advisor());
    EXPECT_FALSE(ProductManager::purchase(upgrade));

    // The refused purchases neither charge anything nor leave a record.
    EXPECT_EQ(amount("CurrencyAdvisor"), 1000);
    EXPECT_TRUE(m_purchases.empty());
    EXPECT_THAT(m_log.Errors(), Contains(HasSubstr("Could not get a purely random advisor!")));
    // The data check names the faulty rows from the table, without any purchase being tried.
    const auto faults = find_shop_faults(WorldType::Main);
    EXPECT_THAT(faults, Contains(HasSubstr("ProductAdvisor[02] needs a rarity")));
    EXPECT_THAT(faults, Contains(HasSubstr("an offer of Rare cards is empty")));
}

}  // namespace
