/*
 * Plays and audits the festivals on the shipped game data instead of tables written for a test.
 * One test walks the calendar and the checked worlds and expects empty fault lists. The other runs
 * once for each festival world: it moves the clock into that world's next run, enters the world
 * and lets a simulated player play until the run ends. Both capture the log before the game starts
 * and finish by requiring that no error was logged.
 */
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/festivals/calendar_check.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/guidance/progression_check.h"
#include "game/shop/shop_check.h"
#include "game/spine/main/game_managers.h"
#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "support/log_capture.h"
#include "support/simulated_player.h"

namespace Trel {
namespace {

using Testing::ShippedGame;
using Testing::SimulatedPlayer;

/// The share of a track that a player who visits four times a day reaches before the festival ends.
constexpr double MOST_OF_THE_TRACK = 0.75;

// A run already under way is skipped, as its start is not after the device's date, so the caller
// gets a run it can play in full. The first match in list order wins, which is the nearest run
// only while the calendar is sorted by start. The pointer leads into the manager's own list and is
// null when the world has no later run.
const FestivalSchedule* first_run_from_now(WorldType world) {
    for (const auto& run : FestivalScheduleManager::Schedules()) {
        if (run.WorldType() == world && run.DateStart() > TimeManager::DateDevice()) return &run;
    }
    return nullptr;
}

TEST(FestivalCalendar, EveryScheduledWorldHasItsDataAndTheCalendarRunsToTheLastYear) {
    const ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    for (const WorldType world : scheduled_worlds()) GameManagers::setup_world(world);

    EXPECT_EQ(find_calendar_faults(), std::vector<std::string>());
    // Every festival that can be held is held, F04 never.
    EXPECT_EQ(scheduled_worlds().size(), FestivalManager::FESTIVAL_WORLDS.size());
    const auto& runs = FestivalScheduleManager::Schedules();
    // Has to stop the test here, because front() and back() on an empty list are undefined.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().DateStart().Year(), 2026);
    EXPECT_EQ(runs.back().DateEnd().Year(), 2040);
    for (const WorldType world : checked_worlds()) {
        EXPECT_EQ(find_progression_faults(world), std::vector<std::string>()) << Engine::enum_name(world);
        EXPECT_EQ(find_shop_faults(world), std::vector<std::string>()) << Engine::enum_name(world);
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

class FestivalBalance : public ::testing::TestWithParam<WorldType> {};

// A player who has reached the festivals has opened the main world's trades and advisors. They enter the next run of
// the world as it starts and play it to its end.
TEST_P(FestivalBalance, MostOfTheTrackIsReachedWithinTheRun) {
    const WorldType world = GetParam();
    const ShippedGame game;
    const Testing::LogCapture log;
    game.start();
    TradeManager::set_is_unlocked(true);
    AdvisorManager::set_is_unlocked(true);
    FestivalManager::set_is_unlocked(true);

    const FestivalSchedule* run = first_run_from_now(world);
    ASSERT_NE(run, nullptr);
    // The extra minute lands the player just inside the run, and the same minute is taken off the
    // length below so that play stops at the end date. A run of three days is 259200 seconds:
    // entered at second 60 and played for 259140.
    const double wait = (run->DateStart() - TimeManager::DateDevice()).TotalSeconds() + 60;
    const double length = (run->DateEnd() - run->DateStart()).TotalSeconds() - 60;
    ShippedGame::away(wait);
    // The calendar has to name the world as current before it is entered; the festival counts as
    // active once it has been.
    ASSERT_EQ(FestivalManager::CurrentFestival(), world);
    WorldManager::set_world(world);
    ASSERT_EQ(FestivalManager::ActiveFestival(), world);

    SimulatedPlayer player(world);
    player.play_for(length);
    const auto& ranks = *PlayerRankManager::get_world_specific(world);
    for (const auto& [rank, seconds, played_seconds] : player.Ranks()) {
        fmt::print("{} rank {:2}: day {:5.2f}, {:6.1f} minutes played\n", world, rank, seconds / SimulatedPlayer::DAY,
                   played_seconds / 60);
    }
    fmt::print("{}: {} of {} ranks completed in {:.1f} days\n", world, ranks.FestivalRankComplete(), ranks.MaxRank(),
               length / SimulatedPlayer::DAY);
    // The product is not rounded: on a track of 30 ranks it is 22.5, so 23 completed ranks pass
    // and 22 fail.
    EXPECT_GE(ranks.FestivalRankComplete(), MOST_OF_THE_TRACK * ranks.MaxRank());
    EXPECT_EQ(find_shop_faults(world), std::vector<std::string>());
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Worlds, FestivalBalance, ::testing::ValuesIn(FestivalManager::FESTIVAL_WORLDS));

}  // namespace
}  // namespace Trel
