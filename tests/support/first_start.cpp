#include "support/first_start.h"

#include <string_view>

#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"

namespace Testing {

void finish_first_start() {
    for (const std::string_view chain :
         {"TutorialNewPlayer", "TutorialAvatarSelection", "TutorialMiniGame_", "TutorialIntro", "TutorialBusiness"})
        Trel::TutorialManager::toggle_all_tutorials(true, chain);
    // The face chosen on the way, which the game reads when it sets its managers up.
    if (Trel::AvatarManager::SaveSystemDataAvatarSelectedID().empty())
        Trel::AvatarManager::set_save_system_data_avatar_selected_id("Avatar00");
}

}  // namespace Testing
