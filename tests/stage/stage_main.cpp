// The game's own program, on a scene of tests/content chosen with --scene.

#include "app/app.h"
#include "engine/assets/content_files.h"
#include "engine/device/folders.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "stage/stage_components.h"
#include "support/first_start.h"

namespace {

/// The stage's player also knows the later lessons: the second business, the second city, the advisors, the quests,
/// the first rank-up, the shop, trades, boost, time warps, purchase toggle and the events. The festival's own steps are
/// left to be met. A scene about one of them arms it again (`StageTutorials`, `StageRearmTutorials`).
void finish_guided_steps() {
    Testing::finish_first_start();
    for (const std::string_view chain :
         {"TutorialOutput", "TutorialLineageUnlock", "TutorialCurrencyAdvisor", "TutorialAdvisor", "TutorialQuest",
          "TutorialRankUp", "TutorialShop", "TutorialTrade", "TutorialProfitBoost", "TutorialTimeWarp",
          "TutorialPurchaseToggleButton", "TutorialEventsUnlocked", "TutorialMiniGameButton", "TutorialPopupMiniGame"})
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
    return App::run(argument_count, arguments, {.prepare = &prepare_stage, .may_choose_scene = true});
}
