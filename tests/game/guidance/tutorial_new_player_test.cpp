#include "game/guidance/tutorials/scripts/tutorial_new_player.h"

#include <gtest/gtest.h>

#include "app/register_types.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"
#include "support/ui_home.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {

/// The introduction with a film of the tests' content.
class TutorialTest_Film : public TutorialNewPlayer_01 {};
/// The introduction whose film has no length, as a broken one has.
class TutorialTest_NoFilm : public TutorialNewPlayer_01 {};

namespace {

using namespace Engine;
using namespace Testing;

class NewPlayerFilm : public ::testing::Test {
protected:
    void SetUp() override {
        App::register_types();
        Types::add<TutorialTest_Film, TutorialTest_NoFilm>();
        TutorialManager::set_tutorial_types(
            {TutorialClass::of<TutorialTest_Film>(), TutorialClass::of<TutorialTest_NoFilm>()});
        m_root = show_test_home();
    }

    /// Shows it and clicks its only step; true while it is still on screen after `seconds`.
    static bool shows_after_its_step(void (*show)(), double seconds) {
        show();
        finish_pending_work();
        run_seconds(0.6);
        const auto tutorial = TutorialManager::CurrentTutorial();
        if (!tutorial) return false;
        tap(screen_point_of(tutorial->Owner().find_child("Next")));
        run_seconds(seconds);
        return TutorialManager::is_any_active();
    }

    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
};

TEST_F(NewPlayerFilm, TheLastStepPlaysTheFilmAndItsEndDismisses) {
    EXPECT_TRUE(shows_after_its_step(&TutorialManager::show<TutorialTest_Film>, 0.2));
    run_seconds(0.6);
    EXPECT_FALSE(TutorialManager::is_any_active());
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTest_Film>());
}

TEST_F(NewPlayerFilm, AFilmWithNothingToPlayCountsAsSeen) {
    EXPECT_FALSE(shows_after_its_step(&TutorialManager::show<TutorialTest_NoFilm>, 0.3));
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTest_NoFilm>());
}

}  // namespace
}  // namespace Trel
