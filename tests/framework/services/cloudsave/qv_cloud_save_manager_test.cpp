/*
 * Runs the cloud save manager against a local server with a real store, from posting a save
 * through loading the headers to fetching its text. The manager is static and answers through
 * events, which Outcomes writes down as one ordered list of words. A fetch needs the headers
 * loaded first, so most tests go through post, load_header and then a load. Time, the network, the
 * session and the server itself are switched by the tests to reach the queueing, the retries and
 * the token repair.
 */
#include "framework/services/cloudsave/qv_cloud_save_manager.h"

#include <gmock/gmock.h>

#include "engine/net/network.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "standins/server/server_store.h"
#include "support/frames.h"
#include "support/logged_in_fixture.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using ErrorCode = QVServerCall::ErrorCode;
using testing::ElementsAre;
using Testing::settle_network;

constexpr auto SAVE_TYPE = "CloudSaveVorskZuvo";

/// What the manager reported, in order.
struct Outcomes {
    // Success and failure of all three operations go into one list, so a test can compare the
    // order across them, for example "posted" followed by "load failed ServerInvalidData".
    Outcomes() {
        QVCloudSaveManager::OnHeaderInfoLoadSuccessEvent.subscribe([this] { events.push_back("header"); });
        QVCloudSaveManager::OnHeaderInfoLoadFailedEvent.subscribe(
            [this](ErrorCode code) { events.push_back(fmt::format("header failed {}", code)); });
        QVCloudSaveManager::OnSaveStatePostSuccessEvent.subscribe([this] { events.push_back("posted"); });
        QVCloudSaveManager::OnSaveStatePostFailedEvent.subscribe(
            [this](ErrorCode code) { events.push_back(fmt::format("post failed {}", code)); });
        QVCloudSaveManager::OnSaveStateLoadSuccessEvent.subscribe(
            [this](std::shared_ptr<const CloudSaveInfo> info, std::string text) {
                loaded_info = std::move(info);
                events.push_back("loaded " + text);
            });
        QVCloudSaveManager::OnSaveStateLoadFailedEvent.subscribe(
            [this](ErrorCode code) { events.push_back(fmt::format("load failed {}", code)); });
    }

    std::vector<std::string> events;
    std::shared_ptr<const CloudSaveInfo> loaded_info;
};

class CloudSaveTest : public Testing::LoggedInFixture {
protected:
    // Outcomes is a member and so is already listening when this body runs; each test starts
    // signed in as account-a.
    CloudSaveTest() {
        sign_in("account-a");
        QVCloudSaveManager::initialize();
    }

    // Posts and waits until the network is quiet. Tests that look at the state in between call the
    // manager directly.
    void post(const std::string& text) {
        QVCloudSaveManager::post_state(SAVE_TYPE, text);
        settle_network();
    }

    void load_header() {
        QVCloudSaveManager::load_header();
        settle_network();
    }

    std::vector<std::shared_ptr<const CloudSaveInfo>> saves() {
        return QVCloudSaveManager::get_available_save_states(SAVE_TYPE);
    }

    Outcomes outcomes;
};

TEST_F(CloudSaveTest, PostsAndFetchesTheNewestSaveOrTheOneAskedFor) {
    post(R"({"rank":3,"name":"Ölmütz"})");
    // The clock moves on by a minute so that the two saves get different timestamps; the strict
    // comparison below needs that.
    set_now(now() + 60);
    post(R"({"rank":4})");
    load_header();
    ASSERT_EQ(saves().size(), 2u);
    EXPECT_GT(saves()[0]->Timestamp, saves()[1]->Timestamp);

    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    settle_network();
    // Comparing shared pointers compares addresses: the event must pass the very header object
    // that the list holds, not an equal copy.
    EXPECT_EQ(outcomes.loaded_info, saves()[0]);

    QVCloudSaveManager::load_save_state(SAVE_TYPE, saves()[1]);
    settle_network();
    EXPECT_EQ(outcomes.loaded_info, saves()[1]) << "the header of the save that was asked for";
    EXPECT_THAT(outcomes.events, ElementsAre("posted", "posted", "header", R"(loaded {"rank":4})",
                                             R"(loaded {"rank":3,"name":"Ölmütz"})"));

    StatusReport::send_system_status_request();
    EXPECT_THAT(StatusReport::SystemStatus().value_or("Ostrik").value_or("Ostrik.CloudSave"),
                testing::StartsWith("\tCloud Save Type: CloudSaveVorskZuvo\n\t\tSave Timestamp (Last Posted): "));

    // Both posted texts contain "rank", so whichever row the query returns would show the word if
    // the text were stored as it was sent.
    const auto stored = Server().Context().store.query_one("SELECT save_data FROM cloud_saves LIMIT 1");
    EXPECT_EQ(Standins::sql_text((*stored)[0]).find("rank"), std::string::npos) << "the text is scrambled";
}

TEST_F(CloudSaveTest, AnotherAccountSeesNoneOfTheSavesAndCannotFetchThem) {
    post("mine");
    load_header();
    // Keeps a header of account-a, to be presented later under the session of account-b.
    const auto theirs = saves().at(0);

    sign_in("account-b");
    QVCloudSaveManager::load_save_state(SAVE_TYPE, theirs);
    settle_network();
    // The header read succeeds for the second account and simply holds nothing, so it ends in
    // "header" and not in a failure.
    load_header();
    EXPECT_TRUE(QVCloudSaveManager::get_header().empty());
    EXPECT_THAT(outcomes.events, ElementsAre("posted", "header", "load failed ServerInvalidData", "header"));
}

TEST_F(CloudSaveTest, ASaveThatDoesNotMatchItsChecksumIsRefused) {
    post("mine");
    load_header();
    // Only the text is changed and the rest of the row stays. The server still delivers it, and it
    // is the client that refuses, as the ClientInvalidData below shows.
    Server().Context().store.execute("UPDATE cloud_saves SET save_data = 'tampered'");
    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    settle_network();
    EXPECT_EQ(outcomes.events.back(), "load failed ClientInvalidData");
}

// There is no settle_network here: each failure must be reported within the call. The cases are a
// load without any header, an empty type, an empty text, and a header read while signed out.
TEST_F(CloudSaveTest, RefusesWhatItCannotSendWithoutAsking) {
    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    QVCloudSaveManager::post_state("", "text");
    QVCloudSaveManager::post_state(SAVE_TYPE, "");
    sign_out();
    QVCloudSaveManager::load_header();
    EXPECT_THAT(outcomes.events, ElementsAre("load failed ClientInvalidData", "post failed ClientInvalidData",
                                             "post failed ClientInvalidData", "header failed ClientNotAllowed"));
}

TEST_F(CloudSaveTest, PostsMadeOfflineAreSentOldestFirstOnceOnline) {
    Engine::Network::set_is_on(false);
    // Lets the change to offline take effect before the posts are made, so that they are queued.
    settle_network();
    QVCloudSaveManager::post_state(SAVE_TYPE, "first");
    QVCloudSaveManager::post_state(SAVE_TYPE, "second");
    settle_network();
    EXPECT_EQ(QVCloudSaveManager::QueuedPostCount(), 2u);

    Engine::Network::set_is_on(true);
    settle_network();
    EXPECT_THAT(outcomes.events, ElementsAre("posted", "posted"));
    load_header();
    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    settle_network();
    EXPECT_EQ(outcomes.events.back(), "loaded second");
}

TEST_F(CloudSaveTest, AHeaderReadIsTriedOnceMoreAfterFiveSeconds) {
    post("mine");
    load_header();
    // With the server gone, the next read fails without an event. The last entry is still the
    // "header" of the read before it, until the single retry has failed as well.
    Server().stop();
    load_header();
    EXPECT_EQ(outcomes.events.back(), "header") << "not yet failed";
    // The extra tenth of a second makes sure that the delay has passed.
    Testing::run_seconds(QVCloudSaveManager::RETRY_POST_DELAY + 0.1);
    settle_network();
    EXPECT_EQ(outcomes.events.back(), "header failed CallFailed");
    EXPECT_EQ(saves().size(), 1u) << "a failed read keeps the headers";
}

// A post made while an older one waits for its token repair is sent after it, so the newest save is the last posted.
TEST_F(CloudSaveTest, APostWaitsForTheOneBeforeItThroughATokenRepair) {
    expire_session();
    QVCloudSaveManager::post_state(SAVE_TYPE, "older");
    settle_network();
    // An assertion and not an expectation, because finishing a repair that never began would make
    // the rest of the test meaningless.
    ASSERT_TRUE(repair->pending);
    EXPECT_TRUE(QVCloudSaveManager::IsPostingData());

    QVCloudSaveManager::post_state(SAVE_TYPE, "newer");
    settle_network();
    // The count covers only posts that wait. The older one is under way, held up by its repair,
    // and is not included.
    EXPECT_EQ(QVCloudSaveManager::QueuedPostCount(), 1u);
    repair->finish();
    settle_network();
    EXPECT_THAT(outcomes.events, ElementsAre("posted", "posted"));

    load_header();
    QVCloudSaveManager::load_latest_save_state(SAVE_TYPE);
    settle_network();
    EXPECT_EQ(outcomes.events.back(), "loaded newer");
}

// The resent post is not repaired again: it ends in the repair's error after its retries, and the queue goes on.
TEST_F(CloudSaveTest, ARepairIsTriedOnceThenThePostFailsAndTheQueueGoesOn) {
    // The loop runs one round more than the maximum number of retries, each round long enough for
    // one retry delay and its request.
    const auto pass_retries = [] {
        for (int retry = 0; retry <= QVCloudSaveManager::MAX_STATE_POST_RETRY_ATTEMPTS; ++retry) {
            Testing::run_seconds(QVCloudSaveManager::RETRY_POST_DELAY + 0.1);
            settle_network();
        }
    };
    // The repair will finish, but the server does not accept the session afterwards, so the resent
    // post meets the same error again.
    repair->renews_on_server = false;
    expire_session();
    QVCloudSaveManager::post_state(SAVE_TYPE, "first");
    settle_network();
    // Posted before the repair finishes, so it has to wait behind the first one.
    QVCloudSaveManager::post_state(SAVE_TYPE, "second");
    repair->finish();
    settle_network();
    pass_retries();
    EXPECT_THAT(outcomes.events, ElementsAre("post failed ClientTokenExpired"));
    ASSERT_TRUE(repair->pending) << "the queued post was sent, and is repaired in its turn";

    repair->finish();
    settle_network();
    pass_retries();
    // One repair for each of the two posts: the resends after the first repair did not ask for
    // another.
    EXPECT_EQ(repair->repairs, 2);
    EXPECT_THAT(outcomes.events, ElementsAre("post failed ClientTokenExpired", "post failed ClientTokenExpired"));
    EXPECT_FALSE(QVCloudSaveManager::IsPostingData());
}

}  // namespace
}  // namespace Ostrik
