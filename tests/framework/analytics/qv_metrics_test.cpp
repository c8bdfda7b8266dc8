#include <gmock/gmock.h>
#include <httplib.h>

#include "app/register_types.h"
#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/analytics/metrics.h"
#include "framework/analytics/qv_metrics_adapter.h"
#include "framework/analytics/qv_metrics_session_handler.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/session/session_manager.h"
#include "standins/server/server_store.h"
#include "support/frames.h"
#include "support/stand_in_fixture.h"
#include "support/test_server.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using namespace Engine;
using Testing::TestServer;

// Must equal the password the auth endpoint accepts, or the credentials test gets no token. The
// restart test also searches the logs for it, so a stale value here would leave that search
// looking for the wrong text.
constexpr std::string_view PASSWORD = "vz-metrics-6Tn1gVe7";

/// Everything the console and the levelled log are given.
class EveryLine : public Tracked {
public:
    // Lines logged before construction are missed, so create the object ahead of the code whose
    // output is to be searched.
    EveryLine() {
        Console::on_entry_event.subscribe(this, [this](const LogEntry& entry) { m_text += entry.message + "\n"; });
        // A message that reaches both sources is stored twice, which makes no difference to the
        // substring checks.
        DebugManager::OnLogEvent.subscribe(
            this, [this](LogLevel, const LogMessage& message) { m_text += message.Text() + "\n"; });
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Does not touch the network state: the caller decides whether the run is online by calling
// start_network_state() beforehand or leaving it out.
void start_metrics() {
    SessionManager::initialize();
    DeltaDNAManager::Instance().initialize();
    Metrics::initialize("", false, true);
}

// The quote and the bar in the name are there to catch faulty escaping; the restart test reads the
// same text back from the server's row.
void track_test_events(int count) {
    for (int index = 0; index < count; ++index) {
        Metrics::track_event(MetricEventData("testEvent", ValueMap{{"index", index}, {"name", "a\"b|c"}}));
    }
}

/// Seconds of play, with every request answered as it comes.
void pass(int seconds) {
    // Pending work is finished after each second, so pass(12) gives twelve chances for a reply to
    // lead to the next request, not a single one at the end.
    for (int second = 0; second < seconds; ++second) {
        Testing::run_seconds(1);
        Testing::finish_pending_work();
    }
}

// A listing that fails counts as zero files, the same as an empty cache.
int cache_files() {
    const auto files = Files::list((Folders::Data() / QVMetricsAdapter::CACHE_DIRECTORY_NAME).string(), "Events_*");
    return files ? static_cast<int>(files->size()) : 0;
}

class QVMetricsServerTest : public Testing::StandInFixture {
protected:
    QVMetricsServerTest() {
        start();
        GetGeoLocation::set_current_geo_location({"US", "CA", "Sea Town"});
    }

    // Reads the server's table directly, so it counts what really arrived, not what the client
    // believes it sent. Without a row it gives -1, which keeps the waiting loops going and fails
    // the equality checks.
    int stored(std::string_view event_name) {
        const auto row = Server().Context().store.query_one("SELECT COUNT(*) FROM metrics_events WHERE event_name = ?",
                                                            {std::string(event_name)});
        return row ? static_cast<int>(Standins::sql_int(row->at(0))) : -1;
    }

    // Left out of the fixture's constructor so that a test can choose when the network appears;
    // the restart test needs its first run offline.
    static void go_online() { Testing::start_network_state(); }

    Testing::TimeServer m_time_server;
};

TEST_F(QVMetricsServerTest, EventsQueuedOfflineOutlastARestartAndArriveOnce) {
    // The first run lives in a child, so its singletons and memory are gone when the second run
    // starts below. What it wrote to disk is all that carries over.
    ASSERT_TRUE(Testing::run_in_child([] {
        start_metrics();
        track_test_events(3);
        pass(12);
        // Pausing the app has to push buffered events to disk, since a paused app may never
        // resume. The three events are then expected together in one file.
        SessionManager::OnApplicationPauseEvent().raise(true);
        Preferences::flush();
        EXPECT_EQ(cache_files(), 1);
        EXPECT_TRUE(QVMetricsSessionHandler::Instance().AuthToken().empty());
    }));
    EXPECT_EQ(stored("testEvent"), 0);

    // Made before the network and metrics start, so that a token logged during the very first
    // exchange would be caught.
    const EveryLine lines;
    go_online();
    start_metrics();
    // Waits at most 20 rounds of 3 seconds and leaves as soon as the three events are there.
    for (int round = 0; round < 20 && stored("testEvent") < 3; ++round) pass(3);
    EXPECT_EQ(stored("testEvent"), 3);
    // The single options row therefore came from the first run's cache file.
    EXPECT_EQ(stored("options"), 1) << "the options event of this run is still in memory";
    EXPECT_EQ(cache_files(), 0);

    // Twenty more seconds give a second upload of the same file time to show up as extra rows.
    pass(20);
    EXPECT_EQ(stored("testEvent"), 3);
    const auto row = Server().Context().store.query_one(
        "SELECT event_json, user_id FROM metrics_events WHERE event_name = 'testEvent' ORDER BY id LIMIT 1");
    ASSERT_TRUE(row);
    const auto event = Json::parse_map(Standins::sql_text(row->at(0)));
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["eventParam"]["name"], Value("a\"b|c"));
    // sequenceID is not set by track_test_events; the metrics code adds it, and 2 is expected for
    // the earliest stored test event.
    EXPECT_EQ((*event)["eventParam"]["sequenceID"], Value(2));
    EXPECT_EQ(Standins::sql_text(row->at(1)), UserIDs::get_user_id(UserIDType::PlayerID));

    const std::string token = QVMetricsSessionHandler::Instance().AuthToken();
    // Has to come before the searches: an empty string is found in any text, so they would tell
    // nothing about a real token.
    ASSERT_FALSE(token.empty());
    EXPECT_THAT(lines.Text(), testing::Not(testing::HasSubstr(token)));
    EXPECT_THAT(lines.Text(), testing::Not(testing::HasSubstr(PASSWORD)));
    EXPECT_THAT(Testing::network_log(), testing::Not(testing::HasSubstr(token)));
    EXPECT_NE(Preferences::get_string(QVMetricsSessionHandler::SAVE_KEY_AUTH_TOKEN), token) << "stored in the clear";
}

TEST_F(QVMetricsServerTest, ATokenTheServerForgotIsRenewedAndTheEventsStillArrive) {
    go_online();
    start_metrics();
    pass(8);
    ASSERT_TRUE(QVMetricsSessionHandler::Instance().HasActiveSession());
    const std::string first = QVMetricsSessionHandler::Instance().AuthToken();

    // The client still holds its token while the server no longer knows it. The upload must be
    // refused, a new token fetched and the same events sent again, which is why the token is
    // compared with the first one at the end.
    Server().Context().store.execute("DELETE FROM metrics_tokens");
    track_test_events(2);
    // Writes the cache file now, so the test does not depend on when the buffer would next be
    // flushed.
    QVMetricsAdapter::flush_event_buffer_to_disk();
    for (int round = 0; round < 10 && stored("testEvent") < 2; ++round) pass(3);
    EXPECT_EQ(stored("testEvent"), 2);
    EXPECT_NE(QVMetricsSessionHandler::Instance().AuthToken(), first);
}

TEST_F(QVMetricsServerTest, TheEndpointsRefuseAbsentForgedAndWrongCredentials) {
    httplib::Client client("127.0.0.1", Server().Port());
    // Returns the status of any reply, also of accepted ones. 0 means no reply came at all, which
    // matches none of the expected codes.
    const auto refused = [&](const std::string& path, const httplib::Headers& headers, const std::string& body) {
        const auto reply = client.Post(path, headers, body, "application/json");
        return reply ? reply->status : 0;
    };
    const std::string session = R"({"userID":"u","country":"US","os":"x","deviceType":"y"})";
    const std::string bulk = R"({"userID":"u","sessionID":"s","events":[]})";
    EXPECT_EQ(refused("/metrics/session", {}, session), 401);
    EXPECT_EQ(refused("/metrics/session", {{"Authorization", "Bearer forged"}}, session), 401);
    EXPECT_EQ(refused("/metrics/events/bulk", {}, bulk), 401);
    EXPECT_EQ(refused("/metrics/events/bulk", {{"Authorization", "Bearer " + std::string(64, 'a')}}, bulk), 401);
    EXPECT_EQ(refused("/metrics/auth", {}, R"({"key":"vorskzuvo-client","password":"guess"})"), 401);
    // A body that cannot be parsed is answered with 400, apart from the 401 for a wrong password.
    EXPECT_EQ(refused("/metrics/auth", {}, "not json"), 400);

    const auto granted =
        client.Post("/metrics/auth", R"({"key":"vorskzuvo-client","password":")" + std::string(PASSWORD) + "\"}",
                    "application/json");
    ASSERT_TRUE(granted);
    const auto token = Json::parse_map(granted->body);
    ASSERT_TRUE(token);
    const httplib::Headers bearer = {{"Authorization", "Bearer " + (*token)["access_token"].to_string()}};
    // This must stay ahead of the session request below. The token is valid here, so 422 can come
    // from the unknown session alone.
    EXPECT_EQ(refused("/metrics/events/bulk", bearer, bulk), 422) << "a session that was never opened";
    EXPECT_EQ(refused("/metrics/session", bearer, session), 200);
}

/// The metrics server answers with this everywhere.
class QVMetricsGarbageTest : public testing::TestWithParam<TestServer::Reply> {};

// Whatever the reply, the client must neither give up nor flood the server, and the events must
// stay on disk.
TEST_P(QVMetricsGarbageTest, KeepsPollingCalmlyAndKeepsTheEvents) {
    const Testing::Sandbox sandbox;
    App::register_types();
    UserIDs::initialize();
    TestServer server;
    Testing::TimeServer time_server;
    server.answer("/metrics/*", GetParam());
    Settings::set("server.url", server.url());
    GetGeoLocation::set_current_geo_location({"US", "", ""});
    Testing::start_network_state();
    start_metrics();
    track_test_events(2);
    QVMetricsAdapter::flush_event_buffer_to_disk();
    pass(30);

    // At one try every five seconds, 30 seconds make about six requests. The bounds of 3 and 10
    // leave room for timing at both ends.
    int asked = 0;
    for (const auto& request : server.Requests()) asked += request.target.starts_with("/metrics/") ? 1 : 0;
    EXPECT_GE(asked, 3);
    EXPECT_LE(asked, 10) << "one try every five seconds";
    EXPECT_TRUE(QVMetricsSessionHandler::Instance().AuthToken().empty());
    EXPECT_EQ(cache_files(), 1);
    // A failed exchange must also release the sending flag, or later uploads would be held up.
    EXPECT_FALSE(QVMetricsAdapter::IsSendingToServer());
}

// The replies fail at different stages: broken transport, a body cut off midway, text that is no
// JSON, valid JSON with wrong types, and an error status. For the numeric access_token, the token
// must stay empty and not become "5".
INSTANTIATE_TEST_SUITE_P(Replies, QVMetricsGarbageTest,
                         testing::Values(TestServer::Reply{.fault = TestServer::Fault::Garbage},
                                         TestServer::Reply{.body = "{\"access", .fault = TestServer::Fault::CutShort},
                                         TestServer::Reply{.body = "<html>no</html>"},
                                         TestServer::Reply{.body = R"({"access_token": 5, "expires_in": "x"})"},
                                         TestServer::Reply{.status = 500, .body = "{}"}));

}  // namespace
}  // namespace Ostrik

namespace Ostrik {
namespace {

TEST_F(QVMetricsServerTest, RecordsFlushedWhileAFileIsOutGoInTheNextOne) {
    go_online();
    start_metrics();
    pass(8);
    ASSERT_TRUE(QVMetricsSessionHandler::Instance().HasActiveSession());
    track_test_events(2);
    QVMetricsAdapter::flush_event_buffer_to_disk();
    // Steps by single frames because pass() would finish the pending upload and miss the moment
    // when a file is out. The limit of 360 frames keeps a client that never sends from hanging the
    // test.
    for (int frame = 0; frame < 6 * 60 && !QVMetricsAdapter::IsSendingToServer(); ++frame) Testing::run_frames(1);
    ASSERT_TRUE(QVMetricsAdapter::IsSendingToServer());
    // These three are flushed while the first file is in flight. Were they added to that file,
    // they would vanish when it is deleted after its upload. Exactly 2 + 3 = 5 rows shows that
    // none were lost or sent twice.
    track_test_events(3);
    QVMetricsAdapter::flush_event_buffer_to_disk();
    for (int round = 0; round < 10 && stored("testEvent") < 5; ++round) pass(3);
    EXPECT_EQ(stored("testEvent"), 5);
}

}  // namespace
}  // namespace Ostrik

namespace Ostrik {
namespace {

/// A metrics server that grants at once and refuses the first uploads as unprocessable.
class QVMetricsRefusalTest : public testing::Test {
protected:
    // The replies and the address must be in place before start_metrics(), and the six seconds let
    // the client get its token and session before a test body begins.
    QVMetricsRefusalTest() {
        App::register_types();
        UserIDs::initialize();
        m_server.answer("/metrics/auth", {.body = R"({"access_token":"t-1","expires_in":60})"});
        m_server.answer("/metrics/session", {.body = R"({"sessionID":"s-1"})"});
        m_server.handle("/metrics/events/bulk", [this](const TestServer::Request&) {
            // The counter rises before the comparison: with m_refusals at 4, uploads 1 to 4 get
            // 422 and the fifth gets 200. With the initial 0, all are accepted.
            return TestServer::Reply{.status = ++m_uploads <= m_refusals ? 422 : 200, .body = "{}"};
        });
        Settings::set("server.url", m_server.url());
        GetGeoLocation::set_current_geo_location({"US", "", ""});
        Testing::start_network_state();
        start_metrics();
        pass(6);
    }

    Testing::Sandbox m_sandbox;
    TestServer m_server;
    Testing::TimeServer m_time_server;
    // Atomic because the server's handler changes and reads these while the test sets and checks
    // them.
    std::atomic<int> m_uploads = 0;
    std::atomic<int> m_refusals = 0;
};

TEST_F(QVMetricsRefusalTest, FiveUnprocessableAnswersDropTheFileAndFourDoNot) {
    m_refusals = 5;
    track_test_events(1);
    QVMetricsAdapter::flush_event_buffer_to_disk();
    for (int round = 0; round < 40 && cache_files() > 0; ++round) pass(1);
    EXPECT_EQ(m_uploads, 5);
    EXPECT_EQ(cache_files(), 0);

    // Without this reset the count would go on from 5 and the first upload would already be past
    // the limit. Reaching five again also shows that refusals of the dropped file are not held
    // against the new one.
    m_uploads = 0;
    m_refusals = 4;
    track_test_events(1);
    QVMetricsAdapter::flush_event_buffer_to_disk();
    for (int round = 0; round < 40 && cache_files() > 0; ++round) pass(1);
    EXPECT_EQ(m_uploads, 5) << "accepted at the fifth try";
    EXPECT_EQ(cache_files(), 0);
}

TEST(QVMetricsSession, AnExpiryBeyondTheCalendarEndsInItsLastYear) {
    const Testing::Sandbox sandbox;
    App::register_types();
    auto& handler = QVMetricsSessionHandler::Instance();
    // Hands the reply straight to the listener, so no server is needed. 1e300 seconds fits no
    // integer or date, so the expiry must be capped at year 9999 instead of overflowing.
    handler.on_auth_call_finished_listener({.Data = to_bytes(R"({"access_token":"far","expires_in":1e300})")});
    EXPECT_EQ(handler.AuthToken(), "far");
    EXPECT_EQ(handler.AuthTokenExpiry().Year(), 9999);
    // The handler is a singleton, so its token and running state would otherwise leak into later
    // tests in this process.
    handler.stop();
    handler.clear_auth_token();
}

TEST(QVMetricsSession, AStoredTokenPastItsExpiryIsNotUsed) {
    const Testing::Sandbox sandbox;
    App::register_types();
    ProtectedStore::set_string(QVMetricsSessionHandler::SAVE_KEY_AUTH_TOKEN, "old");
    // The expiry is kept as the decimal text of the clock's binary form; one minute in the past is
    // enough to make the token stale.
    Preferences::set_string(QVMetricsSessionHandler::SAVE_KEY_AUTH_TOKEN_EXPIRY,
                            std::to_string(Clock::Now().add_minutes(-1).to_binary()));
    auto& handler = QVMetricsSessionHandler::Instance();
    handler.initialize("player");
    // initialize() loads the token without judging its age. start() is the step that finds it
    // expired, clears it and removes the saved key.
    EXPECT_EQ(handler.AuthToken(), "old");
    handler.start();
    EXPECT_EQ(handler.AuthToken(), "");
    EXPECT_FALSE(Preferences::has_key(QVMetricsSessionHandler::SAVE_KEY_AUTH_TOKEN));
}

}  // namespace
}  // namespace Ostrik

namespace Ostrik {
namespace {

TEST_F(QVMetricsServerTest, AnInactiveSystemCachesAndUploadsTheBacklogOnceActive) {
    QVMetricsAdapter::set_configuration(false, std::nullopt, std::nullopt, 30);
    // The default of -1 tells a saved 0 apart from a key that was never written.
    EXPECT_EQ(Preferences::get_int(QVMetricsAdapter::SAVE_KEY_CONFIG_SYSTEM_ACTIVE, -1), 0);
    go_online();
    start_metrics();
    track_test_events(2);
    // Five seconds beyond the 30-second flush interval, so the routine has run once. The network
    // is up all along, which leaves the inactive setting as the reason that nothing is sent and no
    // token is requested.
    pass(35);
    EXPECT_EQ(cache_files(), 1) << "flushed by the 30 s routine";
    EXPECT_EQ(stored("testEvent"), 0);
    EXPECT_TRUE(QVMetricsSessionHandler::Instance().AuthToken().empty());

    // Switching on takes effect in the running system; the cached file goes out without a restart.
    QVMetricsAdapter::set_configuration(true, std::nullopt, std::nullopt, std::nullopt);
    for (int round = 0; round < 10 && stored("testEvent") < 2; ++round) pass(3);
    EXPECT_EQ(stored("testEvent"), 2);
}

}  // namespace
}  // namespace Ostrik
