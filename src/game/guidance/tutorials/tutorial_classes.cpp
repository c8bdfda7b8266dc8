/*
 * Builds the run-time table of tutorial classes, which lets other code work with a tutorial
 * through its name or type without naming the class itself. The script headers are included
 * because TutorialClass::of needs each class complete: it takes its type, looks in it for
 * register_tutorial and makes a cast test for it. The function turns each listed class into a row,
 * sorts the rows by name and hands them over by value. It keeps nothing between calls and runs no
 * registration itself.
 */
#include "game/guidance/tutorials/tutorial_classes.h"

#include <algorithm>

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

namespace Trel {

// A class gets into the table only by a row here; including its header is not enough. Each row
// takes its name from the type, so renaming a class changes its name in the table too. The
// register_function stays null for a class without register_tutorial, so a caller has to test it
// before the call. Because is_instance counts subclasses, a view can match the row of a listed
// base class as well as its own; comparing the type tells the two apart.
std::vector<TutorialClass> gather_tutorial_classes() {
    // One row for each tutorial script, in the order of the class names.
    std::vector<TutorialClass> classes{
        TutorialClass::of<TutorialAdvisorCollection_00>(),
        TutorialClass::of<TutorialAdvisorCollection_01>(),
        TutorialClass::of<TutorialAdvisorCollection_02>(),
        TutorialClass::of<TutorialAdvisorRare_00>(),
        TutorialClass::of<TutorialAdvisorUpgradeAuto_00>(),
        TutorialClass::of<TutorialAdvisorUpgradeAuto_01>(),
        TutorialClass::of<TutorialAdvisorUpgradeManual_00>(),
        TutorialClass::of<TutorialAdvisorUpgradeManual_01>(),
        TutorialClass::of<TutorialAdvisorUpgradeManual_02>(),
        TutorialClass::of<TutorialAvatarSelection_00>(),
        TutorialClass::of<TutorialAvatarSelection_01>(),
        TutorialClass::of<TutorialBusiness00Upgrade_00>(),
        TutorialClass::of<TutorialBusiness00Upgrade_01>(),
        TutorialClass::of<TutorialBusiness01Upgrade_00>(),
        TutorialClass::of<TutorialBusinessProduce_00>(),
        TutorialClass::of<TutorialBusinessUnlock_00>(),
        TutorialClass::of<TutorialBusinessUpgradeFast_00>(),
        TutorialClass::of<TutorialCurrencyAdvisor_00>(),
        TutorialClass::of<TutorialEventsUnlocked_00>(),
        TutorialClass::of<TutorialFestival_00>(),
        TutorialClass::of<TutorialFestival_01>(),
        TutorialClass::of<TutorialIntro_00>(),
        TutorialClass::of<TutorialIntro_01>(),
        TutorialClass::of<TutorialIntro_02>(),
        TutorialClass::of<TutorialIntro_03>(),
        TutorialClass::of<TutorialIntro_04>(),
        TutorialClass::of<TutorialLineageUnlock_00>(),
        TutorialClass::of<TutorialLineageUnlock_01>(),
        TutorialClass::of<TutorialMiniGameButton_00>(),
        TutorialClass::of<TutorialMiniGame_00>(),
        TutorialClass::of<TutorialMiniGame_01>(),
        TutorialClass::of<TutorialMiniGame_02>(),
        TutorialClass::of<TutorialNewPlayer_00>(),
        TutorialClass::of<TutorialNewPlayer_01>(),
        TutorialClass::of<TutorialOutput_00>(),
        TutorialClass::of<TutorialOutput_01>(),
        TutorialClass::of<TutorialOutput_02>(),
        TutorialClass::of<TutorialPopupMiniGame_00>(),
        TutorialClass::of<TutorialPopupMiniGame_01>(),
        TutorialClass::of<TutorialPopupMiniGame_02>(),
        TutorialClass::of<TutorialProfitBoost_00>(),
        TutorialClass::of<TutorialProfitBoost_01>(),
        TutorialClass::of<TutorialPurchaseToggleButton_00>(),
        TutorialClass::of<TutorialPurchaseToggleButton_01>(),
        TutorialClass::of<TutorialPurchaseToggleButton_02>(),
        TutorialClass::of<TutorialPurchaseToggleButton_03>(),
        TutorialClass::of<TutorialQuest_00>(),
        TutorialClass::of<TutorialQuest_01>(),
        TutorialClass::of<TutorialQuest_02>(),
        TutorialClass::of<TutorialQuest_03>(),
        TutorialClass::of<TutorialRankUp_00>(),
        TutorialClass::of<TutorialRankUp_01>(),
        TutorialClass::of<TutorialRankUp_02>(),
        TutorialClass::of<TutorialRankUp_03>(),
        TutorialClass::of<TutorialRankUp_04>(),
        TutorialClass::of<TutorialRankUp_05>(),
        TutorialClass::of<TutorialRankUp_06>(),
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
    // The rows are sorted whatever their order above, so a new one may be written in any place.
    // Names compare character by character: TutorialMiniGameButton_00 comes before
    // TutorialMiniGame_00, since 'B' (66) is less than '_' (95).
    std::ranges::sort(classes, {}, &TutorialClass::name);
    // Each call builds a new list that the caller owns, while the names in it are only views of
    // text held elsewhere.
    return classes;
}

}  // namespace Trel
