/*
 * Checks what a slot costs, when it is offered and what it gives back. Buying takes lineage
 * currency, soft currency and units of the slot below in one step; units also open the next slot
 * and reach milestones. Offers and top-ups are worked out on ticks, so tests call play() before
 * reading them. The last tests load deliberately poor data and require that the check names each
 * fault and that play goes on regardless.
 */
#include <gmock/gmock.h>

#include "game/economy/advisors/advisor.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/production_check.h"
#include "game/economy/rewards/reward_advisor.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using BusinessPurchases = Testing::EconomyFixture;

// One purchase costs 100 lineage currency, 1 soft currency and 5 units of the first slot.
TEST_F(BusinessPurchases, APurchaseTakesAllThreePricesOrNothing) {
    auto& first = build(BusinessSlot00_00, 14);
    auto& second = build(BusinessSlot00_01);
    give("CurrencyLineage00", 450);
    BusinessSlot::UpgradeInfo bought;
    BusinessSlot::on_business_upgraded_event.subscribe([&](const BusinessSlot::UpgradeInfo& info) { bought = info; });

    // The 14 units pay for two purchases, fewer than the 450 lineage currency would. With 100
    // units added in the preview, the currency becomes the limit at four, still under the cap of
    // 9.
    EXPECT_EQ(second.get_num_purchases_available(), 2);
    EXPECT_EQ(second.get_num_purchases_available({{first.CurrencyTypePoweredBy(), 100}}, 9), 4);
    // Three would need 15 of the 14 units. Zero and negative counts are refused as well, and none
    // of the attempts may touch a balance.
    for (const double refused : {3.0, 0.0, -1.0}) EXPECT_FALSE(second.purchase(refused));
    const auto balances = [&] {
        return std::vector{amount("CurrencyLineage00"), amount("CurrencySoft"), first.Level(), second.Level()};
    };
    EXPECT_THAT(balances(), ElementsAre(450, 5, 14, 1));

    EXPECT_TRUE(second.purchase(2));
    EXPECT_THAT(balances(), ElementsAre(250, 3, 4, 3));
    EXPECT_EQ(bought.Slot, &second);
    EXPECT_EQ(bought.CostBusiness, 10);
    // Units spent on the purchase no longer produce, so the first slot falls from 14 * 3 to 4 * 3.
    EXPECT_EQ(first.MaturationAmount(), 4 * 3);
}

TEST_F(BusinessPurchases, APreviewCanStopWhereTheNextSlotUnlocks) {
    auto& first = build(BusinessSlot00_00, 20);
    give("CurrencyLineage00", 100);
    give("CurrencySoft", 100);
    // The 100 held pays for ten units at 10 each. The next slot unlocks at level 25, so stopping
    // there allows only five from level 20, for 50.
    EXPECT_EQ(first.get_upgrade_info(99, false).UpgradeAmount, 10);
    EXPECT_EQ(first.get_upgrade_info(99, true).CostLineage, 50);
    // At the level that unlocks the next slot, and past it, the stop holds until that slot is open.
    for (const double levels : {5, 40}) {
        give(first.CurrencyTypePoweredBy(), levels);
        EXPECT_EQ(first.get_upgrade_info(99, true).UpgradeAmount, 0) << first.Level();
        EXPECT_EQ(first.get_upgrade_info(99, false).UpgradeAmount, 10);
    }
}

TEST_F(BusinessPurchases, ASlotIsOfferedOnceWhenItsRequirementAndRankAreMet) {
    std::vector<BusinessSlotID> offered;
    BusinessManager::on_business_unlock_available_event.subscribe(
        [&](BusinessSlot& slot) { offered.push_back(slot.SlotID()); });
    auto& first = build(BusinessSlot00_00, 24);
    // The levels at the three ticks are 24, 25 and 26: no offer, then one, and no second offer for
    // the same slot.
    for (int level = 0; level < 3; ++level) {
        play(1);
        EXPECT_EQ(offered.size(), level == 0 ? 0u : 1u);
        give(first.CurrencyTypePoweredBy(), 1);
    }

    auto& second = slot(BusinessSlot00_01);
    // Calling unlock() directly takes no payment, so the first slot keeps its 27 units. It also
    // gives the card of the chosen business, which puts its advisor at level 1.
    const auto card = second.unlock(BusinessID::Business00_07, 0);
    EXPECT_EQ(card->Advisor()->Level(), 1);
    EXPECT_EQ(second.Level(), 1);
    EXPECT_EQ(first.Level(), 27);
    EXPECT_EQ(businesses().get_unlockable_business(LineageType::Lineage00), nullptr);
    EXPECT_EQ(businesses().get_slot(BusinessID::Business00_07), &second);

    // Ample units of the second slot are not enough to have the third one offered.
    give(second.CurrencyTypePoweredBy(), 100);
    play(1);
    EXPECT_THAT(offered, ElementsAre(BusinessSlot00_01));
    auto& third = slot(BusinessSlot00_02);
    third.unlock(BusinessID::Business00_08, 0);
    // An unlock ahead of its time is remembered by HasEverUnlocked(), yet the slot still reports
    // itself as locked.
    EXPECT_TRUE(third.IsLocked());
    EXPECT_TRUE(third.HasEverUnlocked());
}

/// Every tick gives the price of an open lineage's first slot while that slot is locked and the price is not held, for
/// each lineage after the first up to the first one still locked; the price is added whole.
TEST_F(BusinessPurchases, AnOpenLineageIsGivenThePriceOfItsFirstSlot) {
    // Both conditions for a top-up must hold here, or the unchanged balance of the first lineage
    // would prove nothing.
    ASSERT_TRUE(slot(BusinessSlot00_00).IsLocked());
    const double first_lineage = amount("CurrencyLineage00");
    ASSERT_LT(first_lineage, slot(BusinessSlot00_00).UnlockCost().Amount());
    play(1);
    EXPECT_EQ(amount("CurrencyLineage00"), first_lineage) << "never the first lineage";
    EXPECT_EQ(amount("CurrencyLineage01"), 0) << "a lineage still locked";

    LineageManager::set_highest_unlocked_lineage(WorldType::Main, LineageType::Lineage01);
    give("CurrencyLineage01", 5);
    play(1);
    EXPECT_EQ(amount("CurrencyLineage01"), 5 + 20) << "5 is short of the price of 20";
    play(1);
    // The 25 now held covers the price of 20, so the second tick adds nothing.
    EXPECT_EQ(amount("CurrencyLineage01"), 25);
}

TEST_F(BusinessPurchases, TheLoadoutCountsEvenWhenTheAdvisorWasOwnedBefore) {
    // Raises the advisor before the slot is built. The amount of 15 is the slot's 3 times the
    // loadout's 5, so the loadout has to be applied even though the advisor is not new.
    businesses().get_business(BusinessID::Business00_00)->BusinessAdvisor()->set_level(3);
    slot(BusinessSlot00_00).unlock(BusinessID::Business00_00, 1);
    EXPECT_EQ(slot(BusinessSlot00_00).MaturationAmount(), 15);
}

TEST_F(BusinessPurchases, ChoicesAreScriptedOrTwoUnbuiltBusinesses) {
    // The first slot's choice is fixed, so its second option can be compared exactly; the next
    // slot draws at random and is sampled a hundred times.
    EXPECT_EQ(businesses().get_business_choices(&slot(BusinessSlot00_00))->BusinessIDB(), BusinessID::Business00_10);

    build(BusinessSlot00_00);
    const auto choose = [] { return businesses().get_business_choices(&slot(BusinessSlot00_01)); };
    for (int draw = 0; draw < 100; ++draw) {
        const auto choice = choose().value();
        // Three distinct IDs mean that the two options differ from each other and that neither is
        // the business already built.
        EXPECT_EQ((std::set{BusinessID::Business00_00, choice.BusinessIDA(), choice.BusinessIDB()}).size(), 3u);
        EXPECT_EQ(choice.LoadoutIndexA() + choice.LoadoutIndexB(), 1);
    }

    const auto all = businesses().get_businesses(LineageType::Lineage00);
    // A weight of 0 takes a business out of the draw. With one left, both options are that same
    // business, and with none left there is no choice at all.
    for (auto* business : all.first(10)) business->set_weight(0);
    EXPECT_EQ(choose()->BusinessIDA(), BusinessID::Business00_10);
    EXPECT_EQ(choose()->BusinessIDB(), BusinessID::Business00_10);
    all.back()->set_weight(0);
    EXPECT_FALSE(choose());
}

// Thresholds are powers of ten, starting at 10. A level of 1000 reaches three of them, worth 3 + 4
// + 5 = 12, but only from rank 2 on and only after a refresh. The second claim pays nothing.
TEST_F(BusinessPurchases, MilestonesAddUpFromRankTwoAndPayOnce) {
    auto& first = build(BusinessSlot00_00, 1000);
    EXPECT_EQ(first.MilestoneRewardAmount(), 0);
    ranks().set_rank_internal(2);
    first.refresh_milestones();
    EXPECT_EQ(businesses().get_milestone_currency_available(), 3 + 4 + 5);
    EXPECT_EQ(first.MilestoneTargetAmount(), 10000);

    first.claim_milestone_rewards();
    first.claim_milestone_rewards();
    EXPECT_EQ(amount("CurrencyAdvisor"), 12);

    // Past the table its last entry holds, up to the last threshold.
    give(first.CurrencyTypePoweredBy(), 1e308);
    // The target is -1 when no threshold is left. Indexes 0 to 307 are then all claimed, and the
    // 305 beyond the first three pay 5 each.
    EXPECT_EQ(first.MilestoneTargetAmount(), -1);
    first.claim_milestone_rewards();
    EXPECT_EQ(first.HighestMilestoneRewardIndexClaimed(), 307);
    EXPECT_EQ(amount("CurrencyAdvisor"), 12 + 305 * 5);

    // Each threshold is ten times the one before, rounded at every step: the 25th lies a hair below 1e25.
    first.set_level_max_current_rank(9.999999999999999e24);
    EXPECT_EQ(first.get_milestone_index(), 24);
    first.set_level_max_current_rank(9.999999999999999e306);
    EXPECT_EQ(first.get_milestone_index(), 306);
}

TEST_F(BusinessPurchases, AResetWorldOffersItsFirstSlotAgain) {
    setup_world(WorldType::F08);
    WorldManager::set_current_world(WorldType::F08);
    auto& first = build(BusinessSlotF08_00_00, 30);
    // Thirty units reach only the threshold of 10. In the festival world this pays without any
    // rank being set.
    EXPECT_EQ(first.MilestoneRewardAmount(), 3);
    give("CurrencyLineageF08_00", 99);
    play(1);
    EXPECT_EQ(businesses().get_unlockable_business(LineageType::LineageF08_00), &slot(BusinessSlotF08_00_01));

    businesses().reset_world();
    // Offers are made on a tick, so the first slot is offered again only after this one.
    play(1);
    EXPECT_EQ(businesses().get_unlockable_business(LineageType::LineageF08_00), &first);
    EXPECT_FALSE(first.HasEverUnlocked());
    // Level, reward and balance cannot be negative here, so a sum of 0 means that each of them was
    // wiped.
    EXPECT_EQ(first.Level() + first.MilestoneRewardAmount() + amount("CurrencyLineageF08_00"), 0);
    EXPECT_EQ(businesses().get_business(BusinessID::BusinessF08_00_00)->Weight(), 1);
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

class FaultyBusinessData : public Testing::EconomyFixture {
protected:
    // Puts the data in place without starting the game, so each test decides whether to run just
    // the check or to start on this data. The first slot has no price, reward or loadouts, and the
    // second sits in a lineage that does not follow on from the first.
    void SetUp() override {
        put_data("Managers/Business/BusinessManager_Main_Default", R"(<BusinessManager><m_slot_definitions>
            <Slot m_unique_id="First" m_slot_id="BusinessSlot00_00" m_production_amount="1" m_production_time_base="1"/>
            <Slot m_unique_id="Stray" m_slot_id="BusinessSlot02_00"/>
            </m_slot_definitions></BusinessManager>)");
    }
};

TEST_F(FaultyBusinessData, IsReportedByTheCheck) {
    check_production_data();
    for (const auto* fault :
         {"BusinessSlot00_00: cannot be bought", "BusinessSlot00_00: grants nothing",
          "BusinessSlot00_00: needs two loadouts", "BusinessSlot02_00: cannot unlock", "Lineage02: is out of order",
          "Business02_04: has no advisor", "CurrencyLineage02: has no row"})
        EXPECT_THAT(m_log.Errors(), Contains(HasSubstr(fault)));
    // The faults are in the main world's data, so nothing may be reported against the festival's
    // slots.
    EXPECT_THAT(m_log.Errors(), testing::Not(Contains(HasSubstr("SlotF08_00"))));
}

TEST_F(FaultyBusinessData, StopsNothing) {
    start();
    EXPECT_FALSE(businesses().get_business_choices(&slot(BusinessSlot02_00)));
    EXPECT_EQ(slot(BusinessSlot02_00).unlock(BusinessID::Business02_00, 0), nullptr);
    // Exactly one error so far: asking for choices found none and logged nothing, and only the
    // unlock reported its advisor.
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Business02_00 has no advisor")));

    // The second lineage is open, and has no slot to top up.
    LineageManager::set_highest_unlocked_lineage(WorldType::Main, LineageType::Lineage02);
    ranks().set_rank_internal(2);
    auto& first = build(BusinessSlot00_00, 100);
    give("CurrencyLineage00", 100);
    play(1);
    // Rank and level would earn milestones, but the slot's data grants none. Likewise the purchase
    // is refused although currency is held.
    EXPECT_EQ(first.MilestoneRewardAmount(), 0);
    EXPECT_FALSE(first.purchase(1));
}

}  // namespace
}  // namespace Trel
