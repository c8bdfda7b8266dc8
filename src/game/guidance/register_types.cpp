/*
 * Adds the guidance classes to the engine's type registry from one function: first the managers,
 * then the shared tutorial types, then the tutorial scripts. Registration is by explicit list, so
 * a class that is merely included here is not added by that alone. Each listed name must also be
 * declared by one of the includes, so a new script needs both its header and an entry in the list.
 */
#include "game/guidance/register_types.h"

#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_collection.h"
#include "game/guidance/tutorials/scripts/tutorial_advisor_upgrade.h"
#include "game/guidance/tutorials/scripts/tutorial_avatar_selection.h"
#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_events.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_lineage_unlock.h"
#include "game/guidance/tutorials/scripts/tutorial_minigame.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/scripts/tutorial_output.h"
#include "game/guidance/tutorials/scripts/tutorial_profit_boost.h"
#include "game/guidance/tutorials/scripts/tutorial_purchase_toggle.h"
#include "game/guidance/tutorials/scripts/tutorial_quest.h"
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"
#include "game/guidance/tutorials/scripts/tutorial_shop.h"
#include "game/guidance/tutorials/scripts/tutorial_time_warp.h"
#include "game/guidance/tutorials/scripts/tutorial_trade.h"
#include "game/guidance/tutorials/tutorial_arrow.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/guidance/tutorials/tutorial_ring.h"

namespace Trel {

// Takes no arguments and keeps no state of its own; its whole effect is on the registry behind
// Engine::Types.
void register_guidance_types() {
    Engine::Types::add<QuestManager>();
    Engine::Types::add<HintManager>();
    Engine::Types::add<LeaderboardManager>();
    // The tutorial managers share a call with the script base class and the ring and arrow types.
    // The concrete scripts follow in calls of their own.
    Engine::Types::add<TutorialManager, TutorialManagerTrel, TutorialBase, TutorialRing, TutorialArrow>();
    // The tutorial scripts, in the order of their names.
    Engine::Types::add<TutorialAdvisorCollection_00, TutorialAdvisorCollection_01, TutorialAdvisorCollection_02,
                       TutorialAdvisorRare_00, TutorialAdvisorUpgradeAuto_00>();
    // A numbered series can run across two calls: TutorialAdvisorUpgradeAuto_00 ends the call
    // above and TutorialAdvisorUpgradeAuto_01 opens this one. Look at the neighbouring calls
    // before deciding that a script is not listed.
    Engine::Types::add<TutorialAdvisorUpgradeAuto_01, TutorialAdvisorUpgradeManual_00, TutorialAdvisorUpgradeManual_01,
                       TutorialAdvisorUpgradeManual_02, TutorialAvatarSelection_00>();
    Engine::Types::add<TutorialAvatarSelection_01, TutorialBusiness00Upgrade_00, TutorialBusiness00Upgrade_01,
                       TutorialBusiness01Upgrade_00, TutorialBusinessProduce_00>();
    Engine::Types::add<TutorialBusinessUnlock_00, TutorialBusinessUpgradeFast_00, TutorialCurrencyAdvisor_00,
                       TutorialEventsUnlocked_00, TutorialFestival_00>();
    Engine::Types::add<TutorialFestival_01, TutorialIntro_00, TutorialIntro_01, TutorialIntro_02, TutorialIntro_03>();
    // TutorialMiniGameButton_00 stands before TutorialMiniGame_00 because the order is by plain
    // character value, where a capital B comes before an underscore.
    Engine::Types::add<TutorialIntro_04, TutorialLineageUnlock_00, TutorialLineageUnlock_01, TutorialMiniGameButton_00,
                       TutorialMiniGame_00>();
    Engine::Types::add<TutorialMiniGame_01, TutorialMiniGame_02, TutorialNewPlayer_00, TutorialNewPlayer_01,
                       TutorialOutput_00>();
    Engine::Types::add<TutorialOutput_01, TutorialOutput_02, TutorialPopupMiniGame_00, TutorialPopupMiniGame_01,
                       TutorialPopupMiniGame_02>();
    Engine::Types::add<TutorialProfitBoost_00, TutorialProfitBoost_01, TutorialPurchaseToggleButton_00,
                       TutorialPurchaseToggleButton_01, TutorialPurchaseToggleButton_02>();
    Engine::Types::add<TutorialPurchaseToggleButton_03, TutorialQuest_00, TutorialQuest_01, TutorialQuest_02,
                       TutorialQuest_03>();
    Engine::Types::add<TutorialRankUp_00, TutorialRankUp_01, TutorialRankUp_02, TutorialRankUp_03, TutorialRankUp_04>();
    Engine::Types::add<TutorialRankUp_05, TutorialRankUp_06, TutorialShop_00, TutorialShop_01, TutorialShop_02>();
    Engine::Types::add<TutorialShop_03, TutorialTimeWarpFree_00, TutorialTimeWarpFree_01, TutorialTimeWarpInventory_00,
                       TutorialTimeWarpInventory_01>();
    // The type list may have any length: the first managers are added one at a time, and this call
    // takes four. The groups of five above are therefore not something that add requires.
    Engine::Types::add<TutorialTrade_00, TutorialTrade_01, TutorialTrade_02, TutorialTrade_03>();
}

}  // namespace Trel
