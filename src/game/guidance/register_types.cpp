#include "game/guidance/register_types.h"

#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_avatar_selection.h"
#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"

namespace Trel {

void register_guidance_types() {
    Engine::Types::add<QuestManager>();
    Engine::Types::add<HintManager>();
    Engine::Types::add<LeaderboardManager>();
    Engine::Types::add<TutorialManager, TutorialManagerTrel, TutorialBase>();
    // The tutorial scripts, in the order of their names.
    Engine::Types::add<TutorialAvatarSelection_00, TutorialAvatarSelection_01>();
    Engine::Types::add<TutorialBusiness00Upgrade_00, TutorialBusiness00Upgrade_01, TutorialBusiness01Upgrade_00,
                       TutorialBusinessProduce_00, TutorialBusinessUnlock_00, TutorialBusinessUpgradeFast_00>();
    Engine::Types::add<TutorialIntro_00, TutorialIntro_01, TutorialIntro_02, TutorialIntro_03, TutorialIntro_04,
                       TutorialNewPlayer_00, TutorialNewPlayer_01>();
}

}  // namespace Trel
