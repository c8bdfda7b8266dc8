// The game's own program, on a scene of tests/content chosen with --scene.

#include "app/app.h"
#include "engine/assets/content_files.h"
#include "engine/device/folders.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "stage/stage_components.h"

namespace {

/// The stage's player is past the first start: the guided steps of the onboarding and of the first business are
/// saved as done, so that each scene sets up its own state at once.
void finish_first_start() {
    for (const std::string_view chain : {"TutorialNewPlayer", "TutorialAvatarSelection", "TutorialMiniGame_",
                                         "TutorialIntro", "TutorialBusiness"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
}

void prepare_stage() {
    Engine::ContentFiles::add_root(Engine::Folders::Program() / "test_content");
    Testing::register_stage_types();
    Trel::SaveSystem::on_save_system_load_finished_event.subscribe(&finish_first_start);
}

}  // namespace

int main(int argument_count, char** arguments) {
    return App::run(argument_count, arguments, {.prepare = &prepare_stage, .may_choose_scene = true});
}
