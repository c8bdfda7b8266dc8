#include "game/guidance/tutorials/tutorial_classes.h"

#include <algorithm>

#include "game/guidance/tutorials/scripts/tutorial_avatar_selection.h"
#include "game/guidance/tutorials/scripts/tutorial_business.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"

namespace Trel {

std::vector<TutorialClass> gather_tutorial_classes() {
    // One row for each tutorial script, in the order of the class names.
    std::vector<TutorialClass> classes{
        TutorialClass::of<TutorialAvatarSelection_00>(),
        TutorialClass::of<TutorialAvatarSelection_01>(),
        TutorialClass::of<TutorialBusiness00Upgrade_00>(),
        TutorialClass::of<TutorialBusiness00Upgrade_01>(),
        TutorialClass::of<TutorialBusiness01Upgrade_00>(),
        TutorialClass::of<TutorialBusinessProduce_00>(),
        TutorialClass::of<TutorialBusinessUnlock_00>(),
        TutorialClass::of<TutorialBusinessUpgradeFast_00>(),
        TutorialClass::of<TutorialIntro_00>(),
        TutorialClass::of<TutorialIntro_01>(),
        TutorialClass::of<TutorialIntro_02>(),
        TutorialClass::of<TutorialIntro_03>(),
        TutorialClass::of<TutorialIntro_04>(),
        TutorialClass::of<TutorialNewPlayer_00>(),
        TutorialClass::of<TutorialNewPlayer_01>(),
    };
    std::ranges::sort(classes, {}, &TutorialClass::name);
    return classes;
}

}  // namespace Trel
