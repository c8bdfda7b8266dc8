/*
 * Exercises the shop's free crate through the shop fixture: tests move the clock, claim, and read
 * back the stock and the running cooldown. Claims go through ProductManager::purchase, so a
 * refusal shows as a null reward. The stock, the cooldown and the place in the crate sequence
 * belong to the shop, and one test carries them over a restart by saving in a child process.
 */
#include "game/shop/crates/product_crate.h"

#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_crate.h"
#include "support/ab_override.h"
#include "support/shop_fixture.h"

namespace {

using namespace Trel;

class FreeCrate : public Testing::ShopFixture {
protected:
    static int held() { return shop().FreeCrate()->NumFreeAvailable(); }
    static double hours_to_next() { return shop().FreeCrate()->Cooldown()->SecondsRemaining() / HOUR; }
    static std::shared_ptr<RewardBase> claim() { return ProductManager::purchase(shop().FreeCrate()); }
};

TEST_F(FreeCrate, RefillsInPhaseUpToItsCapWhereTimeEarnsNothing) {
    start_open_shop();
    wait(HOUR);
    EXPECT_TRUE(claim());
    EXPECT_FALSE(claim());
    // The 4 hour cooldown began at the opening, and a claim one hour later leaves it running, so 3
    // hours remain.
    EXPECT_EQ(hours_to_next(), 3);

    wait(3 * HOUR - 1);
    EXPECT_EQ(held(), 0);
    wait(HOUR + 1);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(hours_to_next(), 3);

    // Full at 2, the crate earns nothing from the rest of the wait. Had the phase run on, 105
    // hours after the opening would leave 3 hours; the claim is followed by a full 4 instead.
    wait(100 * HOUR);
    EXPECT_EQ(held(), 2);
    claim();
    wait(0);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(hours_to_next(), 4);

    rise_to(8);
    VIPManager::activate_vip();
    wait(100 * HOUR);
    EXPECT_EQ(held(), 3);
}

TEST_F(FreeCrate, GivesTheFirstSequenceThenTheCycle) {
    start_open_shop();
    std::vector<double> gains;
    for (int crate = 0; crate < 5; ++crate) {
        const double before = amount("CurrencyAdvisor");
        claim();
        gains.push_back(amount("CurrencyAdvisor") - before);
        // One refill takes 4 hours, so each turn of the loop finds a crate to claim.
        wait(4 * HOUR);
    }
    EXPECT_THAT(gains, ::testing::ElementsAre(1000, 100, 1, 10, 1));
}

TEST_F(FreeCrate, EarnsWhileTheGameIsClosed) {
    ASSERT_TRUE(Testing::run_in_child([this] {
        start_open_shop();
        claim();
        save();
    }));
    Engine::Clock::away(10 * HOUR);
    start_shop();
    // Ten hours away hold two refills, at 4 and 8 hours, and the third would be due at 12, so 2
    // hours remain.
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(hours_to_next(), 2);
    EXPECT_EQ(shop().FreeCrate()->CrateID(), "CrateSteel00");
}

TEST_F(FreeCrate, ATimeWarpOpensWhatWouldStandInTheWay) {
    start_open_shop();
    const struct {
        int held;
        double warp_hours;
        std::size_t opened;
        int held_after;
    } cases[] = {{0, 1, 0, 0}, {0, 24, 0, 2}, {1, 1, 0, 1}, {1, 4, 1, 1}, {2, 4, 1, 2}, {2, 24, 2, 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} held, {} hours", each.held, each.warp_hours));
        shop().FreeCrate()->set_num_free_available(each.held);
        shop().FreeCrate()->Cooldown()->start(2 * HOUR, true);
        const auto rewards = TimeWarp::time_warp(WorldType::Main, each.warp_hours * HOUR, nullptr);
        EXPECT_EQ(std::ranges::count(rewards, RewardType::Crate, &RewardBase::RewardType), each.opened);
        EXPECT_EQ(held(), each.held_after);
    }
}

TEST_F(FreeCrate, KeepsItsVideoRollUntilClaimedAndPassesOnTheOutcome) {
    start_open_shop();
    auto& chance = *Ostrik::ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_CHANCE;
    Testing::override_variable(chance, 1);
    EXPECT_TRUE(shop().FreeCrate()->IsVideoBonusEnabled());
    // The roll made at chance 1 must survive the drop to 0. The purchase uses it up, and the next
    // roll then sees the new chance.
    Testing::override_variable(chance, 0);
    EXPECT_TRUE(shop().FreeCrate()->IsVideoBonusEnabled());

    const auto reward = ProductManager::purchase(shop().FreeCrate(), "", "", {IncentRewardStatus::Succeeded});
    EXPECT_TRUE(dynamic_cast<RewardCrate&>(Engine::deref(reward)).AppliedVideoBonus());
    EXPECT_FALSE(shop().FreeCrate()->IsVideoBonusEnabled());
}

}  // namespace
