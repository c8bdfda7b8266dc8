#include "tools/debug/wipe/debug_data_wipe.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/device/preferences.h"
#include "engine/loop/application.h"
#include "engine/scene/scene.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/spine/saving/save_state_exporter.h"
#include "game/spine/saving/save_system.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using Trel::SaveSystem;

class DataWipe : public ::testing::Test {
protected:
    DataWipe() {
        SaveSystem::setup();
        SaveSystem::set_int("Rank", 7);
        EXPECT_TRUE(SaveSystem::save_game_state(SaveSystem::SAVE_FILE_NAME_DEFAULT));
        Engine::Preferences::set_string("UserIDs::username", "someone");
        EXPECT_TRUE(Engine::Preferences::flush());
        game = Engine::SceneObject::create("Game");
        child = Engine::SceneObject::create("Child", game);
        holder = Engine::SceneObject::create("Tools");
    }
    static bool save_file_exists() {
        return Engine::Files::exists(Trel::SaveStateExporter::get_save_file_path(SaveSystem::SAVE_FILE_NAME_DEFAULT));
    }

    Testing::Sandbox sandbox;
    Engine::Ref<Engine::SceneObject> game, child, holder;
};

TEST_F(DataWipe, SwitchesEverythingElseOffAtOnceThenErasesAndQuits) {
    const auto wipe = Engine::SceneObject::create("Wipe", holder)->add_component<DebugDataWipe>();
    EXPECT_FALSE(game->IsActiveInHierarchy());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(wipe->Owner().IsActiveInHierarchy()) << "its own parents stay on";
    EXPECT_TRUE(save_file_exists());

    Engine::Scene::run_frame(0.02);
    EXPECT_FALSE(save_file_exists());
    EXPECT_EQ(SaveSystem::get_int("Rank"), 0);
    EXPECT_TRUE(Engine::Preferences::Keys().empty());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    Engine::Scene::run_frame(0.02);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());

    // What a new start reads.
    Engine::Preferences::reload();
    EXPECT_FALSE(Engine::Preferences::has_key("UserIDs::username"));
}

TEST_F(DataWipe, StoppedAfterTheSwitchOffLeavesTheDataAlone) {
    const auto wipe = Engine::SceneObject::create("Wipe")->add_component<DebugDataWipe>();
    wipe->stop_all_coroutines();
    for (int frame = 0; frame < 3; ++frame) Engine::Scene::run_frame(0.02);

    EXPECT_FALSE(game->IsActiveInHierarchy());
    EXPECT_TRUE(save_file_exists());
    EXPECT_TRUE(Engine::Preferences::has_key("UserIDs::username"));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

}  // namespace
}  // namespace Ostrik
