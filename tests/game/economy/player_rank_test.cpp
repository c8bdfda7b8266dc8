/*
 * Follows the player's rank through prestige, gifted ranks, the last rank and festivals, and then
 * what depends on it: quest gates, lineage unlocks and the choice of maps. A prestige in Main
 * resets balances, slots and trades, so tests give money after a rank change when they need it
 * afterwards, or before it to see it wiped. Each rank passed pays one crate, and the premium
 * balance serves as a count of those crates.
 */
#include <gmock/gmock.h>

#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/lineages/lineage_map_manager.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/rewardable_provider_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/spine/time/time_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using LineageType::Lineage00, LineageType::Lineage01, LineageType::LineageF03_01;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto MAIN = WorldType::Main;
// What the crate of one rank adds to the premium balance. Going from rank 1 to 10 passes nine
// ranks and so gives 63.
constexpr double PREMIUM_PER_RANK = 7;

using PlayerRank = Testing::EconomyFixture;

TEST_F(PlayerRank, APrestigeStartsTheMapOverWithTheSameBusinesses) {
    ranks().add_ranks(1);
    auto& first = automate(build(BusinessSlot00_00, 100));
    auto& second = automate(build(BusinessSlot00_01, 10));
    give("CurrencySoft", 1e30);
    auto* trade = TradeManager::WorldSpecificMain()->get_trade(Lineage00);
    trade->set_level(2);
    play(0.25);

    ranks().set_rank_progress(2);
    // The requirement at rank 2 is 3, so a progress of 2 is refused and changes nothing. Reaching
    // 3 also records the moment at which the rank-up became available.
    EXPECT_FALSE(ranks().prestige());
    ranks().set_rank_progress(3);
    EXPECT_EQ(ranks().RankUpAvailableTime(), TimeManager::CurrentTime());
    EXPECT_EQ(ranks().prestige().value().size(), 2u);

    EXPECT_THAT((std::array{ranks().Rank(), ranks().RankProgress(), ranks().PrestigeRequirement()}),
                ElementsAre(3, 0, 4));
    // The 1e30 is gone and the start amount is back.
    EXPECT_EQ(amount("CurrencySoft"), 500);
    EXPECT_EQ(amount("CurrencyLineage00"), 10);
    EXPECT_EQ(amount("CurrencyAdvisor"), 3 + 4 + 3);
    EXPECT_EQ(amount("CurrencyPremium"), 2 * PREMIUM_PER_RANK);
    EXPECT_EQ(trade->Level(), 0);
    // The slot is locked by the reset, so tapping does nothing.
    EXPECT_FALSE(second.manual_tap());

    play(10);
    EXPECT_EQ(first.Level(), 1);
    EXPECT_TRUE(second.IsLocked());
    // The level is the balance of this currency: 1 + 24 makes 25, which opens the second slot on
    // the next update.
    give(first.CurrencyTypePoweredBy(), 24);
    play(0.125);
    EXPECT_FALSE(second.IsLocked());
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(PlayerRank, ARankRewardRisesOnceAndGrantsEachCrateOnce) {
    std::vector<std::pair<int, int>> changes;
    PlayerRankManager::on_player_rank_changed_event.subscribe(
        [&](WorldType, int previous, int rank, const RewardList&) { changes.emplace_back(previous, rank); });
    for (const auto* text : {"Rank, L:4", "Rank, L:2", "Rank", "Rank, L:2000000000"})
        RewardableProviderManager::parse_reward(text, "Gift")->claim_reward("Gift");
    // Only two of the four gifts change the rank. "L:2" and the one without a level do not lower
    // rank 4, and the huge level stops at 10, the last rank.
    EXPECT_THAT(changes, ElementsAre(std::pair(1, 4), std::pair(4, 10)));
    // Two rises, but nine ranks passed, so the crates are counted per rank and not per event.
    EXPECT_EQ(amount("CurrencyPremium"), 9 * PREMIUM_PER_RANK);
}

TEST_F(PlayerRank, AGiftedRankOpensItsCratesAfterThePrestigeReset) {
    // What a crate pays in lineage currency must not be wiped by the reset that the gift starts.
    std::vector<std::string> steps;
    // The reset is recognised by its source on the lineage currency. The balance given below makes
    // sure that there is something for it to remove.
    Currency::on_currency_change_event.subscribe([&](Currency& currency, double, std::string_view source) {
        if (currency.CurrencyType() == CurrencyType("CurrencyLineage00") && source == "Prestige")
            steps.push_back("reset");
    });
    RewardBase::on_reward_claimed_event.subscribe([&](const RewardPtr& reward, std::string_view source, const auto&) {
        if (reward->RewardType() == RewardType::Crate) steps.push_back(fmt::format("crate {}", source));
    });
    give("CurrencyLineage00", 5);
    const auto gift = RewardableProviderManager::parse_reward("Rank, L:4", "Gift");
    gift->claim_reward("Gift");

    // One crate each for ranks 2, 3 and 4, all claimed under the gift's own source and after the
    // single reset.
    EXPECT_THAT(steps, ElementsAre("reset", "crate Gift", "crate Gift", "crate Gift"));
    ASSERT_EQ(gift->SubRewards().size(), 1u) << "the crate of the last rank passed";
    EXPECT_TRUE(gift->SubRewards().front()->IsClaimed());
    EXPECT_EQ(ranks().Rank(), 4);
    EXPECT_EQ(amount("CurrencyPremium"), 3 * PREMIUM_PER_RANK);
}

TEST_F(PlayerRank, TheLastRankIsCompletedOnceAndGivesNoCrate) {
    ranks().add_ranks(9);
    ranks().set_rank_progress(6);
    // Any balance other than the start amount will do; it shows that completing the last rank
    // still performs the reset.
    give("CurrencySoft", 1);
    EXPECT_TRUE(ranks().prestige());
    // The first prestige marked rank 10 as completed without raising it, so the second finds
    // nothing left to do. The premium balance shows that no tenth crate came.
    EXPECT_FALSE(ranks().prestige());
    EXPECT_EQ(ranks().Rank(), 10);
    EXPECT_TRUE(ranks().has_completed_rank(10));
    EXPECT_FALSE(ranks().has_completed_rank(11));
    EXPECT_EQ(amount("CurrencySoft"), 500);
    EXPECT_EQ(amount("CurrencyPremium"), 9 * PREMIUM_PER_RANK);
}

TEST_F(PlayerRank, AFestivalRisesWithoutAReset) {
    setup_world(WorldType::F08);
    auto& festival = *PlayerRankManager::get_world_specific(WorldType::F08);
    const auto& first = build(BusinessSlotF08_00_00, 5);
    festival.set_rank_progress(2);
    EXPECT_TRUE(festival.prestige());
    EXPECT_EQ(festival.FestivalRankComplete(), 1);
    // The requirements are added up over the ranks, so four ranks need 13 quests in all.
    EXPECT_EQ(festival.get_quests_requirement_festival(4), 2 + 3 + 4 + 4);
    EXPECT_EQ(first.Level(), 5);
    // Each world has its own rank manager, and the festival's rise leaves Main's alone.
    EXPECT_EQ(ranks().Rank(), 1);
    EXPECT_EQ(ranks().RankUpAvailableTime(), 0);
}

TEST_F(PlayerRank, GatesCompareRankThenQuests) {
    const QuestRequirement gate(2, 5);
    // The rank decides first, and the quests matter only when it is equal: rank 1 with 9 quests
    // stays closed, while rank 3 with none is open.
    for (const auto [rank, progress, is_open] : {std::tuple(1, 9, false), {2, 4, false}, {2, 5, true}, {3, 0, true}}) {
        ranks().set_rank_internal(rank);
        ranks().set_rank_progress(progress);
        EXPECT_EQ(gate.is_above(MAIN), is_open);
        EXPECT_EQ(gate.is_below(MAIN), !is_open);
    }
    // In a world that has not been set up, both answers are false, so one must not be taken as the
    // opposite of the other.
    EXPECT_FALSE(gate.is_above(WorldType::F01) || gate.is_below(WorldType::F01));

    auto& variable = *Ostrik::ABVariables::PROFIT_BOOST_MAIN_UNLOCK_QUEST;
    // A gate is made from two numbers. Three are not cut down to two: the gate falls back to 0, 0
    // and an error is logged.
    Testing::override_variable(variable, {1, 2, 3});
    EXPECT_EQ(QuestRequirement(variable), QuestRequirement(0, 0));
    EXPECT_THAT(m_log.Errors(), ElementsAre(testing::HasSubstr("has wrong number of entries")));
}

using Lineages = Testing::EconomyFixture;

TEST_F(Lineages, TheFirstUnlockIsPaidAndLaterOnesComeByThemselves) {
    give("CurrencyLineage00", 1000);
    EXPECT_TRUE(LineageManager::is_lineage_ready(MAIN, Lineage01));
    // Having the price is not enough at rank 1. The rank-up below then wipes the balance, which is
    // why the 1000 is given twice.
    EXPECT_FALSE(LineageManager::can_unlock(MAIN, Lineage01));

    ranks().add_ranks(1);
    EXPECT_FALSE(LineageManager::unlock_lineage(MAIN, Lineage01));
    give("CurrencyLineage00", 1000);
    EXPECT_FALSE(LineageManager::is_unlocked(MAIN, Lineage01));
    EXPECT_TRUE(LineageManager::unlock_lineage(MAIN, Lineage01));
    // The start amount of 10 plus 1000, less the price of 1000.
    EXPECT_EQ(amount("CurrencyLineage00"), 10);

    // While its first slot is locked, the grant is kept filled.
    CurrencyManager::remove_all("CurrencyLineage01", "Test");
    play(1);
    EXPECT_EQ(amount("CurrencyLineage01"), 20);

    ranks().add_ranks(1);
    EXPECT_FALSE(LineageManager::is_unlocked(MAIN, Lineage01));
    give("CurrencyLineage00", 990);
    EXPECT_TRUE(LineageManager::is_unlocked(MAIN, Lineage01));
    // From the second time on the unlock costs nothing: 10 + 990 just reaches 1000, and all of it
    // stays.
    EXPECT_EQ(amount("CurrencyLineage00"), 1000);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

TEST_F(Lineages, CitiesComeRoundWithTheRanks) {
    for (const auto* name : {"Town", "Port", "Plain"}) put_data(name, "<VIPSettings/>");
    put_data("Maps", R"(<LineageMapManager m_fallback_map="Plain.asset"><m_lineages>
        <Lineage m_lineage_type="Lineage00"><m_maps>
          <Map m_bundle_label="main" m_resource_id="Town.asset"/>
          <Map m_bundle_label="port" m_resource_id="Port.asset" m_download_quest="2,1"/>
          <Map m_resource_id="Port.asset"/>
        </m_maps></Lineage></m_lineages></LineageMapManager>)");
    const auto maps = LineageMapManager::load_resource("Maps");
    maps->setup();
    const auto map = [](LineageType lineage, int rank) {
        return LineageManager::get_map_resource_id(LineageEnums::get_world(lineage), lineage, rank).FilePath();
    };
    EXPECT_THAT(
        (std::array{map(Lineage00, 0), map(Lineage00, 1), map(Lineage00, 3), map(Lineage00, 4), map(Lineage01, 1)}),
        ElementsAre("", "Town", "Plain", "Town", "Plain"));
    // A festival lineage without rows gets a path built from its world and name, not the fallback.
    EXPECT_EQ(map(LineageF03_01, 1), "Assets/DLC/Festivals/F03/Art/Maps/WorldObjects/WorldObjectMapF03_01");

    EXPECT_FALSE(maps->is_ready_to_download("port"));
    ranks().set_rank_internal(3);
    // The download quest "2,1" means rank 2 and one quest, and rank 3 is past it whatever the
    // progress.
    EXPECT_TRUE(maps->is_ready_to_download("port"));
}

}  // namespace
}  // namespace Trel
