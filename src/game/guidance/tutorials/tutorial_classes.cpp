#include "game/guidance/tutorials/tutorial_classes.h"

#include <algorithm>

#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_events.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/scripts/tutorial_profit_boost.h"
#include "game/guidance/tutorials/scripts/tutorial_purchase_toggle.h"
#include "game/guidance/tutorials/scripts/tutorial_shop.h"
#include "game/guidance/tutorials/scripts/tutorial_time_warp.h"
#include "game/guidance/tutorials/scripts/tutorial_trade.h"

namespace Trel {

std::vector<TutorialClass> gather_tutorial_classes() {
    // One row for each tutorial script, in the order of the class names.
    // TODO(feature): the minigame's tutorials (TutorialMiniGame_00 to _02, TutorialMiniGameButton_00 and
    // TutorialPopupMiniGame_00 to _02) join the list once the start leads a fresh save through the avatar choice to
    // the first pitch; until then the first pitch's steps would stand between the introduction and the map.
    std::vector<TutorialClass> classes{
        TutorialClass::of<TutorialBusiness00Upgrade_00>(),
        TutorialClass::of<TutorialBusiness00Upgrade_01>(),
        TutorialClass::of<TutorialBusiness01Upgrade_00>(),
        TutorialClass::of<TutorialBusinessProduce_00>(),
        TutorialClass::of<TutorialBusinessUnlock_00>(),
        TutorialClass::of<TutorialBusinessUpgradeFast_00>(),
        TutorialClass::of<TutorialEventsUnlocked_00>(),
        TutorialClass::of<TutorialFestival_00>(),
        TutorialClass::of<TutorialFestival_01>(),
        TutorialClass::of<TutorialIntro_00>(),
        TutorialClass::of<TutorialIntro_01>(),
        TutorialClass::of<TutorialIntro_02>(),
        TutorialClass::of<TutorialIntro_03>(),
        TutorialClass::of<TutorialIntro_04>(),
        TutorialClass::of<TutorialNewPlayer_00>(),
        TutorialClass::of<TutorialNewPlayer_01>(),
        TutorialClass::of<TutorialProfitBoost_00>(),
        TutorialClass::of<TutorialProfitBoost_01>(),
        TutorialClass::of<TutorialPurchaseToggleButton_00>(),
        TutorialClass::of<TutorialPurchaseToggleButton_01>(),
        TutorialClass::of<TutorialPurchaseToggleButton_02>(),
        TutorialClass::of<TutorialPurchaseToggleButton_03>(),
        TutorialClass::of<TutorialShop_00>(),
        TutorialClass::of<TutorialShop_01>(),
        TutorialClass::of<TutorialShop_02>(),
        TutorialClass::of<TutorialShop_03>(),
        TutorialClass::of<TutorialTimeWarpFree_00>(),
        TutorialClass::of<TutorialTimeWarpFree_01>(),
        TutorialClass::of<TutorialTimeWarpInventory_00>(),
        TutorialClass::of<TutorialTimeWarpInventory_01>(),
        TutorialClass::of<TutorialTrade_00>(),
        TutorialClass::of<TutorialTrade_01>(),
        TutorialClass::of<TutorialTrade_02>(),
        TutorialClass::of<TutorialTrade_03>(),
    };
    std::ranges::sort(classes, {}, &TutorialClass::name);
    return classes;
}

}  // namespace Trel
