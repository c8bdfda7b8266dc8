// The game's own program, on a scene of tests/content chosen with --scene.

#include "app/app.h"
#include "engine/assets/content_files.h"
#include "engine/device/folders.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "stage/stage_components.h"
#include "support/first_start.h"

namespace {

/// Whether the scene is one of those that set the player up for a chain of guided steps.
bool s_is_tutorial_scene = false;

/// Past the first start; and, but in the scenes Stage/Tutorials* whose subject they are, past the guided steps of the
/// shop, trades, boost, time warps, purchase toggle and events too. The festival's own steps are left to be met.
void finish_guided_steps() {
    Testing::finish_first_start();
    if (s_is_tutorial_scene) return;
    for (const std::string_view chain : {"TutorialShop", "TutorialTrade", "TutorialProfitBoost", "TutorialTimeWarp",
                                         "TutorialPurchaseToggleButton", "TutorialEventsUnlocked"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
}

void prepare_stage() {
    Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content");
    Testing::register_stage_types();
    // The stage's player is past the first start.
    Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&finish_guided_steps);
}

}  // namespace

int main(int argument_count, char** arguments) {
    for (int i = 1; i + 1 < argument_count; ++i) {
        if (std::string_view(arguments[i]) == "--scene")
            s_is_tutorial_scene = std::string_view(arguments[i + 1]).starts_with("Stage/Tutorials");
    }
    return App::run(argument_count, arguments, {.prepare = &prepare_stage, .may_choose_scene = true});
}
