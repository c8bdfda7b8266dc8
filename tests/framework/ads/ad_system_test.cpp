/*
 * Checks the static AdSystem front that games call, which refuses a request by raising a failed
 * event with the reason as its first argument and lets the rest through to the engine.
 * Interstitials, videos and offerwalls share one busy lock, and the tests tell the gates apart by
 * which reason appears. Requests made before AdSystem::initialize are refused, so most tests set
 * the network state, initialize and only then ask for an ad.
 */
#include "framework/ads/ad_system.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/net/network.h"
#include "framework/ads/engine/ad_system_core.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using ServiceType = AdMediation::ServiceType;
using ::testing::ElementsAre;

class AdGate : public ::testing::Test {
protected:
    AdGate() {
        // One handler serves three events, so failures lists refusals of these kinds in the order
        // they came. It also notes the busy state at that moment, which shows whether the lock was
        // freed before the event was raised.
        for (auto* event : {&AdSystem::OnInterstitialFailedEvent(), &AdSystem::OnIncentVideoFailedEvent(),
                            &AdSystem::OnOfferwallFailedEvent()}) {
            event->subscribe([this](std::string reason, std::string alias) {
                failures.push_back(reason + " " + alias);
                busy_when_failed.push_back(AdSystem::IsBusy());
            });
        }
    }

    void go_online(bool online) {
        Engine::Network::set_is_on(online);
        Testing::start_network_state();
    }

    Testing::Sandbox sandbox;
    std::vector<std::string> failures;
    std::vector<bool> busy_when_failed;
};

TEST_F(AdGate, BeforeInitializeEverythingIsRefusedOrNeutral) {
    AdSystem::show_incent_video("Shop");
    EXPECT_FALSE(AdSystem::cache_incent_video("Shop"));
    EXPECT_THAT(failures, ElementsAre("NotInitialized Shop", "NotInitialized Shop"));
    EXPECT_FALSE(AdSystem::IsBusy());
    EXPECT_TRUE(AdSystem::AdapterNames().empty());
    EXPECT_FALSE(AdSystem::PendingOfferwallRewards().has_value());
    EXPECT_FALSE(AdSystem::request_profile("AdProfile"));
}

TEST_F(AdGate, OneBusyLockForAllKindsLapsesAfterItsTimeout) {
    go_online(false);
    AdSystem::initialize();
    AdSystem::show_interstitial("Menu");
    Testing::run_seconds(2);
    AdSystem::show_incent_video("Shop");
    EXPECT_THAT(failures, ElementsAre("NotConnected Menu", "SystemBusy Shop"));
    // The lock was taken at 0 s even though that request failed, and holds for the default 4 s. At
    // 4.2 s it has lapsed; the refusal at 2 s did not extend it, or it would have lasted until 6
    // s.
    Testing::run_seconds(2.2);
    AdSystem::show_incent_video("Shop");
    EXPECT_EQ(failures.back(), "NotConnected Shop");
}

TEST_F(AdGate, TimeoutSetterIgnoresNegativesAndZeroLapsesNextFrame) {
    go_online(false);
    AdSystem::initialize();
    AdSystem::set_ad_system_busy_timeout(-1);
    EXPECT_EQ(AdSystem::AdSystemBusyTimeout(), 4.0f);
    AdSystem::set_ad_system_busy_timeout(0);
    // A timeout of zero still takes the lock for the current frame; it lapses only once frames
    // run.
    AdSystem::show_offerwall("Wall");
    EXPECT_TRUE(AdSystem::IsBusy());
    Testing::run_frames(2);
    EXPECT_FALSE(AdSystem::IsBusy());
}

TEST_F(AdGate, InterstitialsStayRefusedUntilEveryDisableIsMatched) {
    go_online(true);
    AdSystem::initialize();
    AdSystem::disable_interstitials();
    AdSystem::disable_interstitials();
    AdSystem::enable_interstitials();
    AdSystem::show_interstitial("Menu");
    EXPECT_THAT(failures, ElementsAre("Disabled Menu"));
    AdSystem::enable_interstitials();
    AdSystem::enable_interstitials();
    // The disabled request left the busy lock taken, so without this line the next one would be
    // refused as SystemBusy before reaching the engine.
    AdSystem::set_is_busy(false);
    AdSystem::show_interstitial("Menu");
    // Past the gate, the engine finds no profile; its failure frees the lock before the game hears of it.
    EXPECT_THAT(failures, ElementsAre("Disabled Menu", "NoProfile Menu"));
    EXPECT_THAT(busy_when_failed, ElementsAre(true, false));
}

TEST_F(AdGate, ASecondInitializeAddsNoSecondEngine) {
    AdSystem::initialize();
    AdSystem::initialize();
    EXPECT_EQ(AdSystem::Instance().Owner().get_components<AdSystemCore>().size(), 1u);
}

TEST_F(AdGate, AnExportedForcedFailureIsRestoredByTheNextStart) {
    Engine::Files::write(sandbox.Path() / "QAToolkit" / "QAToolkit.settings", R"({"GameOptionsEnabled": 1})")
        .or_throw();
    const auto start = [] {
        App::register_types();
        Standins::install();
        QAToolkit::Instance().initialize("game");
        Testing::run_frames(2);
    };
    // The flags are set in a child so that exported data, and not static state of this process,
    // brings them back. The start alone leaves the flag off; AdSystem::initialize restores it.
    ASSERT_TRUE(Testing::run_in_child([&] {
        start();
        AdSystem::debug_set_force_fail_ads(ServiceType::IncentVideo, true, true);
        AdSystem::debug_set_force_fail_ads(ServiceType::Banner, true, true);
    }));
    start();
    EXPECT_FALSE(AdSystem::DebugFailIncentVideo());
    AdSystem::initialize();
    EXPECT_TRUE(AdSystem::DebugFailIncentVideo());
    EXPECT_FALSE(AdSystem::DebugFailInterstitials());
    EXPECT_FALSE(AdSystem::DebugFailOfferwall());
}

TEST_F(AdGate, ShowingTheBannerWaitsForTheNetworkButHidingDoesNot) {
    go_online(false);
    AdSystem::initialize();
    AdSystem::show_banner();
    EXPECT_FALSE(AdSystem::BannerActive());
    go_online(true);
    AdSystem::show_banner();
    EXPECT_TRUE(AdSystem::BannerActive());
    go_online(false);
    // Hiding has to work offline, or a banner shown before the connection dropped would stay up.
    AdSystem::hide_banner();
    EXPECT_FALSE(AdSystem::BannerActive());
}

}  // namespace
}  // namespace Ostrik
