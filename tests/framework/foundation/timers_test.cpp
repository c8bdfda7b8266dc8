/*
 * Runs the timer manager on a virtual clock, so restarts, days away and server dates can be played
 * through without waiting. Timers are added, stored in the preferences and read back by init,
 * while the ids of finished timers gather in one list that shows what ended and in what order.
 * Timers on network time take their dates from a local time server, and move on when a reply
 * arrives rather than when the device clock does.
 */
#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "framework/foundation/timers/timer_manager.h"
#include "framework/services/network/network_time.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/time_server.h"

// What the built-in suites cannot show: restarts, real frames and the network's clock.
namespace Ostrik {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

const DateTime NOON(2027, 1, 5, 12, 0, 0, DateTimeKind::Utc);

class Timers : public testing::Test {
protected:
    Timers() {
        // The clock must be virtual and set before a test adds timers, because the expected dates
        // and durations are worked out from NOON.
        Clock::make_virtual();
        Clock::start_at(NOON);
        for (auto* event : {&TimerStopwatch::on_timer_finished_event, &TimerDaily::on_timer_finished_event,
                            &TimerNetwork::on_timer_finished_event}) {
            event->subscribe([this](const std::string& id) { m_finished.push_back(id); });
        }
    }

    std::vector<std::string> m_finished;
};

TEST_F(Timers, SurviveARestartAndOnlyStopwatchesIgnoreTheTimeAway) {
    const Sandbox sandbox;
    // The first run takes place in a child process, so this process starts with no timers in
    // memory and knows only what was stored.
    ASSERT_TRUE(run_in_child([] {
        TimerManager::init();
        TimerManager::add_stopwatch_timer("watch", TimeSpan::from_days(10));
        // The last argument keeps this timer out of the stored list, so it does not come back
        // after the restart.
        TimerManager::add_stopwatch_timer("fleeting", TimeSpan::from_hours(1), {}, false);
        TimerManager::add_date_timer("date", NOON.add_days(4));
        TimerManager::add_network_timer("network", TimeSpan::from_hours(1));
        TimerManager::add_daily_timer("daily", 13, 0, false, true);
        run_seconds(10);
        // The quit notice comes before the flush, so that anything stored on quitting is written
        // too.
        Scene::notify_quit();
        Preferences::flush();
    }));
    EXPECT_EQ(Preferences::get_string("TimerManager::CurrentTimerIds"), "watch~0,date~1,network~2,daily~3");

    Clock::away(3 * 86400);
    TimerManager::init();
    // The stopwatch lost only the 10 seconds that ran in the child: 864,000 - 10 = 863,990. The
    // date timer did lose the 3 days away, so 1 of its 4 is left.
    EXPECT_EQ(TimerManager::get_time_remaining("watch"), TimeSpan::from_seconds(863'990));
    EXPECT_EQ(TimerManager::get_time_remaining("date"), TimeSpan::from_days(1));
    EXPECT_EQ(TimerManager::get_original_duration("network"), TimeSpan::from_hours(1));
    EXPECT_FALSE(TimerManager::get_timer("fleeting"));

    run_seconds(1);
    EXPECT_EQ(TimerManager::get_time_remaining("watch"), TimeSpan::from_seconds(863'989));
    // The clock went from noon on the 5th to noon on the 8th, passing 13:00 three times, and the
    // recurring timer reports each of them. The network timer stays silent, as no server date has
    // come.
    EXPECT_THAT(m_finished, ElementsAre("daily", "daily", "daily"));
    EXPECT_EQ(TimerManager::get_time_remaining("daily"), TimeSpan::from_hours(1));
}

TEST_F(Timers, ABadStoredEntryCostsOnlyItself) {
    // Saved without the manager, so the record exists while the list of ids below is written by
    // hand.
    TimerDate("c", NOON.add_days(1)).save();
    Preferences::set_string("TimerManager::Timer_d", R"({"OriginalDuration": 5, "RemainingDuration": 5, "AlertTime": 0,
                                                        "AlertFired": false, "RecurringEnabled": false})");
    // Eight entries give six errors. "c~Date" loads, so a type may be given by name as well as by
    // number, and "gone~1" has no stored record and is skipped silently.
    Preferences::set_string("TimerManager::CurrentTimerIds", "a~9,b,~1,c~Date,c~1,d~0,e~x,gone~1");
    const LogCapture log;
    TimerManager::init();
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("Timer a, type 9 not found!"), HasSubstr("malformed data loaded"),
                            HasSubstr("timer_id missing"), HasSubstr("Timer c being loaded twice"),
                            HasSubstr("PausingEnabled missing from Stopwatch d"), HasSubstr("timer_type invalid")));
    // An id in use returns the existing timer with its stored date, not the new one. Asking for
    // the same id with another type gives null, as does a date that is not in the future.
    EXPECT_EQ(TimerManager::add_date_timer("c", NOON.add_days(2))->TargetDate(), NOON.add_days(1));
    EXPECT_FALSE(TimerManager::add_daily_timer("c"));
    EXPECT_FALSE(TimerManager::add_date_timer("past", NOON));
}

TEST_F(Timers, ACancelledStopwatchIsSilentAndAListenerMayCancelOrRestartItsOwn) {
    const auto second = TimeSpan::from_seconds(1);
    // Holding the timer keeps it alive after the cancel, so its silence comes from the cancelling
    // and not from its destruction.
    const auto held = TimerManager::add_stopwatch_timer("cancelled", second);
    TimerManager::cancel_timer("cancelled");
    TimerManager::add_stopwatch_timer("once", second, {}, false, true, true);
    TimerManager::add_stopwatch_timer("again", second);
    // The listener changes the manager's timers while the manager is reporting one. "once" ends at
    // 1 s and is gone; "again" ends at 1 s, is reset, and ends at 2 s; the run stops before its
    // third end at 3 s.
    TimerStopwatch::on_timer_finished_event.subscribe(
        [](const std::string& id) { id == "once" ? TimerManager::cancel_timer(id) : TimerManager::reset_timer(id); });
    run_seconds(2.5);
    EXPECT_THAT(m_finished, ElementsAre("once", "again", "again"));
}

TEST_F(Timers, ThoseOnTheNetworksClockWaitForItsWord) {
    TimeServer server;
    const auto reply_with = [&](DateTime date) {
        server.answer(date);
        NetworkTime::update_network_date();
        settle_network();
    };
    // Both are added before the network is up, so their target dates can be set only when the
    // first reply arrives.
    const auto network = TimerManager::add_network_timer("network", TimeSpan::from_hours(1));
    const auto daily = TimerManager::add_daily_timer("daily", 12, 10, true, false);
    start_network_state();
    server.answer(NOON);
    NetworkTime::initialize();
    settle_network();
    EXPECT_EQ(network->TargetDate(), NOON.add_hours(1));
    EXPECT_EQ(daily->TargetDate(), NOON.add_minutes(10));

    // The device clock jumps five days ahead, yet nothing may finish: these timers follow the
    // server's date.
    Clock::start_at(NOON.add_days(5));
    server.answer(NOON.add_minutes(10));
    // The daily timer is 10 minutes away, so the next request is due after 5 minutes. A frame of
    // 299 s falls just short of that, and 2 s more pass it.
    Scene::run_frame(299);
    settle_network();
    EXPECT_THAT(m_finished, ElementsAre());
    Scene::run_frame(2);
    settle_network();
    EXPECT_THAT(m_finished, ElementsAre("daily")) << "it asks by itself halfway";

    // The first reply is past the network timer's target of one hour. The second finds it already
    // finished, and the daily timer does not recur, so neither reports again.
    for (const int hours : {2, 30}) reply_with(NOON.add_hours(hours));
    EXPECT_THAT(m_finished, ElementsAre("daily", "network"));
    // The reset counts from the last server date: 30 hours plus one gives 31, which the next reply
    // reaches exactly.
    network->reset();
    reply_with(NOON.add_hours(31));
    EXPECT_THAT(m_finished, ElementsAre("daily", "network", "network"));
}

}  // namespace
}  // namespace Ostrik
