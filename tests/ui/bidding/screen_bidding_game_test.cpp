/*
 * Plays whole bidding rounds on the real screen template with hand-made bidders, and follows a
 * pitch from pending through playing to its end and the closing of the screen. Tests either call
 * start, which goes straight to the countdown, or show the pitch as the screen manager would,
 * which is needed when taps matter. Time then runs in simulated frames until the state, bid counts
 * or popups can be checked. TimeManager, TutorialManager and PopupManager are shared through
 * static calls, so setup has to come before the screen is used.
 */
#include "ui/bidding/screen_bidding_game.h"

#include "engine/kit/input/kit_touches.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/bidding/widget_bidding_progression.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {
namespace {

/// The bidding screen on a stage of its own, played with pitches made here.
class BiddingScreen : public ::testing::Test {
protected:
    // The sound object is on the stage before SoundManager is set up, and the clock is set up,
    // unpaused and updated once before the screen becomes active.
    BiddingScreen() {
        stage.add(R"(<Object name="Sound"><Use template="UI/SoundManager"/></Object>)");
        TimeManager::setup();
        TimeManager::unpause_game();
        TimeManager::update();
        SoundManager::setup();
        const auto object = stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenBiddingGame"/>)");
        object->set_active(true);
        screen = object->get_component<ScreenBiddingGame>();
    }

    // The tap speed decides the role: in these tests a negative speed means out from the start,
    // while 0 means still in but never tapping on its own.
    static BiddingPitchVorskPtr bidder(VorskID id, double tap_speed) {
        auto vorsk = std::make_shared<BiddingPitchVorsk>(id);
        vorsk->set_bid_tap_power(1);
        vorsk->set_tap_speed(tap_speed);
        return vorsk;
    }

    /// A pitch of one idle investor against the player, shown as the screen manager shows it, so that the screen
    /// hears the taps.
    BiddingPitchPtr show_idle_pitch() const {
        BiddingPitchVorskList list;
        list.add(bidder(VorskID::Vorsk01, 0));
        list.add(bidder(VorskID::Player, 0));
        auto pitch = std::make_shared<BiddingPitch>(nullptr, list, nullptr, nullptr, BiddingPitchState::Pending);
        // The constructor left the screen active; it is switched off first so that show really
        // brings it up.
        screen->Owner().set_active(false);
        screen->show({pitch});
        return pitch;
    }

    /// Through the loading and the end of the banter to the countdown.
    void start(const BiddingPitchPtr& pitch) const {
        // Finishes the loading before the pitch starts, then reports the tutorial as finished,
        // which is what lets the play begin without waiting for the banter.
        screen->load_assets_async({pitch});
        Testing::finish_pending_work();
        BiddingMinigameManager::start_pitch(pitch);
        screen->on_tutorial_minigame_finished();
    }

    // Members are destroyed in reverse order, so the screen reference goes first, then the stage,
    // and the sandbox last. Keep the sandbox on top.
    Testing::Sandbox sandbox;
    Testing::UIStage stage;
    Engine::Ref<ScreenBiddingGame> screen;
};

TEST_F(BiddingScreen, WithEveryInvestorOutNobodyOpensTheBiddingAndThePitchStillEnds) {
    BiddingPitchVorskList list;
    list.add(bidder(VorskID::Vorsk00, -1));
    list.add(bidder(VorskID::Vorsk01, -1));
    list.add(bidder(VorskID::Player, 0));
    const auto pitch = std::make_shared<BiddingPitch>(nullptr, list, nullptr, nullptr, BiddingPitchState::Pending);
    start(pitch);
    ASSERT_EQ(pitch->State(), BiddingPitchState::Playing);

    // Covers the countdown and the whole round, with no bid from anyone.
    Testing::run_seconds(6);
    for (const auto& vorsk : pitch->VorskList()) EXPECT_EQ(vorsk->BidCount(), 0) << Engine::enum_name(vorsk->VorskID());
    // With every rival out the player wins even with no bids.
    EXPECT_EQ(pitch->State(), BiddingPitchState::PlayerWon);
    EXPECT_TRUE(screen->Owner().find_child("Frame/SafeArea/BetweenBars/Body/TimesUp")->IsActiveSelf());
    // The bars that were out say so, and none of them goes on bidding.
    EXPECT_FALSE(screen->WidgetsBidding()[0]->IsEnabled());
    EXPECT_TRUE(screen->WidgetsBidding()[0]->Owner().find_child("Out")->IsActiveSelf());
}

TEST_F(BiddingScreen, TheOpeningBidComesFromAnInvestorStillIn) {
    BiddingPitchVorskList list;
    list.add(bidder(VorskID::Vorsk00, -1));
    list.add(bidder(VorskID::Vorsk01, 0));
    list.add(bidder(VorskID::Player, 0));
    const auto pitch = std::make_shared<BiddingPitch>(nullptr, list, nullptr, nullptr, BiddingPitchState::Pending);
    start(pitch);
    Testing::run_seconds(6);
    EXPECT_EQ(pitch->get_vorsk(VorskID::Vorsk00)->BidCount(), 0);
    // An idle investor never taps, so this one bid is the opening bid. It skips Vorsk00, who is
    // first in the list but out, and is enough to beat a player with none.
    EXPECT_EQ(pitch->get_vorsk(VorskID::Vorsk01)->BidCount(), 1);
    EXPECT_EQ(pitch->get_vorsk(VorskID::Player)->BidCount(), 0);
    EXPECT_EQ(pitch->State(), BiddingPitchState::PlayerLost);
}

TEST_F(BiddingScreen, ATapWhileTheWinnersPhraseIsSpokenSkipsItAndTheNextClosesTheScreen) {
    const auto pitch = show_idle_pitch();
    // Stops after 1200 frames, so a round that never ends fails at the assertion below instead of
    // hanging the test run.
    for (int frame = 0; frame < 1200 && !screen->IsPostgameOver(); ++frame) Testing::run_frames(1);
    ASSERT_TRUE(screen->IsPostgameOver());

    // A tap is a press followed by a release, raised on the touch event that the shown screen
    // listens to.
    const auto tap = [] {
        Engine::KitTouches::on_press_event.raise(nullptr, true);
        Engine::KitTouches::on_press_event.raise(nullptr, false);
    };
    tap();
    EXPECT_EQ(screen->Pitch(), pitch) << "the phrase was skipped, and the screen stays";
    // Keeps the two taps apart, so that the second one counts as a new tap.
    Testing::run_seconds(1);
    tap();
    EXPECT_EQ(screen->Pitch(), nullptr);
}

TEST_F(BiddingScreen, TheBiddingStartsWhenTheFirstMinigameTutorialDoesNotShow) {
    // That tutorial is there and not complete, but nothing shows it: back cannot leave, so the game must go on.
    TutorialManager::set_tutorial_types({{typeid(BiddingScreen), "TutorialMiniGame_00"}});
    ASSERT_FALSE(TutorialManager::is_complete("TutorialMiniGame_00"));
    const auto pitch = show_idle_pitch();
    Testing::run_seconds(0.5);
    EXPECT_EQ(pitch->State(), BiddingPitchState::Playing);
    Testing::run_seconds(4);
    EXPECT_TRUE(pitch->HasEnded());
    // The list is static, so it is emptied again for the tests that follow.
    TutorialManager::set_tutorial_types({});
}

TEST_F(BiddingScreen, TheTapThatClosesTheScreenBringsTheMinigamePopupBackWithThePitchAndThisScreenAsSource) {
    // The popup manager needs a root object of its own here, as the stage holds no full UI; it is
    // added before setup.
    stage.add(R"(<Object name="Popups"><PopupManager m_popups_root="."/></Object>)");
    PopupManager::setup();
    SaveSystem::set_bool(TutorialManager::get_save_key("TutorialMiniGame_02"), true);
    const auto pitch = show_idle_pitch();
    for (int frame = 0; frame < 1200 && !screen->IsPostgameOver(); ++frame) Testing::run_frames(1);
    ASSERT_TRUE(screen->IsPostgameOver());
    const auto tap = [] {
        Engine::KitTouches::on_press_event.raise(nullptr, true);
        Engine::KitTouches::on_press_event.raise(nullptr, false);
    };
    tap();
    Testing::run_seconds(1);
    tap();
    ASSERT_EQ(screen->Pitch(), nullptr);

    // The map below shows the queued popups when it comes back.
    const PopupID id = PopupID::from_class<PopupBiddingGame>();
    // The tap only queues the popup. It has to be pending here, and showing the queue is a
    // separate step, done by hand below.
    ASSERT_TRUE(PopupManager::is_pending(id));
    ASSERT_TRUE(PopupManager::show_pending_popups(UISource::PopupManagerScreenShow));
    Testing::finish_pending_work();
    Testing::run_frames(2);
    const auto popup = PopupManager::get<PopupBiddingGame>(id);
    ASSERT_TRUE(popup);
    // The screen has let go of the pitch by now, so the popup must have received it when it was
    // queued.
    EXPECT_EQ(popup->Pitch(), pitch);
    EXPECT_EQ(popup->ShowSource(), UISource::ScreenBiddingGame) << "what its video reports";
}

}  // namespace
}  // namespace Trel
