/*
 * Checks the adapters between the game's analytics and outside SDKs by installing fakes that
 * record the calls they receive. A fake must be installed before the matching initialize or init
 * call, since that is when the SDK gets started. The tests then compare recorded calls with
 * expected ones, often in exact order, so an extra or repeated call fails as well as a missing
 * one. The managers are singletons and the fakes are held by shared pointers, so a test can still
 * read its fake after the manager is destroyed.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/data/json.h"
#include "engine/device/preferences.h"
#include "framework/analytics/app_health.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/analytics/deltadna/deltadna_metrics_adapter.h"
#include "framework/analytics/metrics.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;
using testing::ElementsAre;

/// An analytics SDK that stays busy uploading for as many frames as it is told.
class FakeDeltaDNA : public DeltaDNASdk {
public:
    // Keeps the user id of each start in order, so a test can see the restarts in between and not
    // just the final user.
    void start_sdk(const DeltaDNASdkConfiguration& configuration, const std::string& user_id) override {
        m_started = true;
        m_user = user_id;
        m_starts.push_back(user_id);
        m_live = configuration.environment == DeltaDNASdkConfiguration::Environment::Live;
    }
    void stop_sdk() override { m_started = false; }
    bool HasStarted() const override { return m_started; }
    // Each call uses up one unit, so the number counts polls and equals frames only if the caller
    // asks once per frame. Set to 1, it answers true once and drops to 0; from then on the first
    // test fails and the value never goes negative.
    bool IsUploading() const override { return m_uploading_frames > 0 && --m_uploading_frames >= 0; }
    std::string UserID() const override { return m_user; }
    void record_event(const std::string& name, const ValueMap& parameters) override {
        m_events.emplace_back(name, parameters);
    }

    bool m_started = false;
    bool m_live = false;
    std::string m_user;
    std::vector<std::string> m_starts;
    // Mutable because the const IsUploading() counts it down.
    mutable int m_uploading_frames = 0;
    std::vector<std::pair<std::string, ValueMap>> m_events;
};

class DeltaDNATest : public testing::Test {
protected:
    DeltaDNATest() {
        App::register_types();
        // The fake has to be in place before a test initializes the manager, which would otherwise
        // not start this SDK.
        DeltaDNASdk::install(m_sdk);
        UserIDs::initialize();
    }

    Testing::Sandbox m_sandbox;
    std::shared_ptr<FakeDeltaDNA> m_sdk = std::make_shared<FakeDeltaDNA>();
};

TEST_F(DeltaDNATest, TheLatestIdWinsEvenWhenItComesDuringARestart) {
    auto& manager = DeltaDNAManager::Instance();
    manager.initialize();
    const std::string first = m_sdk->m_user;

    // Set before the id changes, so the restart has to wait for the upload and "third" arrives
    // while "second" is still pending.
    m_sdk->m_uploading_frames = 10;
    manager.set_user_id("second");
    EXPECT_TRUE(manager.UserResetPending());
    manager.set_user_id("third");
    Testing::run_frames(60);
    EXPECT_FALSE(manager.UserResetPending());
    EXPECT_EQ(manager.CurrentUserID(), "third");
    EXPECT_EQ(m_sdk->m_user, "third");

    for (int frame = 0; frame < 90 && manager.UserResetPending(); ++frame) Testing::run_frames(1);
    // No upload is left to wait for, so a single frame is enough for this change.
    manager.set_user_id("fourth");
    Testing::run_frames(1);
    EXPECT_FALSE(manager.UserResetPending());
    EXPECT_EQ(m_sdk->m_user, "fourth") << "later changes are still heard";
    // "second" is started although "third" had already replaced it: the restart under way is
    // completed, and the newer id follows with a restart of its own.
    EXPECT_THAT(m_sdk->m_starts, ElementsAre(first, "second", "third", "fourth"));
}

TEST_F(DeltaDNATest, GlobalParametersWinAndProductsTakeTheirShape) {
    DeltaDNAManager::Instance().initialize();
    SessionManager::initialize();
    Metrics::initialize("", false, true);
    // The event below carries world 1 of its own. The global 2 must replace it, while amount,
    // which has no global value, stays at 3.
    Metrics::add_global_event_data("world", 2);
    DeltaDNAMetricsAdapter adapter;
    MetricEventData event("spend", ValueMap{{"world", 1}, {"amount", 3}});
    // Calls the adapter directly, so the check covers its own merging of the global parameters.
    adapter.track_event(event);
    // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(m_sdk->m_events.empty());
    EXPECT_EQ(m_sdk->m_events.back().second.value_or("world"), Value(2));
    EXPECT_EQ(m_sdk->m_events.back().second.value_or("amount"), Value(3));

    // The arguments are pointers so that null can mean absent; with all three absent the result is
    // an empty map.
    EXPECT_TRUE(DeltaDNAMetricsUtilities::convert_products_to_ddna_format(nullptr, nullptr, nullptr).empty());
    const ValueList currencies = {DeltaDNAMetricsUtilities::construct_virtual_currency("Gold", "PREMIUM", 5)};
    const Value plain(DeltaDNAMetricsUtilities::convert_products_to_ddna_format(nullptr, nullptr, &currencies));
    // Compares the written text, so the order of the keys counts as well as their values.
    EXPECT_EQ(
        Json::write(plain),
        R"({"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Gold","virtualCurrencyType":"PREMIUM","virtualCurrencyAmount":5}}]})");
    const std::string reward = "BusinessMilestone";
    // With a reward name the result changes shape: the name goes under rewardName and the products
    // move into a map under rewardProducts, instead of standing at the top level as above.
    const ValueMap named = DeltaDNAMetricsUtilities::convert_products_to_ddna_format(&reward, nullptr, &currencies);
    EXPECT_EQ(named.value_or("rewardName"), Value(reward));
    EXPECT_TRUE(named.value_or("rewardProducts").IsMap());
}

/// Counts what the attribution bridge is asked.
class FakeAppsFlyer : public AppsFlyerBridgePlugin {
public:
    void initialize(const std::string&, const std::string& customer_id) override {
        m_calls.push_back("init " + customer_id);
    }
    void set_customer_id(const std::string& id) override { m_calls.push_back("customer " + id); }
    void track_event(const std::string& name, const std::string& json) override {
        // The blank is added even when the JSON is empty, which is why the expected entries for
        // the heartbeat and for "x" end in a space.
        m_calls.push_back(name + " " + json);
    }

    std::vector<std::string> m_calls;
};

TEST(AppsFlyer, SendsAHeartbeatAtFirstAndEventsAsJson) {
    // A fresh sandbox holds no saved heartbeat, so the first initialize() has to send one.
    const Testing::Sandbox sandbox;
    App::register_types();
    UserIDs::initialize();
    SessionManager::initialize();
    const auto bridge = std::make_shared<FakeAppsFlyer>();
    AppsFlyerBridgePlugin::install(bridge);
    AppsFlyer::initialize();
    // The second call must add nothing: the expected list has one init and one heartbeat.
    AppsFlyer::initialize();
    // The number travels as af_quantity in the JSON, whereas the call without a number sends an
    // empty string.
    AppsFlyer::track_event("OfferCompleted", 3);
    AppsFlyer::track_event("x");
    const std::string player = UserIDs::get_user_id(UserIDType::PlayerID);
    EXPECT_THAT(bridge->m_calls, ElementsAre("init " + player, "Ostrik.AppsFlyer.Heartbeat ",
                                             R"(OfferCompleted {"af_quantity":3})", "x "));
    EXPECT_TRUE(Preferences::has_key(AppsFlyer::LAST_HEARBEAT_SAVE_KEY));
}

/// Remembers the calls that reach it.
class RecordingHealth : public EmbraceAdapter {
public:
    void breadcrumb(const std::string& message) override { m_seen.push_back(message); }
    std::vector<std::string> m_seen;
};

class FakeEmbrace : public EmbraceSdk {
public:
    void start_sdk() override { ++m_starts; }
    void log_network_request(const std::string&, EmbraceNetworkMethod method, std::int64_t, std::int64_t, int, int, int,
                             const std::optional<std::string>&) override {
        m_methods.push_back(method);
    }
    int m_starts = 0;
    std::vector<EmbraceNetworkMethod> m_methods;
};

TEST(AppHealth, EachAdapterOnceAndMethodsByTheirExactNames) {
    const auto sdk = std::make_shared<FakeEmbrace>();
    EmbraceSdk::install(sdk);
    const auto adapter = std::make_shared<RecordingHealth>();
    AppHealth::Instance().add_adapter(adapter);
    // Adding the same adapter again must have no effect, or "hello" would be seen twice.
    AppHealth::Instance().add_adapter(adapter);
    AppHealth::Instance().breadcrumb("hello");
    EXPECT_THAT(adapter->m_seen, ElementsAre("hello"));

    AppHealth::Instance().init("player");
    // A repeated init must not start the SDK a second time.
    AppHealth::Instance().init("player");
    EXPECT_EQ(sdk->m_starts, 1);
    // Names are matched with their case: "POST" is recognized, while lower-case "get" and an
    // absent method both become OTHER.
    for (const std::optional<std::string>& method :
         {std::optional<std::string>("POST"), std::optional<std::string>("get"), std::optional<std::string>()}) {
        AppHealth::Instance().log_network_request("http://x", method, 0, 1, 0, 0, 200);
    }
    EXPECT_THAT(sdk->m_methods,
                ElementsAre(EmbraceNetworkMethod::POST, EmbraceNetworkMethod::OTHER, EmbraceNetworkMethod::OTHER));
    // The next Instance() call builds a new object without adapters, so "gone" reaches nobody.
    // This also keeps the adapter out of later tests in the same process.
    AppHealth::destroy_singleton();
    AppHealth::Instance().breadcrumb("gone");
    EXPECT_THAT(adapter->m_seen, ElementsAre("hello"));
}

}  // namespace
}  // namespace Ostrik
