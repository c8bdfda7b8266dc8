#include "game/guidance/tutorials/tutorial_classes.h"

#include <algorithm>

namespace Trel {

std::vector<TutorialClass> gather_tutorial_classes() {
    // Each tutorial script adds its row here: `TutorialClass::of<TutorialIntro_00>()`.
    std::vector<TutorialClass> classes{};
    std::ranges::sort(classes, {}, &TutorialClass::name);
    return classes;
}

}  // namespace Trel
