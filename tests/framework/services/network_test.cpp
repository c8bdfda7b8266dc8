/*
 * Checks how the game learns that it is online and what the network date is, using a virtual clock
 * and local servers in place of real ones. NetworkState records connection changes and dates from
 * the events; its tests prepare an answer, ask or let seconds pass, then compare the recorded
 * lists. NetworkClock builds on it with the state already started and tests the running date that
 * NetworkTime derives from replies. Replies need settle_network before their effects can be
 * checked.
 */
#include "engine/net/network.h"

#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "framework/foundation/data/history_buffer.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/foundation/time/time_saver.h"
#include "framework/services/device/phone_plugins.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/network/network_time.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/test_server.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

const DateTime NOON(2027, 1, 5, 12, 0, 0, DateTimeKind::Utc);

class NetworkState : public testing::Test {
protected:
    NetworkState() {
        // The clock is made virtual before it is set, and device time and time server start out
        // agreeing on NOON. A test that needs a difference changes one of them.
        Clock::make_virtual();
        Clock::start_at(NOON);
        m_time_server.answer(NOON);
        NetworkStateManager::OnConnectedEvent().subscribe([this](bool is_on) { m_changes.push_back(is_on); });
        NetworkStateManager::on_date_set_event.subscribe([this](DateTime date) { m_dates.push_back(date); });
    }

    // Time moves in steps of one second, with a frame and a settled network after each, so timers
    // and replies come in order as they would in play. One long step could jump over several
    // checks.
    static void pass(int seconds) {
        for (int second = 0; second < seconds; ++second) {
            Clock::advance(1);
            Scene::run_frame(1);
            settle_network();
        }
    }

    static void query() {
        NetworkStateManager::query_network_date();
        settle_network();
    }

    TimeServer m_time_server;
    std::vector<bool> m_changes;
    std::vector<DateTime> m_dates;
};

TEST_F(NetworkState, GoesOfflineAndBackWithTheSwitchAndWithTheServer) {
    TestServer server;
    Settings::set("server.url", server.url());
    EXPECT_FALSE(NetworkStateManager::HasStarted());
    start_network_state();
    pass(40);
    EXPECT_THAT(m_changes, ElementsAre(true));

    // Turning the switch off is announced without any second passing, and the query made while it
    // is off sends nothing to the time server.
    Network::set_is_on(false);
    settle_network();
    query();
    EXPECT_TRUE(m_time_server.Requests().empty());
    Network::set_is_on(true);
    settle_network();
    EXPECT_THAT(m_changes, ElementsAre(true, false, true));

    // The switch stays on here and only the server address goes bad, so the state has to find out
    // by its own checks. It gets 35 seconds to notice the loss and 3 to notice the return.
    Settings::set("server.url", "http://127.0.0.1:1");
    pass(35);
    EXPECT_FALSE(NetworkStateManager::isConnected());
    Settings::set("server.url", server.url());
    pass(3);
    EXPECT_THAT(m_changes, ElementsAre(true, false, true, false, true));
}

TEST_F(NetworkState, AFailedLookupSaysOfflineOnlyUntilThePluginHasSpoken) {
    Network::set_is_on(false);
    MainThreadDispatcher::initialize();
    ASSERT_FALSE(NetworkStateManager::HasStarted());
    // Nothing reports a connection in this test, so the failed lookup is what announces offline.
    NetworkStateManager::Instance().initialize();
    settle_network();
    EXPECT_THAT(m_changes, ElementsAre(false));
}

TEST_F(NetworkState, AFailedLookupCannotOvertakeTheReportThatWasQueuedBeforeIt) {
    Network::set_is_on(false);
    MainThreadDispatcher::initialize();
    NetworkStateManager::Instance().initialize();
    // The report arrives after the lookup has begun but before the network is settled. The lookup
    // still fails, yet no false may appear in the list, even after 25 more seconds.
    QVNetworkStateAndroid().network_change_callback(true);
    pass(25);
    EXPECT_THAT(m_changes, ElementsAre(true));
}

TEST_F(NetworkState, ATimeServerWithoutARouteDoesNotLeaveTheGameOffline) {
    start_network_state();
    // With its listeners gone, the switch can no longer announce its own changes. What remains is
    // a date query begun while offline, and its failure must not mark the game as disconnected.
    Network::on_changed_event.clear();
    Network::set_is_on(false);
    NetworkStateManager::query_network_date();
    Network::set_is_on(true);
    pass(3);
    EXPECT_TRUE(NetworkStateManager::isConnected());
}

TEST_F(NetworkState, IOSTestsTheConnectionItself) {
    // The platform is set before the state starts, so the whole test runs as iOS. Each flip of the
    // switch then gets 12 seconds to be noticed.
    Device::set_profile({.platform = Engine::Platform::IOS});
    start_network_state();
    pass(13);
    EXPECT_EQ(NetworkStateManager::NetworkType(), NetworkType::NonMobile);
    for (const bool is_on : {false, true}) {
        Network::set_is_on(is_on);
        pass(12);
    }
    EXPECT_THAT(m_changes, ElementsAre(true, false, true));
}

TEST_F(NetworkState, AsksForTheDateAndPutsOffASecondQuery) {
    // Eighty hex zeros fill the first 40 bytes of the 48-byte NTP reply, so the last eight are its
    // transmit time. Their second half is a binary fraction: 80000000 is half of the full range,
    // hence the 500 milliseconds below.
    m_time_server.answer(from_hex(std::string(80, '0') + "e93c7f0080000000"));
    start_network_state();
    // The second query follows before the first has settled. It is not lost: two requests go out
    // and two dates come back.
    NetworkStateManager::query_network_date();
    query();

    Bytes request(48);
    request[0] = 0x1B;
    EXPECT_THAT(m_time_server.Requests(), ElementsAre(request, request));
    const DateTime date = DateTime(2024, 1, 1).add_milliseconds(500);
    EXPECT_THAT(m_dates, ElementsAre(date, date));
}

TEST_F(NetworkState, AShortReplyAndSilenceEndTheQueryAndLeaveTheNextFree) {
    start_network_state();
    // Twenty bytes are too few for a date, and the empty optional stands for no reply at all.
    // Neither may leave the query marked as running, or the last one would never be sent.
    for (const auto& reply : {std::optional(Bytes(20, 1)), std::optional<Bytes>()}) {
        m_time_server.answer(reply);
        query();
        EXPECT_TRUE(m_dates.empty());
    }
    m_time_server.answer(NOON);
    query();
    EXPECT_THAT(m_dates, ElementsAre(NOON));
}

TEST_F(NetworkState, AReplyCutShortOfItsTransmitTimeSetsNoDate) {
    for (const Bytes& reply : {Bytes{1, 2, 3}, Bytes(47, 1)}) NetworkStateManager::parse_ntp_data(reply);
    EXPECT_TRUE(m_dates.empty());
    // Three zero bytes are as short as the first reply refused above, yet they raise the event. A
    // reply made only of zeros is therefore judged by its content, not its length.
    NetworkStateManager::parse_ntp_data(Bytes(3));
    EXPECT_THAT(m_dates, ElementsAre(DateTime())) << "an empty reply still gives the zero date";
}

TEST_F(NetworkState, ARefusingHostGivesWayToTheNext) {
    Settings::set("time.hosts", "127.0.0.2, 127.0.0.1");
    start_network_state();
    pass(12);
    // The first host refuses, and this query ends without a date instead of trying the second host
    // itself. The next query goes to the second host, and the connection counts as up throughout.
    query();
    EXPECT_TRUE(m_dates.empty());
    EXPECT_TRUE(NetworkStateManager::isConnected());
    query();
    EXPECT_THAT(m_dates, ElementsAre(NOON));
}

class NetworkClock : public NetworkState {
protected:
    NetworkClock() {
        NetworkTime::on_date_query_fail_event.subscribe([this] { ++m_failures; });
        start_network_state();
    }

    // The answer must be in place before the query goes out, and the network settled before the
    // caller looks at the result.
    void reply_with(DateTime date) {
        m_time_server.answer(date);
        NetworkTime::update_network_date();
        settle_network();
    }

    int m_failures = 0;
};

TEST_F(NetworkClock, RunsOnFromTheReplyWhateverTheDeviceSaysUntilAResume) {
    NetworkTime::initialize();
    settle_network();
    // The device date jumps three days ahead, but the projection counts only elapsed time from the
    // reply. Of the 2.9 seconds, the whole 2 are added.
    Clock::start_at(NOON.add_days(3));
    Clock::advance(2.9);
    EXPECT_EQ(NetworkTime::ProjectedDate(), NOON.add_seconds(2));

    Scene::notify_pause(true);
    EXPECT_EQ(TimeSaver::load_date("NetworkStateManager::LastNetworkDate"), NOON.add_seconds(2));
    m_time_server.answer(NOON.add_hours(1));
    Scene::notify_pause(false);
    // Resuming discards the old projection at once, so until the new reply arrives there is no
    // date rather than a stale one.
    EXPECT_EQ(NetworkTime::ProjectedDate(), DateTime::MIN);
    settle_network();
    EXPECT_EQ(NetworkTime::ProjectedDate(), NOON.add_hours(1));
    EXPECT_THAT(NetworkTime::NetworkDateHistory().ToArray(),
                ElementsAre("", testing::StartsWith("NetworkTime "), testing::StartsWith("<b>NetworkTime ")));

    // With a startup offset of one day, the projection follows QVDateTime plus that day, although
    // the reply itself says NOON.
    QVDateTime::set_network_startup_date(TimeSpan::from_days(1));
    reply_with(NOON);
    EXPECT_EQ(NetworkTime::ProjectedDate(), QVDateTime::UtcNow().add_days(1));
}

TEST_F(NetworkClock, RejectsWhatIsNotLaterAndAsksAgainAfterTwoMinutes) {
    TimeSaver::save_date("NetworkStateManager::LastNetworkDate", NOON.add_days(1));
    NetworkTime::initialize();
    settle_network();
    reply_with(NOON);
    // One failure comes from initialize and one from the repeated reply, both of them NOON and a
    // day before the saved date.
    EXPECT_EQ(m_failures, 2);
    EXPECT_FALSE(NetworkTime::IsLoginDateSet());

    m_time_server.answer(NOON.add_seconds(1));
    // The next query is due after 120 seconds: nothing has changed after 119, and the date is
    // there after 121. One second past the refused NOON is enough, even though the saved date lay
    // a day ahead.
    pass(119);
    EXPECT_FALSE(NetworkTime::IsLoginDateSet());
    pass(2);
    EXPECT_EQ(NetworkTime::LastConfirmedDate(), NOON.add_seconds(1));

    const LogCapture log;
    // This reply has its full 48 bytes, but all are zero, so it is reported as empty and counted
    // as a failure.
    m_time_server.answer(Bytes(48));
    query();
    EXPECT_EQ(m_failures, 3);
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("ntp_data is empty!")));
}

TEST_F(NetworkClock, FailsAtOnceOfflineAndAsksWhenBackOnline) {
    Network::set_is_on(false);
    settle_network();
    NetworkTime::initialize();
    // The failure is counted before the network is settled, so no waiting is involved. Once the
    // switch is on again, the query follows without another call from here.
    EXPECT_EQ(m_failures, 1);
    Network::set_is_on(true);
    settle_network();
    EXPECT_EQ(NetworkTime::ProjectedDate(), NOON);
}

}  // namespace
}  // namespace Ostrik
