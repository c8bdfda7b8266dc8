/*
 * Covers two flows of the ad core against fakes: the interstitial shown when the player quits, and
 * the banner that gives way to other ads and recovers from failures. Quit tests call quit_game,
 * feed the network's callbacks and count the quits, with a virtual clock deciding how long the ad
 * stayed open. Banner tests mostly compare the exact order of adapter calls, which depends on a
 * shown flag kept apart from whether a banner is enabled.
 */
#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/services/device/qv_date_time.h"
#include "support/ad_flows_fixture.h"
#include "support/frames.h"
#include "support/sandbox.h"

namespace Testing {
namespace {

using Ostrik::AdSystemCoreFlows;
using ServiceType = AdMediation::ServiceType;
using ::testing::ElementsAre;

class QuitInterstitial : public ::testing::Test {
protected:
    QuitInterstitial() {
        // The clock has to be virtual before a quit starts, because the tests move time with
        // advance and compare quit times exactly.
        Engine::Clock::make_virtual();
        core.interstitials["Net"] = &net;
        core.add_placement(ServiceType::Interstitial, "game_quit", {{"Net", 0}});
        AdSystemCoreFlows::on_interstitial_quit_cancelled_event.subscribe([this] { ++cancelled; });
        AdSystemCoreFlows::on_interstitial_loaded_event.subscribe([this](std::string, std::string) { ++loaded; });
    }

    void dismiss_after(double seconds) {
        Engine::Clock::advance(seconds);
        core.interstitial_dismissed_listener(payload("Net", "game_quit"));
    }

    Sandbox sandbox;
    TestAdCore core;
    FakeFullScreen<Ostrik::IInterstitial> net;
    int cancelled = 0;
    int loaded = 0;
};

TEST_F(QuitInterstitial, OfflineQuitsAtOnce) {
    core.connected = false;
    core.quit_game();
    EXPECT_EQ(core.quits, 1);
    EXPECT_TRUE(net.calls.empty());
}

TEST_F(QuitInterstitial, ClosedSoonQuitsClosedLateCancelsOnEveryPlatform) {
    for (const auto platform : {Engine::Platform::Android, Engine::Platform::IOS}) {
        Engine::Device::set_profile({.platform = platform});
        core.quits = 0;
        cancelled = 0;
        net.cached = true;
        core.quit_game();
        EXPECT_EQ(net.calls.back(), "show game_quit Net-unit");
        core.interstitial_displayed_listener(payload("Net", "game_quit"));
        // Ten seconds lies under the 20 s limit and quits. The 25 s below lies over it, so that
        // quit is cancelled and quits stays at 1.
        dismiss_after(10);
        EXPECT_EQ(core.quits, 1);
        // The app would be gone; a player who stays past 20 s keeps playing instead.
        AdSystemCoreFlows::set_quit_on_interstitial(false);
        run_seconds(1.1);

        core.quit_game();
        core.interstitial_displayed_listener(payload("Net", "game_quit"));
        dismiss_after(25);
        EXPECT_EQ(core.quits, 1);
        EXPECT_EQ(cancelled, 1);
        EXPECT_FALSE(AdSystemCoreFlows::QuitOnInterstitial());
        run_seconds(1.1);
    }
}

TEST_F(QuitInterstitial, AQuitUnderWayOnlyMovesTheQuitTime) {
    net.cached = true;
    core.quit_game();
    const auto calls = net.calls.size();
    Engine::Clock::advance(3);
    // The second call reaches no adapter and only sets the quit time to the present, 3 s after the
    // first.
    core.quit_game();
    EXPECT_EQ(net.calls.size(), calls);
    EXPECT_EQ(AdSystemCoreFlows::QuitTime(), Ostrik::QVDateTime::Now());
}

TEST_F(QuitInterstitial, NotDisplayedWithinFiveSecondsQuits) {
    net.cached = true;
    core.quit_game();
    // No displayed callback is sent. At 4.5 s the game is still waiting; by 5.5 s the limit has
    // passed and it quits.
    run_seconds(4.5);
    EXPECT_EQ(core.quits, 0);
    run_seconds(1.0);
    EXPECT_EQ(core.quits, 1);
}

TEST_F(QuitInterstitial, UncachedIsLoadedThenShownWithoutALoadedEvent) {
    core.quit_game();
    EXPECT_THAT(net.calls, ElementsAre("cache game_quit Net-unit"));
    EXPECT_TRUE(AdSystemCoreFlows::QuitInterstitialLoadPending());
    // The loaded callback is used up by the pending quit: it triggers the show and clears the
    // pending flag, and subscribers hear nothing.
    core.interstitial_loaded_listener(payload("Net", "game_quit"));
    EXPECT_THAT(net.calls, ElementsAre("cache game_quit Net-unit", "show game_quit Net-unit"));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(AdSystemCoreFlows::QuitInterstitialLoadPending());

    // A failure at this stage quits as well, so an ad that will not load does not keep the player
    // in the game.
    core.interstitial_failed_to_load_listener(payload("Net", "game_quit"));
    EXPECT_EQ(core.quits, 1);
}

TEST_F(QuitInterstitial, EmptyPlacementMeansTheDefault) {
    core.set_quit_interstitial_placement("menu");
    EXPECT_EQ(core.QuitInterstitialPlacement(), "menu");
    core.set_quit_interstitial_placement("");
    EXPECT_EQ(core.QuitInterstitialPlacement(), "game_quit");
}

class Banners : public ::testing::Test {
protected:
    Banners() {
        core.banners["First"] = &first;
        core.banners["Second"] = &second;
        core.add_placement(ServiceType::Banner, "Strip", {{"First", 1}, {"Second", 0}});
    }

    Sandbox sandbox;
    TestAdCore core;
    FakeBanner first, second;
};

TEST_F(Banners, SameProviderMovesOnAndARefusedEnableTriesTheNext) {
    ASSERT_TRUE(core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Top, nullptr));
    EXPECT_TRUE(core.BannerEnabled());
    // Nothing has asked for the banner to be shown yet, so enabling ends with hide. A second
    // enable on the same provider asks it for the next ad instead of enabling it again.
    EXPECT_THAT(first.calls, ElementsAre("enable 90", "hide"));
    core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Top, nullptr);
    EXPECT_THAT(first.calls, ElementsAre("enable 90", "hide", "next", "hide"));

    core.disable_banner();
    first.accepts = false;
    // The shown flag is set while no banner is enabled, so the fallback to Second ends with show
    // and not hide.
    core.show_banner();
    EXPECT_TRUE(core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Bottom, nullptr));
    EXPECT_THAT(second.calls, ElementsAre("enable 90", "show"));
    EXPECT_FALSE(core.BannerEnabled());
    EXPECT_EQ(core.CurrentBanner(), "Strip");
}

TEST_F(Banners, AFullScreenAdHidesTheBannerUntilItCloses) {
    FakeFullScreen<Ostrik::IIncentVideo> video;
    core.videos["Video"] = &video;
    core.add_placement(ServiceType::IncentVideo, "Shop", {{"Video", 0}});
    core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Bottom, nullptr);
    core.show_banner();
    EXPECT_TRUE(first.visible);

    core.load_incent_video("Shop", true, nullptr);
    // The video only masks the banner: it stays active, and closing the video brings it back
    // without another show_banner call.
    EXPECT_TRUE(core.BannerActive());
    EXPECT_FALSE(core.BannerVisible());
    EXPECT_FALSE(first.visible);
    core.incent_video_dismissed_listener(payload("Video", "Shop"));
    EXPECT_TRUE(core.BannerVisible());
    EXPECT_TRUE(first.visible);
}

TEST_F(Banners, EveryProviderFailingStartsOneReloadThatStartsAfresh) {
    core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Bottom, nullptr);
    second.accepts = false;
    core.banner_failed_to_load_listener(payload("First", "Strip"));
    EXPECT_TRUE(core.m_fail_reload_pending);
    // A failure while a reload is pending must not start another. The wait ends between 9.5 and
    // 10.5 s, and the count of 2 is the first enable plus one reload, which begins again at First.
    core.banner_failed_to_load_listener(payload("First", "Strip"));
    run_seconds(9.5);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "enable 90"), 1);
    run_seconds(1.0);
    EXPECT_FALSE(core.m_fail_reload_pending);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "enable 90"), 2);
}

TEST_F(Banners, ConnectionChangeReenablesAndKeepsTheShownFlag) {
    core.enable_banner("Strip", Ostrik::AdSystemBannerPosition::Bottom, nullptr);
    core.show_banner();
    // The first three calls come from the enable and show above. The last four come from this
    // event, which rebuilds the banner even when the connection was lost; as the shown flag
    // survives, the new enable is followed by show and not hide.
    core.on_connected_event_listener(false);
    EXPECT_THAT(first.calls, ElementsAre("enable 90", "hide", "show", "disable", "enable 90", "show", "show"));
    EXPECT_TRUE(core.BannerActive());
}

}  // namespace
}  // namespace Testing
