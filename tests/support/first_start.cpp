#include "support/first_start.h"

#include <string_view>

#include "game/guidance/tutorials/tutorial_manager.h"

namespace Testing {

void finish_first_start() {
    for (const std::string_view chain : {"TutorialNewPlayer", "TutorialAvatarSelection", "TutorialMiniGame_",
                                         "TutorialIntro", "TutorialBusiness"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
}

}  // namespace Testing
