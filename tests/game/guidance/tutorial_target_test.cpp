#include <gtest/gtest.h>

#include "game/guidance/tutorials/tutorial_interaction.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

std::vector<std::string> names_of(const Engine::Ref<Engine::SceneObject>& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->Children()) names.push_back(child->Name());
    return names;
}

TEST(TutorialTarget, GoesBackToItsPlaceAmongItsSiblings) {
    // A bar that lays out its buttons in order, as the map's bottom bar does.
    const Testing::UIStage stage;
    const auto bar = stage.add(R"(<Object name="Bar"><Object name="A"/><Object name="B"/><Object name="C"/></Object>)");
    const auto lift = stage.add(R"(<Object name="Lift"/>)");
    for (const std::string name : {"A", "B", "C"}) {
        const auto button = bar->find_child(name);
        const int index = button->SiblingIndex();
        TutorialTarget::pull(button, lift, 0);
        EXPECT_EQ(button->Parent(), lift);
        TutorialTarget::put_back(button, bar, {0, 0}, index, true);
        EXPECT_EQ(names_of(bar), (std::vector<std::string>{"A", "B", "C"})) << name;
    }
}

}  // namespace
}  // namespace Trel
