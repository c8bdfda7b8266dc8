// The game's own program, on a scene of tests/content chosen with --scene.

#include "app/app.h"
#include "engine/assets/content_files.h"
#include "engine/device/folders.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "stage/stage_components.h"

namespace {

/// Whether the scene is one of those that set the player up for a chain of guided steps.
bool s_is_tutorial_scene = false;

/// The stage's player is past the first start: the guided steps of the onboarding and of the first business are
/// saved as done, so that each scene sets up its own state at once.
void finish_first_start() {
    for (const std::string_view chain : {"TutorialNewPlayer", "TutorialAvatarSelection", "TutorialMiniGame_",
                                         "TutorialIntro", "TutorialBusiness"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
    if (s_is_tutorial_scene) return;
    // The guided steps of the shop, trades, boost, time warps, purchase toggle and events are the subject of the
    // scenes Stage/Tutorials*; elsewhere the player has seen them, as the festival's own steps are not.
    for (const std::string_view chain : {"TutorialShop", "TutorialTrade", "TutorialProfitBoost", "TutorialTimeWarp",
                                         "TutorialPurchaseToggleButton", "TutorialEventsUnlocked"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
}

void prepare_stage() {
    Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content");
    Testing::register_stage_types();
    Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&finish_first_start);
}

}  // namespace

int main(int argument_count, char** arguments) {
    for (int i = 1; i + 1 < argument_count; ++i) {
        if (std::string_view(arguments[i]) == "--scene")
            s_is_tutorial_scene = std::string_view(arguments[i + 1]).starts_with("Stage/Tutorials");
    }
    return App::run(argument_count, arguments, {.prepare = &prepare_stage, .may_choose_scene = true});
}
