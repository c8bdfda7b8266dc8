/*
 * Checks that the loading screen, which turns its input off while the feedback screen loads, turns
 * it on again however that load ends. The fixture shows the screen and runs a frame, so a test
 * starts with the click and then decides what happens before the pending work is finished.
 */
#include <gmock/gmock.h>

#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"
#include "ui/loading/screen_loading_dlc.h"

namespace Trel {
namespace {

/// The feedback screen loads on later frames; any screen serves for it here.
class FeedbackWhileLoading : public testing::Test {
protected:
    FeedbackWhileLoading() {
        SaveSystem::setup();
        LocalizationManager::load_manager()->setup();
        m_view = m_stage.add(R"(<Use template="Assets/Prefabs/UI/Screens/ScreenLoadingDLC" name="View">
              <Change><ScreenLoadingDLC m_resource_id_screen_user_feedback="Assets/Prefabs/UI/Screens/ScreenLanding.prefab"/></Change>
            </Use>)");
        m_screen = m_view->get_component<ScreenLoadingDLC>();
        m_screen->show({std::string("main")});
        Testing::run_frames();
    }

    Testing::Sandbox m_sandbox;
    Testing::UIStage m_stage;
    Engine::Ref<Engine::SceneObject> m_view;
    Engine::Ref<ScreenLoadingDLC> m_screen;
};

TEST_F(FeedbackWhileLoading, TheInputComesBackWhenTheLoadEnds) {
    m_screen->on_feedback_click();
    // Checked before any pending work is finished, while the load is still under way.
    EXPECT_TRUE(m_screen->IsInputDisabled());
    Testing::finish_pending_work();
    Testing::run_frames(2);
    EXPECT_FALSE(m_screen->IsInputDisabled());
}

TEST_F(FeedbackWhileLoading, TheInputComesBackWhenTheScreenIsDisabledDuringTheLoad) {
    m_screen->on_feedback_click();
    // The view goes inactive before the load can finish, so the input has to come back without the
    // end of the load reaching an active screen.
    m_view->set_active(false);
    Testing::finish_pending_work();
    Testing::run_frames(2);
    m_view->set_active(true);
    EXPECT_FALSE(m_screen->IsInputDisabled());
}

}  // namespace
}  // namespace Trel
