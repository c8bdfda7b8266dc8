#include "game/guidance/register_types.h"

#include "game/guidance/hints/hint_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/guidance/rankup/leaderboard_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_events.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_minigame.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/scripts/tutorial_profit_boost.h"
#include "game/guidance/tutorials/scripts/tutorial_purchase_toggle.h"
#include "game/guidance/tutorials/scripts/tutorial_shop.h"
#include "game/guidance/tutorials/scripts/tutorial_time_warp.h"
#include "game/guidance/tutorials/scripts/tutorial_trade.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "game/guidance/tutorials/tutorial_manager.h"

namespace Trel {

void register_guidance_types() {
    Engine::Types::add<QuestManager>();
    Engine::Types::add<HintManager>();
    Engine::Types::add<LeaderboardManager>();
    Engine::Types::add<TutorialManager, TutorialManagerTrel, TutorialBase>();
    // The tutorial scripts, in the order of their names.
    Engine::Types::add<TutorialBusiness00Upgrade_00, TutorialBusiness00Upgrade_01, TutorialBusiness01Upgrade_00,
                       TutorialBusinessProduce_00, TutorialBusinessUnlock_00>();
    Engine::Types::add<TutorialBusinessUpgradeFast_00, TutorialEventsUnlocked_00, TutorialFestival_00,
                       TutorialFestival_01, TutorialIntro_00>();
    Engine::Types::add<TutorialIntro_01, TutorialIntro_02, TutorialIntro_03, TutorialIntro_04,
                       TutorialMiniGameButton_00>();
    Engine::Types::add<TutorialMiniGame_00, TutorialMiniGame_01, TutorialMiniGame_02, TutorialNewPlayer_00,
                       TutorialNewPlayer_01>();
    Engine::Types::add<TutorialPopupMiniGame_00, TutorialPopupMiniGame_01, TutorialPopupMiniGame_02,
                       TutorialProfitBoost_00, TutorialProfitBoost_01>();
    Engine::Types::add<TutorialPurchaseToggleButton_00, TutorialPurchaseToggleButton_01,
                       TutorialPurchaseToggleButton_02, TutorialPurchaseToggleButton_03, TutorialShop_00>();
    Engine::Types::add<TutorialShop_01, TutorialShop_02, TutorialShop_03, TutorialTimeWarpFree_00,
                       TutorialTimeWarpFree_01>();
    Engine::Types::add<TutorialTimeWarpInventory_00, TutorialTimeWarpInventory_01, TutorialTrade_00, TutorialTrade_01,
                       TutorialTrade_02>();
    Engine::Types::add<TutorialTrade_03>();
}

}  // namespace Trel
