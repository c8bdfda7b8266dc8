/*
 * Opens the festival screen inside the full UI root and launches a run from it, then checks what
 * the launch leaves behind in the world, festival and screen state. The fixture starts data,
 * festivals, network and UI in turn, and the test runs frames by hand, since showing and launching
 * both finish some time after the call.
 */
#include "ui/festival/screen_festival.h"

#include "engine/assets/template.h"
#include "engine/render/screen.h"
#include "framework/services/network/network_state_manager.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_schedule_manager.h"
#include "game/spine/worlds/world_manager.h"
#include "support/economy_fixture.h"
#include "support/festivals.h"
#include "support/first_start.h"
#include "support/frames.h"
#include "support/time_server.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/screens/screen_manager.h"

namespace Trel {
namespace {

using namespace Testing;

/// A festival runs today, online, and the player has not entered it yet.
class FestivalScreen : public EconomyFixture {
protected:
    void SetUp() override {
        put_data(FestivalScheduleManager::ASSET_FILE_PATH, ONE_FESTIVAL_CALENDAR);
        start();
        start_festivals();
        start_network_state();

        // The size is set before the root is instantiated, so that the UI is built for a 540 by
        // 960 window, 9:16 upright, from the start.
        Engine::Screen::set_size(540, 960);
        m_root = Engine::Template(Engine::Markup::parse(
                                      R"(<Object name="UI" layer="UI"><Use template="UI/UIRoot"/></Object>)", "ui.xml"))
                     .instantiate(nullptr);
        finish_first_start();
        UIManager::setup();
        finish_pending_work();
        UIManager::show({}, true);
    }

    static Engine::Ref<ScreenFestival> show_screen() {
        ScreenManager::show<ScreenFestival>();
        finish_pending_work();
        run_seconds(0.5);
        return ScreenManager::get<ScreenFestival>();
    }

    Engine::Ref<Engine::SceneObject> m_root;
};

TEST_F(FestivalScreen, EnteringARunForTheFirstTimeKeepsItsTrackFromScrollingAgain) {
    // Being online is a precondition: an ASSERT stops here, so that a poor start does not read as
    // a failed launch.
    ASSERT_TRUE(Ostrik::NetworkStateManager::isConnected());
    const auto screen = show_screen();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->WorldType(), WorldType::F08);

    screen->on_launch_click();
    finish_pending_work();
    run_seconds(0.5);
    EXPECT_EQ(WorldManager::CurrentWorld(), WorldType::F08);
    EXPECT_EQ(FestivalManager::ActiveFestival(), WorldType::F08);
    EXPECT_TRUE(ScreenFestival::has_shown_reward_scroll(WorldType::F08));
}

}  // namespace
}  // namespace Trel
