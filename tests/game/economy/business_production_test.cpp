/*
 * Checks how a slot turns time into currency or into units of the slot below it. A cycle is
 * started by a tap or, once automated, by ticks; it waits in the production queue for its delivery
 * and then pays the slot's amount. LastMaturationTime drives this, as it holds the moment the next
 * cycle is due. Long stretches of time skip the queue and are paid in bulk, and the result of an
 * offline simulation replaces the queue.
 */
#include <gmock/gmock.h>

#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/offline/lineage_offline_income_job.h"
#include "game/spine/main/main_state.h"
#include "game/spine/saving/save_system.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using testing::IsEmpty;

class BusinessProduction : public Testing::EconomyFixture {
protected:
    // Every test on this fixture also fails if anything was logged as an error.
    void TearDown() override { EXPECT_THAT(m_log.Errors(), IsEmpty()); }
};

TEST_F(BusinessProduction, AManualSlotPaysOnceForEachTapAfterItsDelivery) {
    std::vector<bool> firsts;
    BusinessSlot::add_economy_cycle_created_listener(
        BusinessSlot00_00, [&](BusinessSlot&, BusinessMaturationCycle, bool is_first) { firsts.push_back(is_first); });
    // A slot that has not been built cannot be tapped.
    EXPECT_FALSE(slot(BusinessSlot00_00).manual_tap());
    auto& first = build(BusinessSlot00_00, 4);

    EXPECT_TRUE(first.manual_tap());
    play(0.5);
    EXPECT_FALSE(first.manual_tap());
    EXPECT_EQ(amount("CurrencyLineage00"), 0);
    // Far longer than one cycle, yet only 4 * 3 = 12 is paid, because without automation nothing
    // starts the next cycle.
    play(20);
    EXPECT_EQ(amount("CurrencyLineage00"), 12);
    EXPECT_TRUE(first.manual_tap());
    // The refused taps created no cycles, and only the very first cycle of the slot is marked as
    // first.
    EXPECT_EQ(firsts, (std::vector{true, false}));
}

TEST_F(BusinessProduction, CyclesPayDownTheChain) {
    auto& first = automate(build(BusinessSlot00_00));
    auto& second = automate(build(BusinessSlot00_01, 2));
    // The second slot's cycles arrive at -3, 1 and 5 s; the first slot's at -1, 1, 3, 5 and 7 s, just after them.
    play(7.5);
    EXPECT_EQ(second.Level(), 2);
    EXPECT_EQ(first.Level(), 7);
    // Each delivery of the second slot adds 2 units to the first, whose level is 3, 5, 5, 7 and 7
    // at its five deliveries. Each unit pays 3, so the total is 3 * 27 = 81.
    EXPECT_EQ(amount("CurrencyLineage00"), 3 * (3 + 5 + 5 + 7 + 7));
    EXPECT_EQ(businesses().get_lineage_income_per_second(LineageType::Lineage00), 10);
    EXPECT_FALSE(businesses().is_highest_automated_business_in_lineage(&first));
    EXPECT_TRUE(businesses().is_highest_automated_business_in_lineage(&second));

    // With profits shown, each of the 2 delivered units is displayed as worth 10; with them off,
    // only the number of units is left.
    EXPECT_EQ(second.DisplayMaturationAmount(), 2 * 10);
    MainState::set_show_profits_on(false);
    EXPECT_EQ(second.DisplayMaturationAmount(), 2);
}

TEST_F(BusinessProduction, LoadoutAndAdvisorsMultiply) {
    auto& first = slot(BusinessSlot00_00);
    first.unlock(BusinessID::Business00_03, 1);
    AdvisorManager::WorldSpecificMain()->get_advisor("Advisor050")->set_level(2);
    first.BusinessAdvisor()->set_level(3);

    // The slot's own 3 is multiplied by the loadout's 5 and by 4 from the advisors, which makes
    // 60. A crit pays three times that.
    EXPECT_EQ(first.MaturationAmount(), 3 * 5 * 4);
    EXPECT_EQ(first.MaturationAmountCrit(), 3 * 5 * 4 * 3);
    EXPECT_EQ(first.MaturationDuration(), 1);
    // A twentieth of 10, but never below 1.
    EXPECT_EQ(first.PurchaseCostCurrencyLineage().Amount(), 1);
    // These are the factor of 5 and the divisor of 20 used in the amount and price above.
    EXPECT_EQ(first.Loadout()->to_string(), "BusinessPower|5,BusinessDiscount|20");
}

TEST_F(BusinessProduction, AFastSlotIsPaidAsARateAndSaysSoOnEnteringAndLeaving) {
    int changes = 0;
    BusinessSlot::add_business_entered_chevron_state_listener(BusinessSlot00_00, [&] { ++changes; });
    auto& first = build(BusinessSlot00_00);
    first.BusinessAdvisor()->set_level(4);
    EXPECT_EQ(changes, 1);
    // At level 4 the duration is 0.5 seconds and the amount is four times the slot's usual 3, so
    // the gain in speed shows partly in the amount.
    EXPECT_EQ(first.MaturationDuration(), 0.5);
    EXPECT_EQ(first.MaturationAmount(), 12);

    // Another unit changes the level but not the speed, so no change is announced. Going back to
    // advisor level 3 leaves the fast state and is announced.
    give(first.CurrencyTypePoweredBy(), 1);
    EXPECT_EQ(changes, 1);
    first.BusinessAdvisor()->set_level(3);
    EXPECT_EQ(changes, 2);
}

TEST_F(BusinessProduction, CritsWaitForTheirRankAndAreAveragedInBulk) {
    auto& lucky = automate(build(BusinessSlot01_00));
    // Creating a cycle only rolls for the crit and pays nothing, which keeps the balances below
    // exact.
    const auto count_crits = [&] {
        int crits = 0;
        for (int cycle = 0; cycle < 1000; ++cycle) crits += lucky.create_production_cycle(0).is_crit;
        return crits;
    };
    EXPECT_EQ(count_crits(), 0);
    lucky.offline_income(10, false, "Test");
    EXPECT_EQ(amount("CurrencyLineage01"), 100);

    ranks().set_rank_internal(2);
    // With a chance of one half, 1000 rolls have a standard deviation of about 16, so a tolerance
    // of 60 almost never fails by luck.
    EXPECT_NEAR(count_crits(), 500, 60);
    lucky.offline_income(10, false, "Test");
    // Bulk income uses the average instead of rolling: half the cycles pay once and half three
    // times, so each counts double and 100 becomes 200.
    EXPECT_EQ(amount("CurrencyLineage01"), 100 + 200);
}

TEST_F(BusinessProduction, SeveralDueCyclesArePaidAtOnce) {
    auto& first = automate(build(BusinessSlot00_00));
    const double start = first.LastMaturationTime();
    // A single step of 4.5 seconds covers the cycles due at start, start + 2 and start + 4. All
    // three are paid directly, nothing is queued, and the next one is due at start + 6.
    play(4.5, 4.5);
    EXPECT_EQ(amount("CurrencyLineage00"), 3 * 3);
    EXPECT_EQ(first.LastMaturationTime(), start + 6);
    EXPECT_THAT(first.ProductionQueue(), IsEmpty());
}

TEST_F(BusinessProduction, ATickStartsACycleOnlyOnceItsTimeHasPassed) {
    auto& first = automate(build(BusinessSlot00_00));
    const double due = first.LastMaturationTime();
    const auto queued = first.ProductionQueue().size();
    // The comparison is strict: at exactly the due time nothing starts. A moment later the cycle
    // begins at the due time and not at the tick, so late ticks cause no drift.
    first.update_maturation(due, "Test");
    EXPECT_EQ(first.ProductionQueue().size(), queued);
    first.update_maturation(due + 0.01, "Test");
    ASSERT_EQ(first.ProductionQueue().size(), queued + 1);
    EXPECT_EQ(first.ProductionQueue().back().delivery_start_time, due);
    EXPECT_EQ(first.LastMaturationTime(), due + 2);
}

TEST_F(BusinessProduction, TheOfflineResultRequeuesCyclesBackFromTheOldTime) {
    auto& first = automate(build(BusinessSlot00_00));
    play(0.125);
    // The simulation has counted what was queued: it is not queued twice.
    ASSERT_EQ(first.ProductionQueue().size(), 1u);
    const double old_time = first.LastMaturationTime();
    // The state carries three cycles and a new time of 500. The cycles are placed two seconds
    // apart backwards from the old time, and the new time is taken over as it stands.
    first.update(BusinessOfflineIncomeState{3, 500}, "Test");
    std::vector<double> starts;
    for (const auto& cycle : first.ProductionQueue()) starts.push_back(cycle.delivery_start_time);
    EXPECT_EQ(starts, (std::vector{old_time, old_time - 2, old_time - 4}));
    EXPECT_EQ(first.EconomyCycleCount(), 3);
    EXPECT_EQ(first.LastMaturationTime(), 500);
}

TEST_F(BusinessProduction, AnOldFlagBecomesTheCountOfCycles) {
    // The flag has to be in the save before the world is set up, since it is then turned into a
    // count of 1 and its key removed.
    SaveSystem::set_int("BusinessSlotF08_00_00::HasEverStartedMaturation", 1);
    setup_world(WorldType::F08);
    EXPECT_EQ(slot(BusinessSlotF08_00_00).TimesStartedMaturation(), 1);
    EXPECT_FALSE(SaveSystem::has_key("BusinessSlotF08_00_00::HasEverStartedMaturation", SaveKeyType::Int));
}

TEST(Business, NamesItsTextsAndArtAfterItsID) {
    const Business business(BusinessID::BusinessF06_02_03);
    // The effect is shared by the whole lineage, so its name stops at F06_02 and leaves out the
    // number of the business.
    EXPECT_EQ(business.ResourceIdMaturationFx().Address(),
              "Assets/DLC/Festivals/F06/Art/Effects/EffectsPrefabs/FX_BusinessMaturationF06_02.prefab");
    EXPECT_EQ(business.ResourceIDTransport().FilePath(),
              "Assets/DLC/Festivals/F06/Art/Transports/WorldObjects/WorldObjectTransportLineageF06_02");
    EXPECT_EQ(Business(BusinessID::Business00_10).LocKeyDisplayName(), "DISPLAY_NAME_BUSINESS_00_10");
}

}  // namespace
}  // namespace Trel
