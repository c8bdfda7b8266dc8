#include <gtest/gtest.h>

#include "engine/kit/layout/kit_table.h"
#include "game/guidance/tutorials/tutorial_interaction.h"
#include "support/frames.h"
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

TEST(TutorialTarget, TheRestOfItsBarHoldStillWhileItIsLifted) {
    // The buttons beside a lifted one keep their places, rather than close ranks under its highlight; once it is back,
    // the bar lays them out again as it always does.
    const Testing::UIStage stage;
    const auto bar = stage.add(R"(<Object name="Bar"><KitTable columns="0" spacing="10"/>
        <Object name="A"><KitWidget size="100"/></Object><Object name="B"><KitWidget size="100"/></Object>
        <Object name="C"><KitWidget size="100"/></Object></Object>)");
    const auto lift = stage.add(R"(<Object name="Lift"/>)");
    Testing::run_frames();
    const auto a = bar->find_child("A");
    const auto c = bar->find_child("C");
    const float a_x = a->LocalPosition().x;
    const float c_x = c->LocalPosition().x;
    for (const std::string name : {"A", "B"}) TutorialTarget::pull(bar->find_child(name), lift, 0);
    Testing::run_frames(3);
    EXPECT_EQ(c->LocalPosition().x, c_x);
    // With one of the two back, the other is still out.
    TutorialTarget::put_back(a, bar, {a_x, 0}, 0, true);
    Testing::run_frames(3);
    EXPECT_EQ(c->LocalPosition().x, c_x);
    TutorialTarget::put_back(lift->find_child("B"), bar, {0, 0}, 1, true);
    c->set_local_position(Engine::Vec3(0));
    Testing::run_frames(3);
    EXPECT_EQ(c->LocalPosition().x, c_x);
    EXPECT_TRUE(bar->get_component<Engine::KitTable>()->IsAutomatic());
}

}  // namespace
}  // namespace Trel
