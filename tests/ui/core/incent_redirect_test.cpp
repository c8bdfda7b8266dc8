/*
 * Plays the ad network by hand to check how UIManager answers a view that asks for a rewarded
 * video or an offerwall. Tests raise AdSystem's events in differing orders and move time on in
 * steps, then read what the view was told through on_incent_complete. One request is held at a
 * time, visible as IncentRequester, so several cases end with a new request to prove that the old
 * one was let go. A consolation popup can take over a failure; SetUp puts it on cooldown, and the
 * cases that want it clear that cooldown first.
 */
#include <limits>

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/template.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "engine/net/network.h"
#include "engine/render/screen.h"
#include "framework/ads/ad_system.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "support/time_server.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_confirmation.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/incentives/popup_consolation_prize.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;
using Ostrik::AdSystem;
using Ostrik::OfferwallRewardInfo;
using Ostrik::RewardInfo;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A view that asks, and notes each answer as "kind status points".
class Requester : public Tracked, public IIncentivizedRedirect {
public:
    std::string get_ui_name(IncentType, const Arg&) const override { return "Requester"; }
    std::string get_ui_location(IncentType, const Arg&) const override { return "Test"; }
    std::optional<std::string> get_ui_source(IncentType, const Arg&) const override { return std::nullopt; }
    // The request's data is appended only when it holds a string: asking with "pack" gives
    // "VideoPack Failed 0 pack", asking without it ends at the points.
    bool on_incent_complete(IncentType kind, IncentRewardStatus status, int points, const Arg& data) override {
        answers.push_back(enum_name(kind) + " " + enum_name(status) + " " + std::to_string(points));
        if (const auto text = data.as<std::string>()) answers.back() += " " + *text;
        return takes;
    }

    // What on_incent_complete returns. One case sets it to false to show that an answer the view
    // does not take still ends the request.
    bool takes = true;
    std::vector<std::string> answers;
};

/// Counts the shows of the redirect overlay; as a tracked object it is never called once gone.
class OverlayCounter : public Tracked {
public:
    void on_show() { ++count; }

    int count = 0;
};

class IncentRedirect : public ::testing::Test {
protected:
    void SetUp() override {
        Network::set_is_on(true);
        start_network_state();
        App::register_types();
        ContentFiles::add_root(Folders::Program() / "test_content");
        Engine::Screen::set_size(540, 960);
        m_root =
            Template(Markup::parse(R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                .instantiate(nullptr);
        UIManager::setup();
        finish_pending_work();
        ScreenManager::set_home_screen_id(ScreenID::from_name("TestHome"));
        UIManager::show({}, true);
        settle();
        // Subscribed after the home screen is up, so the count covers the test's own requests.
        UIManager::on_web_redirect_show_event.subscribe(&m_overlays, &OverlayCounter::on_show);
        // Most cases want the plain failure; the consolation has its own.
        PopupConsolationPrize::Cooldown().start(1e6);
    }

    // Pending work goes first, then a tenth of a second of frames, so that whatever the work has
    // started, such as a popup opening, can take effect.
    static void settle() {
        finish_pending_work();
        run_seconds(0.1);
    }
    static void go_offline() {
        Network::set_is_on(false);
        settle_network();
    }
    static void displayed() { AdSystem::OnIncentVideoDisplayedEvent().raise("AppLovinMax", "VideoPack"); }
    static void dismissed() { AdSystem::OnIncentVideoDismissedEvent().raise("AppLovinMax", "VideoPack"); }
    // The tests pass a kind's name as the alias, and the amount comes back as the points of the
    // answer.
    static void granted(std::string alias, int amount) {
        RewardInfo reward("AppLovinMax", std::move(alias), "unit", amount, "");
        AdSystem::OnIncentVideoRewardGrantedEvent().raise(reward);
    }
    // The clock moves before the event is raised, so a listener that reads the time on unpausing
    // already sees the whole absence.
    static void resume_after(double seconds) {
        Clock::away(seconds);
        TimeManager::on_unpause_event.raise();
    }
    /// A network that never answers: the ad neither opens nor fails.
    static void silence_failures() { AdSystem::OnIncentVideoFailedEvent().clear(); }

    // Members are destroyed in reverse order, so the sandbox outlives the log, the scene reference
    // and the listeners declared below it.
    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
    // Two views, so that a test can tell which one holds the request and that the other hears
    // nothing.
    Requester m_first, m_second;
    OverlayCounter m_overlays;
};

TEST_F(IncentRedirect, OfflineFailsAtOnceWithoutTheOverlay) {
    go_offline();
    UIManager::incent_redirect(&m_first, IncentType::VideoPack, "pack");
    // No frame has run since the request, so this answer came from within the call itself.
    EXPECT_THAT(m_first.answers, ElementsAre("VideoPack Failed 0 pack"));
    EXPECT_EQ(m_overlays.count, 0);
    EXPECT_FALSE(UIManager::IncentRequester());
}

TEST_F(IncentRedirect, ASecondRequestIsIgnoredAndARewardAfterTheOpeningAnswersAtOnce) {
    UIManager::incent_redirect(&m_first, IncentType::VideoPack, "pack");
    // Neither a request made while another is held nor one of the Invalid kind may replace the
    // holder or show the overlay again.
    UIManager::incent_redirect(&m_second, IncentType::VideoAdvisor);
    UIManager::incent_redirect(&m_second, IncentType::Invalid);
    EXPECT_EQ(m_overlays.count, 1);
    EXPECT_TRUE(UIManager::IncentRequester() == &m_first);

    displayed();
    EXPECT_TRUE(UIManager::IsIncentShowing());
    granted("VideoPack", 1);
    EXPECT_THAT(m_first.answers, ElementsAre("VideoPack Succeeded 1 pack"));
    // The reward has been answered already, so closing the ad must not produce a second answer,
    // not even a second later.
    dismissed();
    run_seconds(1);
    EXPECT_THAT(m_first.answers, ElementsAre("VideoPack Succeeded 1 pack"));
    EXPECT_THAT(m_second.answers, IsEmpty());
    EXPECT_FALSE(UIManager::IsIncentShowing());
}

TEST_F(IncentRedirect, ARewardBeforeTheOpeningWaitsForTheAdToClose) {
    UIManager::incent_redirect(&m_first, IncentType::VideoCrateBonus);
    // The grant arrives ahead of the displayed event and is kept back: opening the ad gives no
    // answer, and the dismissal then delivers the stored reward of 1.
    granted("VideoCrateBonus", 1);
    displayed();
    EXPECT_THAT(m_first.answers, IsEmpty());
    dismissed();
    EXPECT_THAT(m_first.answers, ElementsAre("VideoCrateBonus Succeeded 1"));
}

TEST_F(IncentRedirect, AZeroRewardOrAnAdThatCannotShowFails) {
    UIManager::incent_redirect(&m_first, IncentType::VideoPack);
    displayed();
    // A grant of zero points is a failure, not a success worth nothing.
    granted("VideoPack", 0);
    EXPECT_THAT(m_first.answers, ElementsAre("VideoPack Failed 0"));

    // The ad system is not running here, so the request fails when the ad is asked for.
    m_second.takes = false;
    UIManager::incent_redirect(&m_second, IncentType::VideoAdvisor);
    run_seconds(0.6);
    EXPECT_THAT(m_second.answers, ElementsAre("VideoAdvisor Failed 0"));
    UIManager::incent_redirect(&m_first, IncentType::VideoPack);
    EXPECT_TRUE(UIManager::IncentRequester() == &m_first);
}

TEST_F(IncentRedirect, AVideoThatNeverOpensIsPaidAfterALongAbsenceUnderTheKindAskedFor) {
    silence_failures();
    UIManager::incent_redirect(&m_first, IncentType::VideoProfitBoost);
    run_seconds(0.6);
    // Twelve seconds away count as a watched video, but the payment waits about two seconds more:
    // nothing after 1.9 seconds, the success by 2.1. No ad event has named a kind, so the answer
    // takes it from the request.
    resume_after(12);
    run_seconds(1.9);
    EXPECT_THAT(m_first.answers, IsEmpty());
    run_seconds(0.2);
    EXPECT_THAT(m_first.answers, ElementsAre("VideoProfitBoost Succeeded 1"));
    UIManager::incent_redirect(&m_second, IncentType::VideoPack);
    EXPECT_TRUE(UIManager::IncentRequester() == &m_second);
}

TEST_F(IncentRedirect, AShortAbsenceLeavesTheTimeOutToFailTheRequest) {
    silence_failures();
    UIManager::incent_redirect(&m_first, IncentType::VideoProfitBoost);
    run_seconds(0.6);
    resume_after(5);
    // Five seconds away are too few to be paid. The request is still open after 3.6 seconds of run
    // time and has failed by 10.6.
    run_seconds(3);
    EXPECT_THAT(m_first.answers, IsEmpty());
    run_seconds(7);
    EXPECT_THAT(m_first.answers, ElementsAre("VideoProfitBoost Failed 0"));
}

TEST_F(IncentRedirect, TheConsolationHoldsTheRequestUntilItClosesThenRests) {
    PopupConsolationPrize::Cooldown().clear();
    UIManager::incent_redirect(&m_first, IncentType::VideoLuckyEvent);
    run_seconds(0.6);
    settle();
    ASSERT_TRUE(PopupManager::is_active<PopupConsolationPrize>());
    EXPECT_THAT(m_first.answers, IsEmpty());
    // The failed request stays held while the popup is up, so a second view cannot take its place.
    UIManager::incent_redirect(&m_second, IncentType::VideoPack);
    EXPECT_FALSE(UIManager::IncentRequester() == &m_second);

    PopupManager::get_active()->on_dismiss_click();
    settle();
    EXPECT_THAT(m_first.answers, ElementsAre("VideoLuckyEvent Succeeded 1"));
    // Closing the popup both paid the first view and started the cooldown, so the next failure
    // reaches its requester as a plain one.
    EXPECT_FALSE(PopupConsolationPrize::CanShow());

    UIManager::incent_redirect(&m_second, IncentType::VideoPack);
    run_seconds(0.6);
    settle();
    EXPECT_FALSE(PopupManager::is_active<PopupConsolationPrize>());
    EXPECT_THAT(m_second.answers, ElementsAre("VideoPack Failed 0"));
}

TEST_F(IncentRedirect, AFailedOfferwallsConsolationEndsItsRequestSoALaterVideoGoesThrough) {
    PopupConsolationPrize::Cooldown().clear();
    // The ad system is not running here, so the offerwall fails when it is asked for.
    UIManager::incent_redirect(&m_first, IncentType::Tapjoy);
    run_seconds(0.6);
    settle();
    ASSERT_TRUE(PopupManager::is_active<PopupConsolationPrize>());
    EXPECT_THAT(m_first.answers, IsEmpty());

    PopupManager::get_active()->on_dismiss_click();
    settle();
    // It pays as a video would, and the requester hears of it at once.
    EXPECT_THAT(m_first.answers, ElementsAre("Video Succeeded 1"));
    EXPECT_FALSE(UIManager::IncentRequester());

    // Nothing of the offerwall request may linger here, or it would block this video or receive
    // its reward.
    UIManager::incent_redirect(&m_second, IncentType::VideoProfitBoost);
    ASSERT_TRUE(UIManager::IncentRequester() == &m_second);
    displayed();
    granted("VideoProfitBoost", 1);
    EXPECT_THAT(m_second.answers, ElementsAre("VideoProfitBoost Succeeded 1"));
}

TEST_F(IncentRedirect, TheTimeOutEndsTheRequestEvenWhenTheConsolationTakesTheFailure) {
    PopupConsolationPrize::Cooldown().clear();
    silence_failures();
    UIManager::incent_redirect(&m_first, IncentType::VideoLuckyEvent);
    // With failures silenced, the time-out alone can bring the popup: it is absent at 9.5 seconds
    // and there by 10.5.
    run_seconds(9.5);
    EXPECT_FALSE(PopupManager::is_active<PopupConsolationPrize>());
    run_seconds(1);
    settle();
    ASSERT_TRUE(PopupManager::is_active<PopupConsolationPrize>());
    EXPECT_THAT(m_first.answers, IsEmpty());
    // Unlike a failure reported by the ad system, the time-out leaves no kind pending under the popup.
    UIManager::incent_redirect(&m_second, IncentType::VideoPack);
    EXPECT_TRUE(UIManager::IncentRequester() == &m_second);
}

TEST_F(IncentRedirect, OfferwallPointsAreSummedWideUnderTheFirstKind) {
    const int most = std::numeric_limits<int>::max();
    // Each row pairs the rewards raised with the one answer expected. 3 + 4 gives 7. The unknown
    // "Nobody" still adds its 2 points, but the kind comes from the first name that is known,
    // IronSource. Twice the int maximum would overflow an int, so the sum is capped at that
    // maximum. No rewards at all make an Invalid failure.
    const struct {
        std::vector<OfferwallRewardInfo> granted;
        std::string answer;
    } cases[] = {
        {{{"Tapjoy", "a", "Premium", 3}, {"Tapjoy", "b", "Premium", 4}}, "Tapjoy Succeeded 7"},
        {{{"Nobody", "a", "Premium", 2}, {"IronSource", "b", "Premium", 1}}, "IronSource Succeeded 3"},
        {{{"Tapjoy", "a", "Premium", most}, {"Tapjoy", "b", "Premium", most}},
         "Tapjoy Succeeded " + std::to_string(most)},
        {{}, "Invalid Failed 0"},
    };
    for (const auto& [granted, answer] : cases) {
        // A new requester for each row keeps the answers apart. The row works only if the answer
        // before it has ended the earlier request.
        Requester requester;
        UIManager::incent_redirect(&requester, IncentType::Tapjoy);
        AdSystem::OnOfferwallRewardsConsumeFinishedEvent().raise(granted, {});
        EXPECT_THAT(requester.answers, ElementsAre(answer));
    }
}

TEST_F(IncentRedirect, InTheEditorAnAnswerToTheQuestionEndsTheRequest) {
    auto profile = Device::Profile();
    // In the editor a question stands in for the ad: confirming pays 1 point and declining fails
    // the request.
    profile.is_editor = true;
    Device::set_profile(profile);
    for (const bool confirm : {true, false}) {
        Requester requester;
        UIManager::incent_redirect(&requester, IncentType::VideoAdvisor);
        run_seconds(0.6);
        settle();
        const auto question = PopupManager::get_active().as<PopupConfirmation>();
        // The clicks below go through this reference, so the test stops if the popup is not there.
        ASSERT_TRUE(question);
        confirm ? question->on_confirm_click() : question->on_decline_click();
        run_seconds(1);
        EXPECT_THAT(requester.answers, ElementsAre(confirm ? "VideoAdvisor Succeeded 1" : "VideoAdvisor Failed 0"));
    }
    UIManager::incent_redirect(&m_first, IncentType::VideoPack);
    EXPECT_TRUE(UIManager::IncentRequester() == &m_first);
}

}  // namespace
}  // namespace Trel
