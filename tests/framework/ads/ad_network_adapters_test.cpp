/*
 * Runs the AppLovin MAX and Tapjoy adapters against fake SDKs that record requests and leave it to
 * the test to raise the network's events. A fixture installs its fake, the test initializes the
 * adapter, raises events and lets time pass by running frames. What the adapter reports is caught
 * by a listener that parses the JSON payloads. Many results depend on waits, so counts are
 * compared shortly before and shortly after the moment at which something is due.
 */
#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/data/json.h"
#include "engine/core/time/clock.h"
#include "engine/device/preferences.h"
#include "framework/ads/adapters/ad_network_plugins.h"
#include "framework/ads/adapters/applovin_max_adapter.h"
#include "framework/ads/adapters/tapjoy_adapter.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/device/phone_plugins.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

/// A video network that only records what it is asked.
class RecordingMax : public AppLovinMaxSdk {
public:
    void load_rewarded_ad(const std::string&) override { ++rewarded_loads; }
    void load_interstitial(const std::string&) override { ++interstitial_loads; }
    bool is_rewarded_ad_ready(const std::string&) override {
        // Counting the questions shows whether the adapter asked again or reused an earlier
        // answer.
        ++readiness_queries;
        return is_ready;
    }
    void create_banner(const std::string&, MaxBannerPosition) override { ++banners; }

    int rewarded_loads = 0, interstitial_loads = 0, readiness_queries = 0, banners = 0;
    bool is_ready = false;
};

/// What an adapter's events carried, in order.
struct Heard : Engine::Tracked {
    void listen(AdPayloadEvent& event, std::string name) {
        // The handler runs long after this call, so it keeps its own copy of the name. Both lists
        // grow together, so an index means the same event in each.
        event.subscribe(this, [this, name](std::string payload) {
            events.push_back(name);
            payloads.push_back(*Engine::Json::parse_map(payload));
        });
    }
    std::string text(std::size_t index, const std::string& key) const {
        const auto found = payloads.at(index).find(key);
        return found == payloads.at(index).end() ? "<none>" : found->second.to_string();
    }

    std::vector<std::string> events;
    std::vector<Engine::ValueMap> payloads;
};

void go_online() {
    UserIDs::initialize();
    MainThreadDispatcher::initialize();
    NetworkStateManager::Instance().initialize();
    QVNetworkStateAndroid().network_change_callback(true);
    // Gives the state manager frames in which to take up the change before a test relies on it.
    run_seconds(0.5);
}

class MaxAdapter : public testing::Test {
protected:
    // The members are built before this body runs, so the adapter already exists when the SDK is
    // installed. The SDK has to be in place before initialize() is called.
    MaxAdapter() {
        App::register_types();
        // With virtual time a wait of 64 seconds costs the test no real minute.
        Engine::Clock::make_virtual();
        AppLovinMaxSdk::install(m_sdk);
    }

    void start_online() {
        go_online();
        ASSERT_TRUE(NetworkStateManager::isConnected());
        m_adapter.initialize();
        // The fake does not report its own start, so the test does. The adapter answers by loading
        // its first video.
        m_sdk->on_sdk_initialized_event.raise();
    }

    // Declared first, so it is set up before the adapter, the SDK and the listener and torn down
    // after them.
    Sandbox m_sandbox;
    LogCapture m_log;
    std::shared_ptr<RecordingMax> m_sdk = std::make_shared<RecordingMax>();
    AppLovinMaxAdapter m_adapter;
    Heard m_heard;
};

TEST_F(MaxAdapter, FailedLoadsAreTriedAgainAfterADoublingWaitThatNeverShrinks) {
    start_online();
    ASSERT_EQ(m_sdk->rewarded_loads, 1) << "the SDK's start loads a video";
    const MaxErrorInfo error{204, "No Fill"};
    int loads = 1;
    for (const int wait : {2, 4, 8, 16, 32, 64, 64, 64}) {
        // The count is 8 only before the last round. A load succeeds there, yet the next failure
        // waits 64 seconds again: success does not take the wait back to 2.
        if (wait == 64 && loads == 8) {
            const MaxAdInfo info{"p"};
            m_sdk->on_rewarded_ad_loaded_event.raise("unit", &info);
        }
        m_sdk->on_rewarded_ad_load_failed_event.raise("unit", &error);
        // Stops half a second before the load is due and then goes half a second past it: for a
        // wait of 8 the checks come at 7.5 and 8.5 seconds.
        run_seconds(wait - 0.5);
        EXPECT_EQ(m_sdk->rewarded_loads, loads) << "before " << wait << " s";
        run_seconds(1);
        EXPECT_EQ(m_sdk->rewarded_loads, ++loads) << "after " << wait << " s";
    }
    EXPECT_EQ(m_adapter.IncentVideoRetryAttempt(), AppLovinMaxAdapter::MAX_RETRY_ATTEMPT);
}

TEST_F(MaxAdapter, ADisplayFailureFailsTheRewardEndsTheRequestAndLoadsAgain) {
    start_online();
    m_heard.listen(m_adapter.IncentVideoRewardFailedEvent, "failed");
    m_heard.listen(m_adapter.IncentVideoDismissedEvent, "dismissed");
    m_heard.listen(m_adapter.IncentVideoRewardGrantedEvent, "granted");
    static_cast<IIncentVideo&>(m_adapter).show("VideoProfitBoost", "boost");
    // Read after the show, so that only the load which follows the failure is counted.
    const int loads = m_sdk->rewarded_loads;

    const MaxErrorInfo error{-23, "Display failed"};
    const MaxAdInfo info{"boost"};
    m_sdk->on_rewarded_ad_display_failed_event.raise("unit", &error, &info);

    // The failure has to come before the dismissal, and the reward, though listened for, must not
    // be granted.
    EXPECT_THAT(m_heard.events, ElementsAre("failed", "dismissed"));
    EXPECT_EQ(m_heard.text(0, "QV_PROVIDER_NAME"), "AppLovinMax");
    // The SDK's event carries no alias, so the adapter has to keep the one given to show() until
    // the dismissal has gone out.
    EXPECT_EQ(m_heard.text(0, "QV_PLACEMENT_ALIAS"), "VideoProfitBoost");
    EXPECT_EQ(m_heard.text(0, "ERROR_CODE_QV"), "ERROR_QV_SDK_REPORTED_ERROR");
    EXPECT_THAT(m_heard.text(0, "SDK_ERROR_MESSAGE"), HasSubstr("Display failed"));
    EXPECT_EQ(m_heard.text(1, "QV_PLACEMENT_ALIAS"), "VideoProfitBoost");
    EXPECT_EQ(m_sdk->rewarded_loads, loads + 1);
}

TEST_F(MaxAdapter, RewardsPayAtLeastOneAndMissingInfoIsLoggedAndLeftOut) {
    start_online();
    m_heard.listen(m_adapter.IncentVideoRewardGrantedEvent, "granted");
    m_heard.listen(m_adapter.IncentVideoLoadedEvent, "loaded");
    const MaxAdInfo info{"crate"};
    // An amount of 0 is paid as 1, while the 7 after it stays as it is.
    m_sdk->on_rewarded_ad_received_reward_event.raise("unit", MaxReward{"Gems", 0}, &info);
    m_sdk->on_rewarded_ad_received_reward_event.raise("unit", MaxReward{"Gems", 7}, &info);
    // Without info the loaded event still goes out, just without the placement key.
    m_sdk->on_rewarded_ad_loaded_event.raise("unit", nullptr);

    EXPECT_EQ(m_heard.text(0, "REWARD_AMOUNT"), "1");
    EXPECT_EQ(m_heard.text(0, "QV_PLACEMENT_ID"), "crate");
    EXPECT_EQ(m_heard.text(1, "REWARD_AMOUNT"), "7");
    EXPECT_EQ(m_heard.text(2, "QV_PLACEMENT_ID"), "<none>");
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("add_success_details received a null ad_info object")));
}

TEST_F(MaxAdapter, ReadinessIsAskedAtMostOnceInFiveSeconds) {
    start_online();
    IIncentVideo& videos = m_adapter;
    m_sdk->is_ready = true;
    const int asked = m_sdk->readiness_queries;  // the time-until-ready routine asks too
    EXPECT_FALSE(videos.has_cached("any")) << "the first five seconds of the class give the start's answer";
    EXPECT_EQ(m_sdk->readiness_queries, asked);
    run_seconds(6);
    // Moves the clock without running frames, so the last answer grows too old while no routine
    // asks in between.
    Engine::Clock::advance(6);
    const int before = m_sdk->readiness_queries;
    EXPECT_TRUE(videos.has_cached("any"));
    // The call before this one asked the SDK. This one comes within five seconds of it and reuses
    // the answer, so the count rises by one.
    EXPECT_TRUE(videos.has_cached("any"));
    EXPECT_EQ(m_sdk->readiness_queries, before + 1);
}

TEST_F(MaxAdapter, OfflineItWaitsForTheNetworkAndRefusesBanners) {
    int finished = 0;
    Heard owner;
    // The event belongs to the class and not to one adapter, so the subscription is tied to a
    // local owner that ends with the test.
    AdWrapperBase::on_sdk_initialize_complete.subscribe(&owner, [&](AdWrapperBase*) { ++finished; });
    m_adapter.initialize();
    EXPECT_EQ(finished, 0);
    IBanner& banners = m_adapter;
    EXPECT_FALSE(banners.enable(90, AdSystemBannerPosition::Top, ""));
    EXPECT_EQ(m_sdk->banners, 0);

    // The adapter finishes its start by itself once the network is there, with no second call to
    // initialize().
    go_online();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(banners.enable(90, AdSystemBannerPosition::Top, ""));
    EXPECT_EQ(m_sdk->banners, 1);
}

/// An offerwall network whose connection and content the test decides.
class ScriptedTapjoy : public TapjoySdk {
public:
    class Placement : public TapjoyPlacement {
    public:
        explicit Placement(std::string name) : m_name(std::move(name)) {}
        std::string Name() const override { return m_name; }
        void request_content() override { ++requests; }
        bool IsContentReady() const override { return is_ready; }
        void show_content() override { ++shows; }

        std::string m_name;
        int requests = 0, shows = 0;
        bool is_ready = false;
    };

    bool IsConnected() const override { return is_connected; }
    void connect(const std::string&) override { ++connects; }
    void action_complete(const std::string& id) override { actions.push_back(id); }
    std::shared_ptr<TapjoyPlacement> create_placement(const std::string& name) override {
        // The map keeps the latest placement of a name, which is where the tests look up requests
        // and shows.
        return placements[name] = std::make_shared<Placement>(name);
    }

    bool is_connected = false;
    int connects = 0;
    std::vector<std::string> actions;
    std::map<std::string, std::shared_ptr<Placement>> placements;
};

class TapjoyOfferwall : public testing::Test {
protected:
    TapjoyOfferwall() {
        App::register_types();
        MainThreadDispatcher::initialize();
        UserIDs::initialize();
        TapjoySdk::install(m_sdk);
    }

    void connect() {
        // Set before the event is raised, so that a handler that asks for the connection already
        // sees it.
        m_sdk->is_connected = true;
        m_sdk->on_connect_success_event.raise();
    }

    Sandbox m_sandbox;
    LogCapture m_log;
    std::shared_ptr<ScriptedTapjoy> m_sdk = std::make_shared<ScriptedTapjoy>();
    TapjoyAdapter m_adapter;
    Heard m_heard;
};

TEST_F(TapjoyOfferwall, MilestonesReachedOfflineAreSentInOrderOnceConnected) {
    m_adapter.initialize();
    // Without a connection the milestones go into a queue in the preferences. The unknown key
    // below is logged and not queued.
    TapjoyAdapter::action_complete("RankAchieved_005");
    TapjoyAdapter::action_complete("RankAchieved_010");
    TapjoyAdapter::action_complete("NoSuchKey");
    const auto queue = Engine::Preferences::get_string(TapjoyAdapter::TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY);
    // A bar stands before each id, so two bars mean two queued milestones.
    ASSERT_EQ(std::count(queue.begin(), queue.end(), '|'), 2) << queue;
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Invalid Tapjoy action key used in action_complete: NoSuchKey")));

    connect();
    ASSERT_EQ(m_sdk->actions.size(), 2u);
    // Joining the sent ids as the queue does proves both their values and their order without
    // naming them here.
    EXPECT_EQ("|" + m_sdk->actions[0] + "|" + m_sdk->actions[1], queue);
    EXPECT_EQ(Engine::Preferences::get_string(TapjoyAdapter::TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY), "");

    // A queue of bars alone holds no id, so nothing is sent and the saved text stays as it was.
    Engine::Preferences::set_string(TapjoyAdapter::TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY, "||");
    TapjoyAdapter::send_completed_actions();
    EXPECT_EQ(m_sdk->actions.size(), 2u);
    EXPECT_EQ(Engine::Preferences::get_string(TapjoyAdapter::TAPJOY_QUEUED_PPE_EVENTS_SAVE_KEY), "||");
}

TEST_F(TapjoyOfferwall, AFailedConnectionIsTriedAgainEveryTenSeconds) {
    m_adapter.initialize();
    ASSERT_EQ(m_sdk->connects, 1);
    m_sdk->on_connect_failure_event.raise();
    // The ten seconds count from the failure: at 9.5 nothing has happened, and at 10.5 the second
    // attempt is out.
    run_seconds(9.5);
    EXPECT_EQ(m_sdk->connects, 1);
    run_seconds(1);
    EXPECT_EQ(m_sdk->connects, 2);
}

TEST_F(TapjoyOfferwall, AShowWaitsForContentAndFailsWhenNotConnected) {
    m_adapter.initialize();
    m_heard.listen(m_adapter.OfferwallFailedToLoadEvent, "failed");
    IOfferwall& wall = m_adapter;
    // Without a connection the show fails at once instead of waiting for content.
    wall.show("Offerwall", "offers");
    ASSERT_THAT(m_heard.events, ElementsAre("failed"));
    EXPECT_EQ(m_heard.text(0, "ERROR_CODE_QV"), "ERROR_QV_NOT_CONNECTED");
    EXPECT_EQ(m_heard.text(0, "QV_PLACEMENT_ID"), "offers");

    connect();
    wall.start();
    wall.show("Offerwall", "offers");
    wall.show("Offerwall", "offers");
    auto& placement = *m_sdk->placements.at("offers");
    EXPECT_EQ(placement.requests, 1) << "a request that is out is not made again";
    // The content comes at 2.5 seconds, between two checks. At 2.9 nothing is shown yet, and at
    // 3.1 the check at 3 has shown it, once in spite of two calls to show().
    run_seconds(2.5);
    placement.is_ready = true;
    EXPECT_TRUE(wall.has_cached("offers"));
    run_seconds(0.4);
    EXPECT_EQ(placement.shows, 0);
    run_seconds(0.2);
    EXPECT_EQ(placement.shows, 1) << "shown at the fourth check, three seconds after the show";

    // Takes the content away again, so that the later cache() has a reason to ask for more.
    placement.is_ready = false;
    m_sdk->on_request_failed_event.raise(m_sdk->placements.at("offers"), "No content");
    ASSERT_EQ(m_heard.events.size(), 2u);
    EXPECT_EQ(m_heard.text(1, "ERROR_CODE_QV"), "ERROR_QV_SDK_REPORTED_ERROR");
    EXPECT_EQ(m_heard.text(1, "SDK_ERROR_MESSAGE"), "No content");
    wall.cache("Offerwall", "offers");
    EXPECT_EQ(placement.requests, 2) << "a failed request may be made again";
}

}  // namespace
}  // namespace Ostrik
