/*
 * Follows packs through their life: coming on offer by rank, weekly window or festival business,
 * running out, being bought, and surviving a restart. The tests look at a pack from two sides, as
 * a product fetched by name, which exists whether or not it is offered, and as an entry in the
 * shop's list of active packs. Time and rank are moved through the fixture, and the shop reacts by
 * activating or replacing packs.
 */
#include "game/shop/packs/product_pack.h"

#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "support/shop_fixture.h"

namespace {

using namespace Trel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Packs : public Testing::ShopFixture {
protected:
    static std::shared_ptr<ProductPack> pack(std::string_view name) {
        // The cast gives null if the name belongs to no pack, so a wrong name fails at its first
        // use.
        return std::dynamic_pointer_cast<ProductPack>(
            ProductManager::get_product(fmt::format("ProductPack[{}]", name)));
    }

    static std::vector<std::string> on_offer() {
        std::vector<std::string> names;
        for (const auto& active : shop().ProductsPacks()) names.push_back(active->InstanceID());
        return names;
    }
};

TEST_F(Packs, TheStarterPackComesOnceAndSellsOnceEvenAsALastChance) {
    start_open_shop();
    const auto starter = pack("starter");
    EXPECT_EQ(starter->OfferCurrencies().size(), 1);
    wait(2 * HOUR - 1);
    EXPECT_FALSE(starter->IsLastChance());
    wait(1);
    EXPECT_TRUE(starter->IsLastChance());

    give("CurrencyPremium", 100);
    // The pack must already be off offer when listeners hear of the sale, or they would still show
    // it.
    ProductBase::on_product_purchased_event.subscribe([&](const auto&...) { EXPECT_FALSE(starter->IsActive()); });
    EXPECT_TRUE(ProductManager::purchase(starter));
    EXPECT_FALSE(ProductManager::purchase(starter));
    EXPECT_EQ(amount("CurrencyPremium"), 75);
    EXPECT_EQ(amount("CurrencyAdvisor"), 2 * STEEL_CRATE_HOLDS);
    EXPECT_TRUE(starter->OfferAdvisors().at(0)->Advisor()->IsUnlocked());

    // A further rank must not bring the sold pack back.
    rise_to(5);
    EXPECT_THAT(on_offer(), IsEmpty());
}

TEST_F(Packs, RankPacksComeAtTheirRanksAndReplaceEachOther) {
    start_open_shop();
    const std::map<int, std::string> expected = {{10, "rank_a"}, {13, "rank_b"}, {16, "rank_a"}, {20, "rank_b"}};
    for (int rank = 5; rank <= 21; ++rank) {
        rise_to(rank);
        // Below rank 10, upper_bound would return the first entry, which has nothing before it, so
        // these ranks must be left out of the lookup.
        if (rank < 10) {
            EXPECT_THAT(on_offer(), ElementsAre("starter")) << rank;
            continue;
        }
        // Finds the latest pack rank not above the current one: for rank 15, upper_bound gives 16
        // and the step back gives 13, so rank_b is on offer and keeps 13 as its activation rank.
        const auto& [since, name] = *std::prev(expected.upper_bound(rank));
        EXPECT_THAT(on_offer(), ElementsAre("starter", name)) << rank;
        EXPECT_EQ(pack(name)->ActivationRank(), since);
    }
    // The name carries the rank of activation, 20, although the player has reached 21.
    EXPECT_EQ(pack("rank_b")->OfferDisplayName(), "Rank 20 Special");
}

TEST_F(Packs, ACyclePackRunsUntilItsWeeklyWindowCloses) {
    start_open_shop();
    const auto cycle = pack("cycle");
    wait(10 * HOUR);
    EXPECT_FALSE(cycle->CanActivate()) << "Below its rank";
    rise_to(18);
    // Together with the 10 hours above this makes 168, a full week, so the hours below count from
    // the start of a Tuesday again.
    wait(158 * HOUR);

    double now = 0;
    // Hours since the start of a Tuesday, and the hours that the offer then runs.
    for (const auto [hour, runs] :
         {std::pair{9.5, 0.}, {10, 48}, {10.25, 47.75}, {57, 1}, {58, 0}, {177, 0}, {179, 47}}) {
        // The hours are absolute, so only the difference from the previous row is waited.
        wait((hour - std::exchange(now, hour)) * HOUR);
        // Ends the offer of the previous row, so that each hour tests a fresh activation.
        shop().reset_world();
        shop().trigger_cycle_pack();
        EXPECT_EQ(cycle->IsActive(), runs > 0) << hour;
        EXPECT_EQ(cycle->Cooldown().SecondsRemaining(), runs * HOUR) << hour;
    }

    EXPECT_EQ(cycle->Price().IncentType(), IncentType::VideoPack);
    EXPECT_TRUE(ProductManager::purchase(cycle));
    shop().trigger_cycle_pack();
    EXPECT_FALSE(cycle->IsActive()) << "Never twice in a row";
}

TEST_F(Packs, AnOfferOutlastsARestartAndItsTimeRunsOn) {
    // The child process saves and ends, so the shop started below knows only what was saved.
    ASSERT_TRUE(Testing::run_in_child([this] {
        start_open_shop();
        rise_to(10);
        save();
    }));
    Engine::Clock::away(3 * HOUR);
    start_shop();
    EXPECT_THAT(on_offer(), ElementsAre("starter", "rank_a"));
    EXPECT_TRUE(pack("starter")->IsLastChance());
    // Three hours away plus the two remaining show that a rank pack runs for 5 hours, counted on
    // while the game is closed.
    EXPECT_EQ(pack("rank_a")->Cooldown().SecondsRemaining(), 2 * HOUR);
}

TEST_F(Packs, AFestivalPackWaitsForTheBusinessOfItsAdvisor) {
    start_shop();
    enter_festival();
    build(BusinessSlotID::BusinessSlotF08_00_00);
    // Both ranks pass without an offer, because the business of the pack's advisor is not built.
    // Building it brings the pack of rank 3 although the player is at rank 4.
    rise_to(3);
    rise_to(4);
    EXPECT_THAT(on_offer(), IsEmpty());

    const auto& second = build(BusinessSlotID::BusinessSlotF08_00_01);
    ASSERT_THAT(on_offer(), ElementsAre("vorskzuvo.pack.3.F08.00"));
    EXPECT_EQ(shop().ProductsPacks()[0]->ActivationRank(), 3);
    EXPECT_EQ(shop().ProductsPacks()[0]->OfferAdvisors().at(0)->Advisor(), second.BusinessAdvisor());

    rise_to(6);
    EXPECT_THAT(on_offer(), ElementsAre("vorskzuvo.pack.4.F08.00"));
    shop().reset_world();
    EXPECT_EQ(shop().ProductsPacks().at(0)->NumActivations(), 1) << "Forgotten, and offered afresh for the rank";

    // Gives the highest pack rank not above the given rank, so 6 falls back to 4, and -1 where
    // there is none, as for rank 3.
    for (const auto [rank, pack_rank] : {std::pair{3, -1}, {4, 4}, {6, 4}, {40, 30}}) {
        EXPECT_EQ(ProductPack::get_previous_festival_pack_rank(WorldType::F06, rank), pack_rank);
    }
}

TEST_F(Packs, CanBeGivenAsARewardWithoutAnOffer) {
    start_shop();
    const auto reward = RewardableProviderManager::parse_reward("ProductPack[rank_b], C:3", "CustomerSupport");
    Engine::deref(reward).claim_reward("CustomerSupport");
    EXPECT_EQ(amount("CurrencyAdvisor"), 18);
    // A pack given as a reward does not count as a purchase.
    EXPECT_EQ(pack("rank_b")->NumPurchases(), 0);
}

}  // namespace
