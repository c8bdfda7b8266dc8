/*
 * Runs the whole configuration start with fake services and real local servers. The setup reports
 * once three parties have answered: the configuration files, the network services and analytics.
 * The fixture holds back the last two until a test releases them, and a child process with the
 * same sandbox plays an earlier run that leaves a cache and a split test. Most checks then ask
 * which source won: server, cache or built-in file.
 */
#include "framework/config/remote_config_setup.h"

#include <gmock/gmock.h>

#include "engine/device/device.h"
#include "engine/device/settings.h"
#include "standins/server/published_config_area.h"
#include "standins/server/stand_in_server.h"
#include "support/ab_override.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace Ostrik {
namespace {

using Testing::TestServer;

// Services that answer when a test says so: the listeners are stored and called later by the
// fixture, and tracked events are kept by name for inspection.
struct FakeServices : RemoteConfigServices {
    bool IsConnected() const override { return is_connected; }
    std::string AbbreviatedGameName() const override { return "GAME"; }
    void query_network_services(const Engine::Action<>& listener) override { on_loaded = listener; }
    Place Location() const override { return {"-", "Bavaria"}; }
    void listen_to_analytics(const AnalyticsListeners& listeners) override { analytics = listeners; }
    void track_event(std::string_view name, const Engine::ValueMap& parameters) override { events[name] = parameters; }

    bool is_connected = true;
    Engine::Action<> on_loaded;
    AnalyticsListeners analytics;
    Engine::ValueMap events;
};

class RemoteConfigSetupTest : public testing::Test {
protected:
    static constexpr auto DEAD_URL = "http://127.0.0.1:1";

    void boot(const std::string& url) {
        // The address and the services have to be in place before init, and the report is
        // subscribed to before it as well, so that an early one is counted too.
        Engine::Settings::set("config.url", url);
        setup.set_services(services);
        setup.OnConfigLoaded.subscribe([this] { ++reports; });
        setup.init();
        setup.reload_assets();
        ABVariables::initialize();
    }

    void answer_services() {
        services->on_loaded();
        // A failed analytics start counts as an answer; without it a player whose analytics never
        // start would wait for the report.
        services->analytics.on_configuration_failed();
    }

    void boot_to_the_end(const std::string& url) {
        boot(url);
        Testing::finish_pending_work();
        answer_services();
        EXPECT_EQ(reports, 1);
    }

    static TestServer::Reply published(int fail_limit) {
        // The version header repeats the fail limit, so another limit is also another version and
        // is seen as a change. The Port layer names no test in its conditions: its own name and
        // those of its segments are matched against the split test that the player is in.
        return {
            .body = fmt::format(R"json([{{"name":"published","order":10,"contents":{{"int:Feedback.FailLimit":{}}}}},
                    {{"name":"Port","order":20,"enabled":"check_ab_test_enabled()","segments":[
                        {{"segname":"A","prereq":"matches_ab_seg_name()","contents":{{"int:Feedback.SenderPort":1}}}},
                        {{"segname":"B","prereq":"matches_ab_seg_name()","contents":{{"int:Feedback.SenderPort":2}}}}]}}])json",
                                fail_limit),
            .headers = {{"x-amz-version-id", std::to_string(fail_limit)}}};
    }

    /// An earlier run, which downloaded a fail limit of 8 and was put in a split test.
    void run_once_online() {
        ASSERT_TRUE(Testing::run_in_child([&] {
            TestServer server;
            server.answer("/game/Published.rcfg", published(8));
            boot_to_the_end(server.url());
            // Being put in test Port, segment B, turns the sender port into 2. The second message
            // brings a plain parameter, which unlike the split test does not outlast the run.
            services->analytics.on_game_parameters({{"abTest", "Port"}, {"abSegment", "B"}});
            services->analytics.on_game_parameters({{"int:UpdateGame.RewardAmount", 9}});
            EXPECT_EQ(ABVariables::FEEDBACK_SENDER_PORT->Value(), 2);
            EXPECT_EQ(ABVariables::UPDATE_GAME_REWARD_AMOUNT->Value(), 9);
        }));
    }

    static int fail_limit() { return ABVariables::FEEDBACK_FAIL_LIMIT->Value(); }
    static std::string debug_value() {
        return RemoteConfig::Instance().Registry().get_string(Hash::H("Ostrik.DebugValues.StringValue")).value_or("");
    }

    Testing::Sandbox sandbox;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    RemoteConfigSetup& setup = RemoteConfigSetup::Instance();
    int reports = 0;
};

TEST_F(RemoteConfigSetupTest, ReportsOnceAllThreeHaveAnswered) {
    Testing::LogCapture log;
    Engine::Device::set_profile({.is_debug_build = true});
    boot(DEAD_URL);
    // Analytics answers here and once more, as a failure, in answer_services. That must still lead
    // to one report, and none before the network services have answered.
    services->analytics.on_configured(true);
    EXPECT_EQ(reports, 0);
    answer_services();
    EXPECT_EQ(reports, 1);

    EXPECT_TRUE(ABTestManager::Instance().get_base_segment());
    // The country "-" does not appear in the event; the region is sent alone.
    EXPECT_EQ(services->events["gameABTests"].to_string(), R"({"userRegion":"Bavaria"})");
    EXPECT_THAT(services->events["debug"]["additionalData"].to_string(),
                testing::HasSubstr(R"(StringValue":"Vorsk Zuvo)"));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(RemoteConfigSetupTest, PicksUpAChangedPublishedConfiguration) {
    run_once_online();
    TestServer server;
    server.answer("/game/Published.rcfg", published(11));
    // The address ends in a slash here, unlike the one in the earlier run, and must lead to the
    // same file.
    boot_to_the_end(server.url("/"));
    EXPECT_EQ(fail_limit(), 11);
    EXPECT_EQ(ABVariables::FEEDBACK_SENDER_PORT->Value(), 2) << "the split test is kept";
    EXPECT_EQ(ABVariables::UPDATE_GAME_REWARD_AMOUNT->Value(), 5) << "other parameters are not";

    server.answer("/game/Published.rcfg", published(12));
    setup.request_new_values_from_server();
    Testing::finish_pending_work();
    EXPECT_EQ(fail_limit(), 12);
    // The second report comes from the new download alone; the services are not asked to answer
    // again.
    EXPECT_EQ(reports, 2);
}

TEST_F(RemoteConfigSetupTest, OfflineTheCacheServes) {
    run_once_online();
    services->is_connected = false;
    boot_to_the_end(DEAD_URL);
    EXPECT_EQ(fail_limit(), 8);
}

TEST_F(RemoteConfigSetupTest, WithADeadServerAndNoCacheTheBuiltInFileServes) {
    // An empty split-test file from a failed save must not keep the start from completing.
    Engine::Files::write(RemoteConfig::get_config_save_directory() / "split-test.rcfg", "").or_throw();
    boot_to_the_end(DEAD_URL);
    EXPECT_TRUE(ABTestManager::Instance().get_base_segment());
    EXPECT_EQ(fail_limit(), 3);
}

TEST_F(RemoteConfigSetupTest, AStalledServerIsGivenUpAfterTheTimeOut) {
    run_once_online();
    TestServer server;
    server.answer("*", {.fault = TestServer::Fault::Stall});
    boot(server.url());
    answer_services();
    // The limit lies between 14.9 and 15.1 seconds. Services have already answered, so the
    // download is all that the report waits for.
    Testing::run_seconds(14.9);
    EXPECT_EQ(reports, 0);
    Testing::run_seconds(0.2);
    EXPECT_EQ(reports, 1);

    // The reply that comes after the limit must change nothing: the cached 8 stays in use and no
    // second report follows.
    server.answer("*", published(11));
    server.end_stalls();
    Testing::finish_pending_work();
    EXPECT_EQ(fail_limit(), 8);
    EXPECT_EQ(reports, 1);
}

TEST_F(RemoteConfigSetupTest, PicksUpWhatOurServerPublishes) {
    Standins::StandInServer server({.time_port = -1});
    server.start();
    const auto publish = [&](int limit) {
        Standins::publish_configuration(server.Context().store, "game/Published.rcfg", published(limit).body);
    };
    publish(21);
    Engine::Settings::set("server.url", server.Url());
    boot_to_the_end("");
    EXPECT_EQ(fail_limit(), 21);

    publish(22);
    setup.request_new_values_from_server();
    Testing::finish_pending_work();
    EXPECT_EQ(fail_limit(), 22);
    EXPECT_EQ(reports, 2);
}

// An empty cached copy, as a failed write leaves, and a server that does not answer: the built-in copy serves.
TEST_F(RemoteConfigSetupTest, AnEmptyCachedCopyAndADeadServerStillLoad) {
    const auto cached = RemoteConfig::get_config_cache_directory() / "Release" / "Published.rcfg";
    Engine::Files::write(cached, "").or_throw();
    // The stored version claims that there is a good copy, while the file beside it has no
    // content; the version alone must not be believed.
    Engine::Files::write(cached.string() + ".meta", R"({"x-amz-version-id":"7"})").or_throw();
    Standins::StandInServer server({.time_port = -1});
    server.start();
    const std::string url = server.Url();
    // Stopping the server after taking its address gives a well-formed address at which nothing
    // answers any more.
    server.stop();
    Engine::Settings::set("server.url", url);

    boot_to_the_end("");
    EXPECT_EQ(debug_value(), "Vorsk Zuvo 1.30");
}

}  // namespace
}  // namespace Ostrik
