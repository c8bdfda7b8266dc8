#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "game/guidance/tutorials/scripts/tutorial_minigame.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/scripts/tutorial_trade.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_home.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {
namespace {

using namespace Engine;
using namespace Testing;

/// The game's own lesson templates over a bare home screen: no map, no trades screen, no popups.
class Lessons : public ::testing::Test {
protected:
    void SetUp() override {
        App::register_types();
        TutorialManager::set_tutorial_types({TutorialClass::of<TutorialTrade_01>(),
                                             TutorialClass::of<TutorialTrade_03>(),
                                             TutorialClass::of<TutorialRankUp_01>()});
        m_root = show_test_home();
        TutorialBase::on_tutorial_show_event.subscribe([this](const TutorialBase::Tutorial& tutorial) {
            ++m_shows;
            if (tutorial) m_shown.emplace_back(tutorial->ClassName());
        });
        TutorialBase::on_tutorial_dismiss_event.subscribe([this](const TutorialBase::Tutorial& tutorial) {
            m_dismissals.push_back(tutorial ? tutorial->DismissSource() : UISource::Invalid);
        });
    }

    // The listeners above hold this test: the next one must not hear them.
    void TearDown() override {
        TutorialBase::on_tutorial_show_event.clear();
        TutorialBase::on_tutorial_dismiss_event.clear();
    }

    static void settle() {
        finish_pending_work();
        run_seconds(0.6);
    }

    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
    int m_shows = 0;
    std::vector<std::string> m_shown;
    std::vector<UISource> m_dismissals;
};

TEST_F(Lessons, ATradeStepWithoutTheTradesScreenGoesBeforeItIsRead) {
    for (void (*show)() : {&TutorialManager::show<TutorialTrade_01>, &TutorialManager::show<TutorialTrade_03>}) {
        m_shows = 0;
        m_dismissals.clear();
        show();
        settle();
        run_seconds(1);
        // Dismissed by itself as it shows, not later by the framework for want of a target.
        EXPECT_EQ(m_shows, 0);
        EXPECT_EQ(m_dismissals, std::vector<UISource>{UISource::Invalid});
        EXPECT_FALSE(TutorialManager::is_any_active_or_pending());
    }
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTrade_01>());
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTrade_03>());
}

TEST_F(Lessons, ARankUpStepClosedByItsButtonGivesNoReasonOfItsOwn) {
    TutorialManager::show<TutorialRankUp_01>();
    settle();
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    tutorial->on_dismiss_click();
    settle();
    EXPECT_EQ(m_dismissals, std::vector<UISource>{UISource::Invalid});
    EXPECT_TRUE(TutorialManager::is_complete<TutorialRankUp_01>());
}

TEST_F(Lessons, ThePitchPopupAndItsLessonWaitForTheMapWhenTheStepAtItsButtonEndsElsewhere) {
    const auto avatars = AvatarManager::load_resource("Managers/Avatars/AvatarManager");
    ASSERT_TRUE(avatars);
    avatars->setup();
    AvatarManager::save_avatar("Avatar00");
    TutorialManager::set_tutorial_types(
        {TutorialClass::of<TutorialMiniGameButton_00>(), TutorialClass::of<TutorialPopupMiniGame_00>()});
    TutorialPopupMiniGame_00::register_tutorial();
    ASSERT_TRUE(AvatarManager::IsAvatarSelected());
    // The step at the pitch button ends at once over a screen that is not the map, as it does when the rewards of a
    // quest come over the map while it shows.
    TutorialManager::show<TutorialMiniGameButton_00>();
    settle();
    run_seconds(2);
    ASSERT_FALSE(m_dismissals.empty());
    EXPECT_EQ(std::ranges::count(m_shown, "TutorialPopupMiniGame_00"), 0);
    EXPECT_FALSE(PopupManager::is_active<PopupBiddingGame>());
    EXPECT_FALSE(TutorialManager::is_complete<TutorialPopupMiniGame_00>());
}

}  // namespace
}  // namespace Trel
