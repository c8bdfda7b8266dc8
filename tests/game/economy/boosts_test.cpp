/*
 * Checks effects that run against the clock: profit boosts for each world, a single timed effect,
 * and VIP time. Tests start an effect, move time on with play() or away(), and then read the
 * remaining time, the bonus or the events raised. Boosts stack up to a maximum and are kept apart
 * by world, and both the main world's boost and VIP stay shut until a rank is reached. Durations
 * are compared after rounding or with a small tolerance.
 */
#include <gmock/gmock.h>

#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/boosts/vip_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/spine/time/time_manager.h"
#include "support/ab_override.h"
#include "support/economy_fixture.h"

namespace Trel {
namespace {

using enum ProfitBoostSource;
using enum WorldType;
using Ostrik::ABVariables;
using testing::ElementsAre;

constexpr double DAY = 86400;

using Boosts = Testing::EconomyFixture;

// The maximum is 43200 seconds. The first video leaves 10000 after 4400 seconds away; two more
// make 38800, so the next adds only the 4400 that still fit and VIP adds 0. F08 has its own clock,
// so VIP fills it from empty.
TEST_F(Boosts, VideosAddUpToTheMaximumAndVIPFillsIt) {
    std::vector<double> added;
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(
        [&](WorldType, double seconds, ProfitBoostSource) { added.push_back(std::round(seconds)); });
    ProfitBoostManager::activate_boost(Main, Video);
    away(4400);
    for (const auto source : {Video, Video, Video, VIP}) ProfitBoostManager::activate_boost(Main, source);
    ProfitBoostManager::activate_boost(F08, VIP);

    EXPECT_THAT(added, ElementsAre(14400, 14400, 14400, 4400, 0, 43200));
    // The bonus depends on the time asked about: 4000 seconds ago the boost was running and
    // doubles 5 to 10, while 5000 seconds ago lies before its start 4400 seconds back.
    EXPECT_EQ(ProfitBoostManager::get_profit_bonus(Main, 5, TimeManager::CurrentTime() - 4000), 10);
    EXPECT_EQ(ProfitBoostManager::get_profit_bonus(Main, 5, TimeManager::CurrentTime() - 5000), 5);
    EXPECT_EQ(LineageManager::get_transport_sprite_name(LineageType::Lineage02), "SpriteVehicleProfitBoost");
}

TEST_F(Boosts, TwoThatEndTogetherBothStopPaying) {
    Testing::override_variable(*ABVariables::PROFIT_BOOST_MAIN_DURATION_PER_VIDEO, 10);
    Testing::override_variable(*ABVariables::PROFIT_BOOST_FESTIVAL_DURATION_PER_VIDEO, 10);
    setup_world(F08);
    const auto& main_slot = build(BusinessSlotID::BusinessSlot00_00);
    const auto& festival_slot = build(BusinessSlotID::BusinessSlotF08_00_00);
    std::vector<WorldType> expired;
    ProfitBoostManager::on_profit_boost_expired_event.subscribe([&](WorldType world) { expired.push_back(world); });

    ProfitBoostManager::activate_boost(Main, Free);
    ProfitBoostManager::activate_boost(F08, Free);
    // At 9.75 of 10 seconds both boosts still run and the two slots together pay 12. After 11.75
    // seconds both have ended and the sum is halved to 6.
    play(9.75);
    EXPECT_EQ(main_slot.MaturationAmount() + festival_slot.MaturationAmount(), 12);
    play(2);
    EXPECT_EQ(main_slot.MaturationAmount() + festival_slot.MaturationAmount(), 6);
    // More time after the end must not report an expiry again: each world appears exactly once,
    // the festival first although it was started second.
    away(60);
    play(1);
    EXPECT_THAT(expired, ElementsAre(F08, Main));
    // A boost from the Free source does not count as ever having been activated.
    EXPECT_FALSE(ProfitBoostManager::has_ever_activated(F08));
}

TEST_F(Boosts, TheMainWorldsUnlocksAFewSecondsAfterItsGate) {
    int unlocks = 0;
    ProfitBoostManager::on_profit_boost_unlocked_event.subscribe([&] { ++unlocks; });
    ranks().add_ranks(1);
    ranks().set_rank_progress(4);
    // Ten seconds at progress 4 must not count towards the delay, because the gate is at 5.
    play(10);
    ranks().set_rank_progress(5);
    play(4);
    EXPECT_FALSE(ProfitBoostManager::get_is_unlocked(Main));
    // Progress moves on during the delay without restarting it. The unlock comes after 4 + 1.5
    // seconds counted from progress 5; a restart here would leave only 1.5.
    ranks().set_rank_progress(6);
    play(1.5);
    EXPECT_TRUE(ProfitBoostManager::get_is_unlocked(Main));
    ranks().add_ranks(1);
    play(10);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Boosts, TheMainWorldsUnlockWaitsUntilTheMapIsShown) {
    bool is_map_active = false;
    ProfitBoostManager::set_is_map_active_hook([&] { return is_map_active; });
    ranks().add_ranks(1);
    ranks().set_rank_progress(6);
    play(10);
    EXPECT_FALSE(ProfitBoostManager::get_is_unlocked(Main));
    ranks().set_rank_progress(7);
    play(10);
    EXPECT_FALSE(ProfitBoostManager::get_is_unlocked(Main)) << "it waits for the map, not for another delay";
    is_map_active = true;
    ProfitBoostManager::on_map_shown();
    EXPECT_TRUE(ProfitBoostManager::get_is_unlocked(Main));
    // The hook refers to a local variable of this test, so it has to be removed before that
    // variable goes out of scope.
    ProfitBoostManager::set_is_map_active_hook(nullptr);
}

TEST_F(Boosts, APausedEffectKeepsItsTime) {
    TimedEffect effect("Spell", 3, 100);
    away(40);
    effect.pause();
    away(500);
    // While paused the effect leaves the value alone, and the 500 seconds away are not taken from
    // the 60 that remained.
    EXPECT_EQ(effect.apply_coefficient(2, TimeManager::CurrentTime()), 2);
    effect.unpause();
    EXPECT_NEAR(effect.SecondsRemaining(), 60, 0.001);
    // A coefficient of 0 is refused with one logged error and the old one stays: 2 * 3 = 6.
    effect.update_coefficient(0);
    EXPECT_EQ(effect.apply_coefficient(2, TimeManager::CurrentTime()), 6);
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(Boosts, VIPGrantsAddUpToNinetyDaysFromItsRank) {
    // One rank short, so the grant is dropped and not saved up for later.
    ranks().set_rank_internal(7);
    VIPManager::activate_vip();
    EXPECT_EQ(VIPManager::SecondsRemaining(), 0);

    ranks().set_rank_internal(8);
    // Each grant adds 30 days and the total stops at 90, so the fourth adds nothing.
    for (const int days : {30, 60, 90, 90}) {
        VIPManager::activate_vip();
        EXPECT_NEAR(VIPManager::SecondsRemaining(), days * DAY, 0.001);
    }
    const auto state = [] {
        return std::vector{VIPManager::WasActivatedRecently(), VIPManager::IsExpiringSoon(), VIPManager::IsActive()};
    };
    EXPECT_THAT(state(), ElementsAre(true, false, true));
    // Leaves 2 of the 90 days, near enough to the end to count as expiring soon. Three more days
    // pass the end, after which it is neither expiring nor active.
    away(88 * DAY);
    EXPECT_THAT(state(), ElementsAre(false, true, true));
    away(3 * DAY);
    EXPECT_THAT(state(), ElementsAre(false, false, false));
}

}  // namespace
}  // namespace Trel
