#include "game/guidance/tutorials/scripts/tutorial_output.h"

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

/// The second business's film, of the tests' content.
class TutorialTest_OutputFilm : public TutorialOutput_00 {};
/// A film with no length.
class TutorialTest_OutputNoFilm : public TutorialOutput_00 {};
/// A film that is not there.
class TutorialTest_OutputMissing : public TutorialOutput_00 {};

namespace {

using namespace Engine;
using namespace Testing;

class OutputFilm : public ::testing::Test {
protected:
    void SetUp() override {
        App::register_types();
        Types::add<TutorialTest_OutputFilm, TutorialTest_OutputNoFilm, TutorialTest_OutputMissing>();
        TutorialManager::set_tutorial_types({TutorialClass::of<TutorialTest_OutputFilm>(),
                                             TutorialClass::of<TutorialTest_OutputNoFilm>(),
                                             TutorialClass::of<TutorialTest_OutputMissing>()});
        m_root = show_test_home();
    }

    /// Shows it; after `seconds`, whether its way on shows, and whether a tap there then dismisses it.
    static std::pair<bool, bool> way_on_after(void (*show)(), double seconds) {
        show();
        finish_pending_work();
        run_seconds(seconds);
        const auto tutorial = TutorialManager::CurrentTutorial();
        if (!tutorial) return {false, false};
        const auto next = tutorial->Owner().find_child("Next");
        const bool shown = next && next->IsActiveInHierarchy();
        tap(screen_point_of(next));
        run_seconds(0.6);
        return {shown, !TutorialManager::is_any_active()};
    }

    Sandbox m_sandbox;
    LogCapture m_log;
    Ref<SceneObject> m_root;
};

TEST_F(OutputFilm, TheWayOnWaitsUntilTheFilmHasPlayed) {
    // The film is half a second long; the text takes no tap while it plays.
    EXPECT_EQ(way_on_after(&TutorialManager::show<TutorialTest_OutputFilm>, 0.25), std::make_pair(false, false));
    run_seconds(1);
    const auto tutorial = TutorialManager::CurrentTutorial();
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->Owner().find_child("Next")->IsActiveInHierarchy());
    tap(screen_point_of(tutorial->Owner().find_child("Next")));
    run_seconds(0.6);
    EXPECT_FALSE(TutorialManager::is_any_active());
    EXPECT_TRUE(TutorialManager::is_complete<TutorialTest_OutputFilm>());
}

TEST_F(OutputFilm, AFilmWithoutLengthOrClipLetsThePlayerOnAtOnce) {
    EXPECT_EQ(way_on_after(&TutorialManager::show<TutorialTest_OutputNoFilm>, 0.6), std::make_pair(true, true));
    EXPECT_EQ(way_on_after(&TutorialManager::show<TutorialTest_OutputMissing>, 0.6), std::make_pair(true, true));
}

}  // namespace
}  // namespace Trel
