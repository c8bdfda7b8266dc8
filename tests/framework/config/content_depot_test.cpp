/*
 * Checks how the depot fetches assets, caches them on disk and hands them on, against a local test
 * server. A refresh starts the requests and finish_pending_work lets them end; the depot's
 * callbacks then append each delivered text, and "all" at the end, to one list that the tests
 * compare. A version header decides whether the cached copy is still good.
 */
#include "framework/config/depot/content_depot.h"

#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace Ostrik {
namespace {

using Engine::Files;
using testing::ElementsAre;

class ContentDepotTest : public testing::Test {
protected:
    ContentDepotTest() {
        depot.init(std::make_shared<ValueRegistry>(), "Live");
        depot.CacheDirectory = folder.Path();
        depot.Callback = [this](const std::string&, const std::string&, const Engine::Bytes& bytes) {
            delivered.emplace_back(Engine::as_text(bytes));
        };
        depot.OnAllLoaded = [this] { delivered.push_back("all"); };
        // The tag ${Env} takes the environment given to init, so the request goes to /Live/a.
        depot.add_asset("A", "rcfg", {{"default", server.url("/${Env}/a")}});
    }

    /// Refreshes while the server holds that body and version; gives the methods asked and what was delivered.
    std::string fetch(const std::string& body, const std::string& version) {
        Testing::TestServer::Reply reply{.body = body};
        if (!version.empty()) reply.headers["x-amz-version-id"] = version;
        server.answer("/Live/a", reply);
        const auto before = server.Requests().size();
        depot.refresh(true);
        Testing::finish_pending_work();
        // A refresh that finds its version unchanged sends a single request, so the first and the
        // last one since the call are the same. When a download follows, their methods differ and
        // the result is "GET". The exchange empties the list for the next call, and at(0) throws
        // if nothing was delivered.
        return fmt::format("{} {}",
                           server.Requests().at(before).method == server.Requests().back().method ? "HEAD" : "GET",
                           std::exchange(delivered, {}).at(0));
    }

    Testing::TemporaryFolder folder;
    Testing::TestServer server;
    ContentDepot depot;
    std::vector<std::string> delivered;
};

TEST_F(ContentDepotTest, DownloadsOnlyWhatChanged) {
    EXPECT_EQ(fetch("one", "1"), "GET one");
    EXPECT_EQ(fetch("unseen", "1"), "HEAD one");
    EXPECT_EQ(fetch("two", "2"), "GET two");
    // A reply without a version cannot be compared later, so the next fetch downloads "two" again
    // although version 2 was seen before.
    EXPECT_EQ(fetch("unversioned", ""), "GET unversioned");
    EXPECT_EQ(fetch("two", "2"), "GET two");
    // An empty body is not accepted even under a new version; the cached "two" is delivered in its
    // place.
    EXPECT_EQ(fetch("", "3"), "GET two");
}

TEST_F(ContentDepotTest, KeepsNoVersionForBytesThatItCouldNotCache) {
    const auto cached = folder.Path() / "Live/A.rcfg";
    // A folder that is not empty stands where the cached file belongs, so writing it fails. The
    // downloaded bytes must be delivered all the same.
    Files::create_folder(cached / "in the way").or_throw();
    EXPECT_EQ(fetch("two", "2"), "GET two");

    Files::remove_tree(cached).or_throw();
    // If version 2 had been recorded in spite of the failed write, this stale "one" would pass as
    // current and be delivered.
    Files::write(cached, "one").or_throw();
    EXPECT_EQ(fetch("two", "2"), "GET two");
}

TEST_F(ContentDepotTest, LogsAFailedRequestAlsoForAnAssetRemovedMeanwhile) {
    Testing::LogCapture log;
    server.answer("/Live/a", {.status = 500});
    depot.refresh(true);
    depot.remove_asset("A");
    Testing::finish_pending_work();
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("on_http_header_received returned an error : ")));
    EXPECT_THAT(delivered, testing::IsEmpty());
}

TEST_F(ContentDepotTest, DeliversDependenciesFirstAndWaitsForNothingThatIsBroken) {
    Testing::LogCapture log;
    Files::write(folder.Path() / "B.rcfg", "b").or_throw();
    Files::write(folder.Path() / "Empty.rcfg", "").or_throw();
    depot.register_directory(folder.Path(), "*.rcfg");
    depot.add_asset("Missing", "rcfg", {{"Live", "res://No/Such.bytes"}});
    depot.add_dependencies("B", {"A"});
    // This closes a circle. It is logged and B still waits for A, which is why "a" arrives before
    // "b".
    depot.add_dependencies("A", {"B"});
    server.answer("*", {.body = "a"});

    // The second refresh must neither deliver nor log again: the lists below hold one entry for
    // each event of both rounds.
    for (int round = 0; round < 2; ++round) {
        depot.refresh(false);
        Testing::finish_pending_work();
    }
    EXPECT_THAT(delivered, ElementsAre("a", "b", "all"));
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("depend on each other"), testing::HasSubstr("is empty"),
                                          testing::HasSubstr("resource No/Such is null")));
}

}  // namespace
}  // namespace Ostrik
