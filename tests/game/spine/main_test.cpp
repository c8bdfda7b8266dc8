#include "game/spine/main/main.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/services/session/session_manager.h"
#include "game/spine/loading/loading_scene_logic.h"
#include "game/spine/saving/save_snapshot_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"
#include "ui/core/popups/popup_base.h"

namespace Trel {
namespace {

using Engine::Clock;

/// Runs the start from the loading scene, as the program does, until the game is playable.
class StartedGame : public testing::Test {
protected:
    StartedGame() {
        Engine::Device::set_profile({.is_debug_build = true});
        App::register_types();
        Standins::install();
    }

    void start() {
        Engine::Resources::load_or_throw(Engine::Template::KIND, "Loading").as<Engine::Template>()->open_as_scene();
        for (int frame = 0; frame < 60 * 30 && !Main::IsGamePlayable(); ++frame) {
            Testing::finish_pending_work();
            Testing::run_frames();
        }
        ASSERT_TRUE(Main::IsGamePlayable());
    }

    Testing::Sandbox m_sandbox;
};

TEST_F(StartedGame, EachStartCountsASessionAndALongAbsenceAnother) {
    start();
    EXPECT_EQ(Main::Session(), 1);
    EXPECT_TRUE(Main::IsFirstSession());
    EXPECT_EQ(Main::SaveSystemDataAppFirstRunVersion(), "1.30");

    const double since_start = Clock::RealSeconds();
    Clock::away(1800 - 0.5);
    Ostrik::SessionManager::simulate_application_resume();
    EXPECT_EQ(Main::Session(), 1) << "not more than 1800 s since the counter was written";
    Clock::away(0.5 + since_start);
    Ostrik::SessionManager::simulate_application_resume();
    EXPECT_EQ(Main::Session(), 2);
    EXPECT_EQ(TimeManager::SecondsCurrentSession(), 0);
}

TEST_F(StartedGame, AThrowingListenerRefusesOnlyItsOwnSave) {
    start();
    const Engine::Action<> failing = [] { throw std::runtime_error("listener failed"); };
    Main::on_before_save_event.subscribe(failing);
    EXPECT_ANY_THROW(Main::save(true));
    Main::on_before_save_event.unsubscribe(failing);
    EXPECT_TRUE(Main::is_saving_available());
    EXPECT_TRUE(Main::save(true));
}

TEST_F(StartedGame, AfterASnapshotIsLoadedNothingIsSavedAgain) {
    start();
    SaveSnapshotManager::on_snapshot_load_event.raise();
    EXPECT_FALSE(Main::is_saving_available());
    EXPECT_FALSE(Main::save(true));
    SaveSystem::set_int("Probe", 1);
    Ostrik::SessionManager::simulate_application_pause();
    EXPECT_FALSE(Main::save(true));
}

TEST_F(StartedGame, TheAutoSaveCountsOnlyUnpausedPlay) {
    start();
    int saves = 0;
    const Engine::Action<> count = [&saves] { ++saves; };
    Main::on_before_save_event.subscribe(count);
    Testing::run_seconds(31);
    const int saves_in_play = saves;
    EXPECT_EQ(saves_in_play, 1) << "the start changed the store, so 30 s of play save it";

    TimeManager::pause_game();
    SaveSystem::set_int("Probe", 1);
    Testing::run_seconds(40);
    EXPECT_EQ(saves, saves_in_play) << "no save while the clock is paused";
    TimeManager::unpause_game(true);
    Testing::run_seconds(28);
    EXPECT_EQ(saves, saves_in_play) << "the paused seconds did not count";
    Testing::run_seconds(2);
    EXPECT_EQ(saves, saves_in_play + 1);
    Main::on_before_save_event.unsubscribe(count);
}

TEST(LoadingSceneLogic, OnlyASaveOfASupportedReleaseIsKept) {
    const Testing::Sandbox sandbox;
    SaveSystem::setup();
    EXPECT_FALSE(LoadingSceneLogic::validate_save()) << "a new install has no release";
    for (const auto& [revision, is_kept] : {std::pair(97482, false), std::pair(97483, true), std::pair(100300, true)}) {
        Main::set_save_system_data_app_revision(revision);
        EXPECT_EQ(LoadingSceneLogic::validate_save(), is_kept) << revision;
    }
}

}  // namespace
}  // namespace Trel
