#include "standins/ads/stand_in_ad_networks.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/device/settings.h"
#include "engine/render/window.h"
#include "engine/script/script_targets.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/device/phone_plugins.h"
#include "framework/services/network/network_state_manager.h"
#include "standins/ads/stand_in_ad_view.h"
#include "standins/server/offerwall_offers.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"
#include "support/frames.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"

namespace Standins {
namespace {

using namespace Testing;
using testing::ElementsAre;

// Serves both as the subscriber handed to the events and as the list that the fixture's handlers
// append to.
struct Calls : Engine::Tracked {
    std::vector<std::string> heard;
};

class StandInVideo : public testing::Test {
protected:
    // The network is brought up and reported as connected before the handlers are attached, with
    // half a second for that to settle.
    StandInVideo() {
        Ostrik::MainThreadDispatcher::initialize();
        Ostrik::NetworkStateManager::Instance().initialize();
        Ostrik::QVNetworkStateAndroid().network_change_callback(true);
        run_seconds(0.5);
        auto& max = m_max;
        max.on_rewarded_ad_loaded_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxAdInfo*) { m_calls.heard.push_back("loaded"); });
        max.on_rewarded_ad_load_failed_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxErrorInfo*) { m_calls.heard.push_back("no fill"); });
        max.on_rewarded_ad_displayed_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxAdInfo*) { m_calls.heard.push_back("displayed"); });
        max.on_rewarded_ad_received_reward_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxReward& reward, const Ostrik::MaxAdInfo*) {
                // The amount is an integer, so a reward of 1 is recorded as "reward 1", without
                // decimals.
                m_calls.heard.push_back("reward " + std::to_string(reward.amount));
            });
        max.on_rewarded_ad_hidden_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxAdInfo*) { m_calls.heard.push_back("hidden"); });
        max.on_rewarded_ad_display_failed_event.subscribe(
            &m_calls, [this](const std::string&, const Ostrik::MaxErrorInfo*, const Ostrik::MaxAdInfo*) {
                m_calls.heard.push_back("display failed");
            });
    }

    // A failed ASSERT_TRUE returns from this helper only; the calling test still runs on to its
    // own checks.
    void load_and_show() {
        m_max.load_rewarded_ad("unit");
        run_seconds(1.5);
        ASSERT_TRUE(m_max.is_rewarded_ad_ready("unit"));
        m_max.show_rewarded_ad("unit", "boost");
        run_frames(2);
    }

    static bool shows(const std::string& text) { return !Engine::ScriptTargets::find_text(text).empty(); }

    // Members are built in this order and destroyed in reverse, so the sandbox and the stage exist
    // before the ads object and outlast it.
    Sandbox m_sandbox;
    UIStage m_stage;
    DesktopAppLovinMax m_max;
    Calls m_calls;
};

TEST_F(StandInVideo, AWatchedVideoPaysOnceAtTheEndOfItsCountdownAndThenCloses) {
    load_and_show();
    EXPECT_TRUE(shows("Close"));
    EXPECT_TRUE(shows("Reward in 10 s"));
    EXPECT_TRUE(shows("Fernfizz"));
    Engine::Window::save_screenshot("stand_in_video.png");
    // Half a second past the full length, so that the countdown has certainly ended before the
    // reward text is looked for.
    run_seconds(StandInAdView::VIDEO_SECONDS + 0.5);
    EXPECT_TRUE(shows("Reward earned!"));
    tap_text("Close");
    EXPECT_FALSE(StandInAdView::IsShowing());
    // ElementsAre matches the whole list, so a second reward, or one after "hidden", would fail
    // here.
    EXPECT_THAT(m_calls.heard, ElementsAre("loaded", "displayed", "reward 1", "hidden"));
}

TEST_F(StandInVideo, ClosingEarlyPaysNothing) {
    load_and_show();
    run_seconds(3);
    // About 3 of the 10 seconds have gone, which leaves 7 on the label.
    EXPECT_TRUE(shows("Reward in 7 s"));
    tap_text("Close");
    // Another full video length passes after closing, so a reward still pending would turn up in
    // the list.
    run_seconds(StandInAdView::VIDEO_SECONDS);
    EXPECT_FALSE(StandInAdView::IsShowing());
    EXPECT_THAT(m_calls.heard, ElementsAre("loaded", "displayed", "hidden"));
}

TEST_F(StandInVideo, NoFillAndFailureFollowTheSetting) {
    Engine::Settings::set("ads.video", "no_fill");
    m_max.load_rewarded_ad("unit");
    run_seconds(1.5);
    EXPECT_FALSE(m_max.is_rewarded_ad_ready("unit"));
    // With "fail" the load still succeeds and only showing goes wrong, hence "loaded" before
    // "display failed"; "no_fill" already stops the load.
    Engine::Settings::set("ads.video", "fail");
    m_max.load_rewarded_ad("unit");
    run_seconds(1.5);
    m_max.show_rewarded_ad("unit", "boost");
    run_frames(2);
    EXPECT_FALSE(StandInAdView::IsShowing());
    EXPECT_THAT(m_calls.heard, ElementsAre("no fill", "loaded", "display failed"));

    // An interstitial that cannot be shown is hidden at once, so its request ends.
    Engine::Settings::set("ads.interstitial", "fail");
    m_max.on_interstitial_hidden_event.subscribe(
        &m_calls, [this](const std::string&, const Ostrik::MaxAdInfo*) { m_calls.heard.push_back("quit hidden"); });
    m_max.load_interstitial("unit");
    run_seconds(1.5);
    m_max.show_interstitial("unit");
    run_frames(2);
    EXPECT_FALSE(StandInAdView::IsShowing());
    // The list still holds the three entries of the video part, so only the newest one is
    // compared.
    EXPECT_EQ(m_calls.heard.back(), "quit hidden");
}

TEST_F(StandInVideo, TheOfferwallListsOffersAndTheBannerLiesInItsBlackStrip) {
    DesktopTapjoy tapjoy;
    // A local list keeps the offerwall's sequence apart from the fixture's ad events.
    std::vector<std::string> heard;
    Calls owner;
    tapjoy.on_content_ready_event.subscribe(&owner, [&](const auto&) { heard.push_back("ready"); });
    tapjoy.on_content_shown_event.subscribe(&owner, [&](const auto&) { heard.push_back("shown"); });
    tapjoy.on_content_dismissed_event.subscribe(&owner, [&](const auto&) { heard.push_back("dismissed"); });
    tapjoy.connect("key");
    run_frames(2);
    ASSERT_TRUE(tapjoy.IsConnected());
    const auto placement = tapjoy.create_placement("offers");
    placement->request_content();
    run_seconds(1.5);
    ASSERT_TRUE(placement->IsContentReady());
    placement->show_content();
    run_frames(2);
    EXPECT_TRUE(shows("Pebble Garden"));
    Engine::Window::save_screenshot("stand_in_offerwall.png");
    // Tapping an offer completes it but leaves the wall open; "dismissed" comes with Close.
    tap_text("+40 gems");
    EXPECT_TRUE(shows("Done"));
    tap_text("Close");
    EXPECT_THAT(heard, ElementsAre("ready", "shown", "dismissed"));

    m_max.create_banner("banner", Ostrik::MaxBannerPosition::BottomCenter);
    m_max.show_banner("banner");
    run_seconds(1.5);
    const auto strip = Engine::ScriptTargets::find_text("Fernfizz: sparkling fern soda. Try a bottle!");
    // Asserted, not just expected, because strip[0] below needs a match to exist.
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_GT(strip[0].rect.y, 800);
    Engine::Window::save_screenshot("stand_in_banner.png");
    m_max.hide_banner("banner");
    run_frames(2);
    EXPECT_FALSE(shows("Fernfizz: sparkling fern soda. Try a bottle!"));
}

TEST(StandInOfferwall, AFinishedOfferQueuesOnePacketForItsPlayer) {
    StandInServer server({});
    auto& store = server.Context().store;
    EXPECT_TRUE(complete_offer(store, "account-1", "pebble_garden_level5", 100));
    // The refusal holds per account: account-2 can still complete the same offer below.
    EXPECT_FALSE(complete_offer(store, "account-1", "pebble_garden_level5", 101)) << "each offer pays once";
    EXPECT_FALSE(complete_offer(store, "account-1", "no_such_offer", 102));
    EXPECT_TRUE(complete_offer(store, "account-2", "pebble_garden_level5", 103));

    // Four calls leave two rows, since the repeat and the unknown offer queue nothing; sorting by
    // queued_ts puts account-1 first.
    const auto rows =
        store.query("SELECT account_id, packet_type, packet_source, packet FROM packets_queue ORDER BY queued_ts");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(sql_text(rows[0][0]), "account-1");
    EXPECT_EQ(sql_text(rows[0][1]), "Offerwall");
    EXPECT_EQ(sql_int(rows[0][2]), 6);
    EXPECT_EQ(sql_text(rows[0][3]), "Premium,A:40");
    EXPECT_EQ(sql_text(rows[1][0]), "account-2");
}

}  // namespace
}  // namespace Standins
