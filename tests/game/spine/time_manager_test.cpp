/*
 * Checks the game's clock, its midnights and pauses, and the cooldowns that run on it, against a
 * virtual device clock. start_at switches to that clock and sets its date before the manager is
 * set up, and pass moves it on and then updates the manager once for the whole span. A stored
 * logout must be written before start_at to count for the start.
 */
#include "game/spine/time/time_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time/clock.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

using Engine::Clock;
using Engine::DateTime;

DateTime at_hour(int hour) {
    return {2027, 1, 5, hour, 0, 0, Engine::DateTimeKind::Utc};
}

void start_at(DateTime date) {
    Clock::make_virtual();
    Clock::start_at(date);
    TimeManager::setup();
}

void pass(double seconds) {
    Clock::advance(seconds);
    TimeManager::update();
}

TEST(TimeManager, NeverStartsBeforeTheLastLogout) {
    SaveSystem::set_date(TimeManager::SAVE_KEY_LOG_OUT, at_hour(12));
    start_at(at_hour(11));
    pass(60);
    EXPECT_EQ(TimeManager::Date(), at_hour(12).add_minutes(1));
    EXPECT_EQ(TimeManager::SecondsOutOfSync(), 3600);

    // The device clock jumps back ten hours. The game's date gives up the minute it had gained but
    // stops at the logout of 12:00.
    Clock::start_at(at_hour(2));
    TimeManager::update();
    EXPECT_EQ(TimeManager::Date(), at_hour(12));
}

TEST(TimeManager, TheLogoutIsTheGamesDateWhereverTheDeviceClockGoes) {
    start_at(at_hour(12));
    for (const int hour : {20, 13, 2, 23}) {
        Clock::start_at(at_hour(hour));
        TimeManager::on_application_resume_listener(true);
        pass(60);
        TimeManager::save();
        EXPECT_EQ(SaveSystem::get_date(TimeManager::SAVE_KEY_LOG_OUT), TimeManager::Date()) << hour;
    }
    EXPECT_EQ(TimeManager::Date(), at_hour(23).add_minutes(1));
}

TEST(TimeManager, BothMidnightsLieAhead) {
    // The sign in this zone's name is reversed, so local time is UTC+2. At 23:00 UTC it is 01:00
    // there, which leaves 23 hours to local midnight, while the game's own midnight comes at 04:00
    // UTC.
    setenv("TZ", "Etc/GMT-2", 1);
    tzset();
    int resets = 0;
    TimeManager::on_midnight_updated_event.subscribe([&] { ++resets; });
    start_at(at_hour(23));
    EXPECT_NEAR(TimeManager::SecondsUntilMidnight(), 5 * 3600, 1e-3);
    EXPECT_NEAR(TimeManager::MidnightLocal() - TimeManager::CurrentTime(), 23 * 3600, 1e-3);

    pass(5 * 3600 - 1);
    // This reset comes from starting up, as midnight is still a second away. The next two seconds
    // cross it.
    EXPECT_EQ(resets, 1);
    pass(2);
    EXPECT_EQ(resets, 2);
}

TEST(TimeManager, ResumingEndsOnlyThePauseThatLeavingMade) {
    start_at(at_hour(12));
    const auto leave_and_return = [] {
        TimeManager::on_application_pause_listener(true);
        TimeManager::on_application_resume_listener(false);
        EXPECT_TRUE(TimeManager::IsPaused());
        // Returning alone does not end the pause; the next update does.
        TimeManager::update();
    };
    leave_and_return();
    EXPECT_FALSE(TimeManager::IsPaused());

    TimeManager::pause_game();
    leave_and_return();
    EXPECT_TRUE(TimeManager::IsPaused());
}

TEST(Cooldown, RunsOnTheGameClockAndLiesInTheStore) {
    start_at(at_hour(12));
    Cooldown cooldown("Crate::Cooldown");
    cooldown.start(60);
    pass(10);
    // A running cooldown ignores a new start, so 50 of the 60 seconds remain, and the later
    // restart uses 60 as well, not 120.
    cooldown.start(120);
    EXPECT_NEAR(Cooldown("Crate::Cooldown").SecondsRemaining(), 50, 1e-3);

    cooldown.add(-55);
    cooldown.add(100);
    EXPECT_FALSE(cooldown.IsActive());
    cooldown.restart();
    EXPECT_NEAR(cooldown.SecondsRemaining(), 60, 1e-3);
}

}  // namespace
}  // namespace Trel
