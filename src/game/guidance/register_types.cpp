#include "game/guidance/register_types.h"

#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_collection.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_upgrade.h"
#include "game/guidance/tutorials/scripts/tutorial_avatar_selection.h"
#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_lineage_unlock.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/scripts/tutorial_output.h"
#include "game/guidance/tutorials/scripts/tutorial_quest.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"

namespace Trel {

void register_guidance_types() {
    Engine::Types::add<QuestManager>();
    Engine::Types::add<HintManager>();
    Engine::Types::add<LeaderboardManager>();
    Engine::Types::add<TutorialManager, TutorialManagerTrel, TutorialBase>();
    // The tutorial scripts, in the order of their names.
    Engine::Types::add<TutorialAdvisorCollection_00, TutorialAdvisorCollection_01, TutorialAdvisorCollection_02,
                       TutorialAdvisorRare_00>();
    Engine::Types::add<TutorialAdvisorUpgradeAuto_00, TutorialAdvisorUpgradeAuto_01, TutorialAdvisorUpgradeManual_00,
                       TutorialAdvisorUpgradeManual_01>();
    Engine::Types::add<TutorialAvatarSelection_00, TutorialAvatarSelection_01>();
    Engine::Types::add<TutorialAdvisorUpgradeManual_02, TutorialBusiness00Upgrade_00, TutorialBusiness00Upgrade_01,
                       TutorialBusiness01Upgrade_00>();
    Engine::Types::add<TutorialBusinessProduce_00, TutorialBusinessUnlock_00, TutorialBusinessUpgradeFast_00,
                       TutorialCurrencyAdvisor_00>();
    Engine::Types::add<TutorialIntro_00, TutorialIntro_01, TutorialIntro_02, TutorialIntro_03>();
    Engine::Types::add<TutorialIntro_04, TutorialLineageUnlock_00, TutorialLineageUnlock_01, TutorialNewPlayer_00>();
    Engine::Types::add<TutorialNewPlayer_01, TutorialOutput_00, TutorialOutput_01, TutorialOutput_02>();
    Engine::Types::add<TutorialQuest_00, TutorialQuest_01, TutorialQuest_02, TutorialQuest_03>();
    Engine::Types::add<TutorialRankUp_00, TutorialRankUp_01, TutorialRankUp_02, TutorialRankUp_03>();
    Engine::Types::add<TutorialRankUp_04, TutorialRankUp_05, TutorialRankUp_06>();
}

}  // namespace Trel
