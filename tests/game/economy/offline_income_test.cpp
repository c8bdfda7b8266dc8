/*
 * Checks that time spent away pays the same as time played. play() runs the game through a span,
 * away() jumps over it, and the time warp buys a span without waiting, so the tests put two of
 * them side by side from the same state. Where a span must be played without touching the test's
 * own balances, it runs in a child process. Slot 00_00, used by most tests, pays 3 per level for
 * each cycle of two seconds, and many expected numbers follow from that.
 */
#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/offline/offline_income_job.h"
#include "game/economy/offline/time_warp.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/trades/trade_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/saving/save_data.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum BusinessSlotID;
using Engine::Clock;
using testing::IsEmpty;

constexpr double HOUR = 3600;
constexpr double YEAR = 365 * 24 * HOUR;

class OfflineIncome : public Testing::EconomyFixture {
protected:
    // Applies to each test on this fixture and on the one derived from it: a logged error fails
    // the test even if its amounts are right.
    void TearDown() override { EXPECT_THAT(m_log.Errors(), IsEmpty()); }

    static void build_chain() {
        for (const auto id : {BusinessSlot00_00, BusinessSlot00_01, BusinessSlot00_02}) automate(build(id, 10));
        // Puts production under way, so that spans are measured from a running chain and not from
        // its first cycle.
        play(3);
    }

    static double income() { return amount("CurrencyLineage00"); }

    // Returns the first delta of the currency and 0 when there is none, so a missing payment fails
    // a comparison instead of crashing.
    static double amount_in(const std::vector<CurrencyDelta>& deltas, CurrencyType currency) {
        const auto found = std::ranges::find(deltas, currency, &CurrencyDelta::CurrencyType);
        return found == deltas.end() ? 0 : found->Amount();
    }
};

TEST(LineageOfflineIncomeJob, DrawsAreXorshiftBitsUnderTheExponentOfOne) {
    LineageOfflineIncomeJob::Random random(1);
    // The values are compared exactly, so the generator has to give the same bits for the same
    // seed; a change in its steps or in how bits become a double shows here.
    EXPECT_EQ(random.next_double(), 6.296520621185131e-05);
    EXPECT_EQ(random.next_double(), 0.6164041683892554);
    EXPECT_EQ(random.next_double(), 0.5584881957527053);
    EXPECT_EQ(LineageOfflineIncomeJob::Random(12345).next_double(), 0.7769385670841122);
}

TEST_F(OfflineIncome, AgreesWithPlayingTheSameSpan) {
    build_chain();
    const double before = income();
    const double simulated = amount_in(TimeWarp::preview_time_warp(WorldType::Main, HOUR), "CurrencyLineage00");
    // The hour is really played in the child, which leaves this process where the preview was
    // made. Playing may differ from the simulation by one percent, while the pause below must
    // match the preview exactly.
    ASSERT_TRUE(Testing::run_in_child([&] {
        play(HOUR, 0.5);
        EXPECT_NEAR(income() - before, simulated, 0.01 * simulated);
    }));
    OfflineIncomeJob::MultiThreaded = false;
    away(HOUR);
    EXPECT_EQ(income() - before, simulated);
}

TEST_F(OfflineIncome, NoCycleIsPaidTwiceOrLostOverPauses) {
    auto& first = automate(build(BusinessSlot00_00));
    const double start = first.LastMaturationTime();
    for (const double seconds : {6.0, 61.0, 7.25, HOUR, 5.5, 13.0}) {
        // Plays on until something is in the queue, so that each pause begins with cycles under
        // way, which could be lost or paid twice.
        do play(0.125);
        while (first.ProductionQueue().empty());
        away(seconds);
        play(0.25);
        // A cycle lasts two seconds, so the distance between maturation times gives the cycles
        // started; rounding removes the floating-point error. All of them must have paid 3 except
        // those still in the queue.
        const double cycles_started = std::round((first.LastMaturationTime() - start) / 2);
        EXPECT_EQ(income(), 3 * (cycles_started - first.ProductionQueue().size())) << seconds;
    }

    auto& manual = build(BusinessSlot01_00);
    // This slot is not automated, so one tap yields one cycle, however long the pause lasts.
    manual.manual_tap();
    away(60);
    play(5);
    EXPECT_EQ(amount("CurrencyLineage01"), 10);
}

TEST_F(OfflineIncome, OnlyGapsOverFiveSecondsAreSimulated) {
    automate(build(BusinessSlot00_00));
    std::string source;
    Currency::add_currency_change_listener("CurrencyLineage00",
                                           [&](Currency&, double, std::string_view why) { source = why; });
    // The source of the last payment tells which path ran: a gap of 4.99 seconds goes through
    // normal maturation, one of 5.01 through the simulation.
    away(4.99);
    EXPECT_EQ(source, "BusinessMaturation");
    away(5.01);
    EXPECT_EQ(source, "BusinessOfflineIncome");
}

TEST_F(OfflineIncome, ABoostThatEndsDuringAPauseCountsUntilThenAndNoLonger) {
    auto& first = automate(build(BusinessSlot00_00));
    ProfitBoostManager::activate_boost(WorldType::Main, ProfitBoostSource::Video);
    play(1);
    EXPECT_EQ(first.MaturationAmount(), 6);
    away(10 * HOUR);
    // The boost doubles 3 to 6 per two-second cycle and lasts four hours: 4 hours at 3 per second
    // make 43200, and the other 6 at 1.5 make 32400, together 75600. The tolerance covers the
    // second already played and the cycles at the edges.
    EXPECT_NEAR(income(), 4 * HOUR * 3 + 6 * HOUR * 1.5, 20);

    const double before = income();
    play(20);
    EXPECT_NEAR(income() - before, 30, 3);
}

TEST_F(OfflineIncome, AClockSetBackOrFarAheadLeavesEveryBalanceSound) {
    build_chain();
    slot(BusinessSlot00_00).BusinessAdvisor()->set_level(4);
    ranks().set_rank_internal(2);
    automate(build(BusinessSlot01_00, 1e300));
    // Amounts this close to the limit of a double make any unchecked sum or product overflow.
    automate(build(BusinessSlot01_01, 1e308));

    double before = 0;
    for (const double jump : {-HOUR, YEAR, -3 * YEAR, 5000 * YEAR, -5000 * YEAR}) {
        Clock::start_at(Clock::UtcNow().add_clamped(Engine::TimeSpan::from_seconds(jump)));
        play(1);
        away(10);
        play(3);
        EXPECT_GE(income(), before) << jump;
        before = income();
        // The range check below also catches broken numbers, since NaN fails both comparisons and
        // infinity fails the upper one.
        for (const auto& [key, value] : SaveSystem::Contents().double_map)
            EXPECT_TRUE(value >= 0 && value <= 1e308) << key;
    }
    EXPECT_EQ(amount("CurrencyLineage01"), 1e308);
    EXPECT_GT(income(), 1e30);
}

TEST_F(OfflineIncome, ATimeWarpPaysWhatItsPreviewShowsAndProductionGoesOn) {
    build_chain();
    slot(BusinessSlot00_00).set_is_new(false);
    const SaveData untouched = SaveSystem::Contents();
    const auto preview = TimeWarp::preview_time_warp(WorldType::Main, HOUR + 0.9);
    EXPECT_TRUE(SaveSystem::Contents() == untouched);
    // The odd 0.9 seconds pays no soft currency: at 1 per second the hour gives exactly 3600.
    EXPECT_EQ(amount_in(preview, "CurrencySoft"), HOUR);

    std::vector<double> expected;
    // Has to be worked out before the warp, because the warp changes the balances that it starts
    // from.
    for (const auto& delta : preview) expected.push_back(amount(delta.CurrencyType()) + delta.Amount());
    const auto rewards = TimeWarp::time_warp(WorldType::Main, HOUR + 0.9, nullptr);
    for (std::size_t index = 0; index < preview.size(); ++index)
        EXPECT_EQ(amount(preview[index].CurrencyType()), expected[index]);
    EXPECT_EQ(rewards.back()->SubRewards().size(), 2u);

    const double before = income();
    play(10);
    // Ten seconds hold five cycles, and one that was already under way may arrive as well.
    EXPECT_NEAR((income() - before) / slot(BusinessSlot00_00).MaturationAmount(), 6, 1.1);
}

class OfflineIncomeStartingLate : public OfflineIncome {
protected:
    // Leaves the game unstarted, so that a test can first run an earlier session or put its own
    // data in place, and then call start().
    void SetUp() override {}
};

TEST_F(OfflineIncomeStartingLate, ARestartPaysForTheTimeClosed) {
    ASSERT_TRUE(Testing::run_in_child([] {
        start();
        automate(build(BusinessSlot00_00, 2));
        play(100.5);
        save();
    }));
    // The child's playing does not move this process's clock, so its 100.5 seconds lie within
    // these 1000.5 and are not added to them. The restart has to pay for the part after the
    // child's save.
    Clock::away(1000.5);
    start();
    play(1);
    // 502 cycles have started by then, and the last has just arrived.
    EXPECT_EQ(income(), 502 * 6);
}

TEST_F(OfflineIncomeStartingLate, AWarpBuysWhatOpenQuestsAskFor) {
    put_data("TrelSettings",
             R"(<TrelSettings m_time_warp_auto_buy_businesses="true" m_time_warp_auto_buy_trades="true"/>)");
    put_data("Managers/Quest/QuestManager_Main_Default",
             R"(<QuestManager><m_definitions><Group m_rank="1"><m_definitions>
        <Quest m_unique_id="Own" m_quest_number_overall="0" m_rank="1" m_world_type="Main" m_quest_type="SaveBusiness"
               m_target_type="CurrencyBusinessSlot00_00" m_target_amount="12" m_reward_type="CurrencySoft" m_reward_value="1"/>
        <Quest m_unique_id="Deal" m_quest_number_overall="1" m_rank="1" m_world_type="Main" m_quest_type="Trade"
               m_target_type="CurrencyLineage00" m_target_amount="1" m_reward_type="CurrencySoft" m_reward_value="1"/>
        </m_definitions></Group></m_definitions></QuestManager>)");
    start();
    auto& first = automate(build(BusinessSlot00_00, 2));
    QuestManager::setup(WorldType::Main);

    // Five coins pay for five of the ten levels that are missing.
    auto preview = TimeWarp::preview_time_warp(WorldType::Main, 150);
    // Adds the purchases to the preview it is given. The quest asks for level 12 and the slot has
    // 2, so ten are missing.
    TimeWarp::preview_auto_buy_businesses(WorldType::Main, preview);
    EXPECT_EQ(amount_in(preview, first.CurrencyTypePoweredBy()), 5);
    TimeWarp::time_warp(WorldType::Main, 150, nullptr);
    EXPECT_EQ(first.Level(), 7);
    const auto& trades = TradeManager::WorldSpecificMain();
    EXPECT_EQ(trades->get_trade(LineageType::Lineage00)->Level(), 2);

    automate(build(BusinessSlot00_01));
    give("CurrencySoft", 100);
    TimeWarp::auto_buy_businesses(WorldType::Main);
    // The level stays five short of the quest's 12, so the 100 in soft currency bought none of
    // them.
    EXPECT_EQ(first.Level(), 7);
}

}  // namespace
}  // namespace Trel
