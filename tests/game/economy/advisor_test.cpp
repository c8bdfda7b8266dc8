/*
 * Checks how cards turn into advisor levels and how those levels strengthen businesses. A first
 * card unlocks an advisor, further cards and currency pay for upgrades, and the perk value at each
 * level feeds the output, cost, speed and crit chance of the slots it covers. Fixture helpers hand
 * out cards and currency, build slots and add ranks, so the order of those steps is what most
 * tests are about. It matters because state, weight and the count of new advisors depend on the
 * rank, world and lineage reached when they are read.
 */
#include "game/economy/advisors/advisor_sorting.h"
#include "game/economy/advisors/perk_enums.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/spine/saving/save_system.h"
#include "support/cards_fixture.h"

namespace Trel {
namespace {

using Advisors = Testing::CardsFixture;
using State = AdvisorProgressState;
using enum BusinessSlotID;

TEST_F(Advisors, LevelsFromTheFirstCardToTheTop) {
    auto& penny = advisor(60);
    EXPECT_EQ(penny.get_advisor_progress_state(), State::Locked);
    EXPECT_EQ(penny.Perk().PowerUserValue(), 0);
    EXPECT_EQ(penny.PerkNextLevel().PowerUserValue(), 2);

    give_cards(60);
    EXPECT_EQ(SaveSystem::get_int("Advisor060::Level"), 1);
    EXPECT_TRUE(penny.IsNew());
    // With neither enough cards nor currency, the shortage of cards is the one reported; currency
    // is named only once the cards suffice.
    EXPECT_EQ(penny.get_advisor_progress_state(), State::UpgradeBlockedByDuplicates);
    // Fifteen cards in all are enough for every upgrade to the top, so from here only currency
    // holds the advisor back.
    give_cards(60, 14);
    EXPECT_EQ(penny.get_advisor_progress_state(), State::UpgradeBlockedByCurrencyAdvisor);
    EXPECT_FALSE(penny.upgrade("Tap"));

    std::vector<double> costs;
    Advisor::on_advisor_upgrade_event.subscribe(
        [&](const auto& info) { costs.push_back(info.CostCurrencyAdvisor.Amount()); });
    give("CurrencyAdvisor", 1000);
    // The loop ends when upgrade() refuses at the top level. Three upgrades take it from level 1
    // to 4 and cost 10 + 20 + 40 = 70, which leaves 930 of the 1000.
    while (penny.upgrade("Tap")) {
    }
    EXPECT_EQ(costs, (std::vector<double>{10, 20, 40}));
    EXPECT_EQ(penny.get_advisor_progress_state(), State::Maxed);
    EXPECT_EQ(cards(60), 1);
    EXPECT_EQ(amount("CurrencyAdvisor"), 930);
    EXPECT_EQ(penny.Perk().PowerUserValue(), 8) << "past the table's end";
    EXPECT_FALSE(penny.IsNew());
    EXPECT_TRUE(m_log.Errors().empty());
}

// Building the slot already brings its advisor to level 1, so one more card makes two. That card
// raises the level to 2 by itself and spends neither cards nor currency: both cards and all 100
// remain.
TEST_F(Advisors, ASecondCardAutomatesABusinessWhateverTheThreshold) {
    auto& shop = build(BusinessSlot00_00);
    EXPECT_FALSE(shop.IsMaturationAutomated());
    give("CurrencyAdvisor", 100);

    const auto& manager = give_cards(0);
    EXPECT_EQ(manager.Level(), 2);
    EXPECT_TRUE(manager.IsNewAutoUpgraded() && manager.IsNew());
    EXPECT_TRUE(shop.IsMaturationAutomated());
    EXPECT_EQ(cards(0), 2);
    EXPECT_EQ(amount("CurrencyAdvisor"), 100);
    // The automatic step happens once. Fifty more cards leave the level at 2, and going further
    // takes an explicit upgrade.
    EXPECT_EQ(give_cards(0, 50).Level(), 2);
}

TEST_F(Advisors, RankBlocksDrawsButNotUpgrades) {
    EXPECT_EQ(advisor(69).get_advisor_progress_state(), State::LockedRankBlocked);
    EXPECT_EQ(advisor(68).get_advisor_progress_state(), State::LockedEventBlocked);
    EXPECT_EQ(give_cards(69).get_advisor_progress_state(), State::LockedRankBlocked);
    // Before the rank is reached, upgrade() asks for cards only. The same holding after the ranks
    // are added, further down, is stopped by the currency instead.
    EXPECT_TRUE(give_cards(69, 5).upgrade("Tap")) << "without the currency";
    EXPECT_TRUE(advisor(69).CanUpgrade());
    CurrencyManager::remove_amount(advisor(69).AdvisorDuplicatesCurrencyType(), 1, "Test");
    EXPECT_EQ(advisor(69).get_advisor_progress_state(), State::UpgradeBlockedByDuplicates) << "3 of 4, past level 1";
    // Brings the cards back to 4 of 4, so that the next state can only be about currency.
    give_cards(69);

    ranks().add_ranks(2, nullptr);
    EXPECT_EQ(advisor(69).get_advisor_progress_state(), State::UpgradeBlockedByCurrencyAdvisor);
}

TEST_F(Advisors, WeighByMissingLevelsOnceTheyCanDrop) {
    // Weight() returns what cache_weight() last stored, so the weight has to be cached again after
    // every change of level, rank or lineage.
    const auto weight = [](int number, std::string_view source = {}) {
        advisor(number).cache_weight(source);
        return advisor(number).Weight();
    };
    // The weight is 10000 for each level still to gain plus 1000. At level 0 of 4 that is 4 *
    // 10000 + 1000 = 41000, and at the top only the 1000 is left.
    EXPECT_EQ(weight(60), 41000);
    advisor(60).debug_set_max_level();
    EXPECT_EQ(weight(60), 1000);
    advisor(60).debug_set_level(99);
    EXPECT_EQ(advisor(60).Level(), 5) << "one past the top at most";
    // A level past the top counts as a negative number of missing levels, so the weight drops to
    // -9000.
    EXPECT_EQ(weight(60), (4 - 5) * 10000 + 1000);

    EXPECT_EQ(weight(0), 0);
    build(BusinessSlot00_00);
    // Building the slot unlocks its advisor at level 1, which leaves three levels to gain. Before
    // that the advisor weighs nothing and cannot be drawn.
    EXPECT_EQ(weight(0), 31000);
    EXPECT_EQ(weight(68), 0);
    // The source of the draw matters: this advisor weighs nothing in a plain draw but its full
    // weight when the reward asks for it.
    EXPECT_EQ(weight(68, "RewardAdvisorRarity"), 41000);

    ranks().add_ranks(2, nullptr);
    // Rank alone is not enough; the weight stays 0 until the lineage has been reached as well.
    EXPECT_EQ(weight(69), 0);
    LineageManager::set_highest_ever_unlocked_lineage(WorldType::Main, LineageType::Lineage01);
    EXPECT_EQ(weight(69), 41000);
}

TEST_F(Advisors, PerksFoldIntoTheSlotsOfTheirScope) {
    ranks().add_ranks(1, nullptr);
    const auto &first = build(BusinessSlot00_00), &second = build(BusinessSlot00_01), &other = build(BusinessSlot01_00);
    for (const int number : {60, 61, 62, 63, 68}) give_cards(number);

    // The factor of 2 reaches only the first lineage, while the factor of 3 reaches both: 3 * 2 *
    // 3 = 18 here, and 10 * 3 = 30 for the slot of the other lineage.
    EXPECT_DOUBLE_EQ(first.ProductionAmount(), 3 * 2 * 3);
    EXPECT_DOUBLE_EQ(other.ProductionAmount(), 10 * 3);
    EXPECT_DOUBLE_EQ(first.CritChance(), 0.15);
    EXPECT_DOUBLE_EQ(second.CritChance(), 0.05);
    EXPECT_DOUBLE_EQ(second.PurchaseCostCurrencyLineage().Amount(), 50);
    // get_value() speaks in percent, and the slot turns 15 into the chance of 0.15 checked above.
    EXPECT_DOUBLE_EQ(advisors().get_value(PerkType::BusinessCritChance, BusinessSlot00_00, true), 15);

    // This advisor belongs to the first slot alone, so the second slot keeps its 4 seconds.
    advisor(0).set_level(3);
    EXPECT_DOUBLE_EQ(first.ProductionDuration(), 1);
    EXPECT_DOUBLE_EQ(second.ProductionDuration(), 4);
    EXPECT_FALSE(PerkEnums::is_relevant(WorldType::F08, "Main", "BusinessSlotF08_00_00"));
}

TEST_F(Advisors, WipingCardsNeitherUnlocksNorUpgrades) {
    build(BusinessSlot00_00);
    give_cards(60, 3).debug_set_level(0);
    EXPECT_EQ(advisor(60).Level(), 0);
    EXPECT_EQ(cards(60), 0);

    int upgrades = 0;
    // Subscribed after the level was set to 0, so the counter sees only what reset_world() raises.
    Advisor::on_advisor_upgrade_event.subscribe([&](const auto&) { ++upgrades; });
    advisors().reset_world();
    EXPECT_EQ(upgrades, 0);
    EXPECT_EQ(cards(0), 0);
    EXPECT_TRUE(AdvisorManager::get_advisors_owned().empty());
    // The reset also breaks the tie between the advisor and the slot that was built.
    EXPECT_EQ(advisor(0).BusinessSlotID(), BusinessSlotID::Invalid);
}

// A new card is not counted while the feature is locked. The gate needs one added rank and a
// progress of 1 within it, but applies to the main world only: in F08 the feature is open at once.
TEST_F(Advisors, UnlockAtTheirGateInTheMainWorldOnly) {
    give_cards(60);
    ranks().add_ranks(1, nullptr);
    EXPECT_EQ(advisors().NumNewAdvisors(), 0);
    WorldManager::set_current_world(WorldType::F08);
    EXPECT_TRUE(AdvisorManager::IsUnlocked());
    WorldManager::set_current_world(WorldType::Main);
    EXPECT_FALSE(AdvisorManager::IsUnlocked());

    ranks().set_rank_progress(1);
    EXPECT_EQ(advisors().NumNewAdvisors(), 1);
}

TEST_F(Advisors, SortAndPick) {
    // Ten currency and two cards pay for exactly the first upgrade, which makes advisor 60 the
    // only one in the list that can be upgraded, and so the best value.
    give("CurrencyAdvisor", 10);
    give_cards(60, 2);
    const auto sorted = [](AdvisorSortType sort_type) {
        // The null entry starts at the front and must end last under every sort type. Dropping the
        // seven letters of "Advisor" leaves just the number to compare.
        std::vector<Advisor*> list{nullptr, &advisor(69), &advisor(66), &advisor(100), &advisor(63), &advisor(60)};
        AdvisorSorting::sort(list, sort_type);
        std::string text;
        for (const auto* entry : list) text += entry ? entry->AdvisorID().substr(7) + " " : "-";
        return text;
    };
    EXPECT_EQ(sorted(AdvisorSortType::BestValue), "060 066 063 069 100 -");
    EXPECT_EQ(sorted(AdvisorSortType::Industry), "066 060 063 100 069 -");
    EXPECT_EQ(sorted(AdvisorSortType::Rarity), "100 060 069 063 066 -");
    EXPECT_EQ(AdvisorManager::get_advisor_lucky_event_best_value(false), &advisor(60));

    std::vector<std::string> excluded;
    for (const auto* entry : advisors().Advisors()) excluded.push_back(entry->AdvisorID());
    EXPECT_EQ(advisors().get_random_advisor(excluded), nullptr);
    // With a single advisor no longer excluded, the random draw has only one possible result.
    std::erase(excluded, "Advisor063");
    EXPECT_EQ(advisors().get_random_advisor(excluded), &advisor(63));
}

TEST_F(Advisors, APlaceholderIsABlankCard) {
    // Built from a slot alone, with no row of data behind it, so it must answer every question
    // without a portrait or a place in the draws.
    const Advisor blank(BusinessSlot01_01);
    EXPECT_EQ(blank.get_advisor_progress_state(), State::Locked);
    EXPECT_FALSE(blank.IsAvailableForGacha());
    EXPECT_TRUE(blank.ResourceIDPortrait().IsNull());
    EXPECT_EQ(advisor(60).ResourceIDPortrait().Address(), "Assets/Art/Textures/Advisors/T_Advisor060.png");
}

TEST_F(Advisors, PerksDescribeThemselves) {
    EXPECT_EQ(Perk::get_value_description(&give_cards(60).Perk()), "×2 output");
    EXPECT_EQ(give_cards(62).Perk().PowerDisplayValue(), "10%");
    EXPECT_EQ(Perk::get_description(advisor(60), false),
              "Multiplies the output of every business in the region of Hearthdale, in each of its towns.");
    EXPECT_EQ(Perk::get_description(advisor(67), false),
              "Any Steel Crate or Gold Crate may hide 2 h of your output of teapots.");
    // The same two targets are joined by "or" inside the sentence above and by "and" when named on
    // their own.
    EXPECT_EQ(Perk::get_display_name(WorldType::Main, advisor(67).PerkTargetTypes()), "Steel Crate and Gold Crate");
    EXPECT_EQ(Perk::get_perk_type_sprite_name(WorldType::Main, PerkType::CrateCardsBonus, {"Crate03"}), "IconCrate03");
    EXPECT_EQ(Perk::get_perk_target_sprite_name(WorldType::Main, PerkType::TradePower, {"Main"}), "IconGlobal");
    EXPECT_TRUE(m_log.Errors().empty());
}

}  // namespace
}  // namespace Trel
