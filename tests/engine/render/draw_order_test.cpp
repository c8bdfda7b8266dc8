#include "engine/render/draw_order.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/kit/widgets/kit_rect.h"
#include "support/frames.h"
#include "support/ui_stage.h"

namespace Engine {
namespace {

/// Everything that the order tells, and the numbers that it gave.
struct Seen {
    std::vector<std::tuple<Drawable*, int, int, int>> nodes;
    std::vector<int> sorted;
    std::vector<int> queues;

    bool operator==(const Seen&) const = default;
};

Seen seen() {
    Seen seen;
    for (const DrawOrder::Node& node : DrawOrder::Nodes()) {
        seen.nodes.emplace_back(node.drawable, node.parent, node.layer, node.own_layer);
        seen.queues.push_back(node.drawable->RenderQueue());
    }
    seen.sorted = DrawOrder::Sorted();
    return seen;
}

// Pooled things are hidden, moved away and back, and shown again all the time: the order takes the trees that changed
// in and out where they stand, and must come out as a walk of the whole scene would have it, panels' depths,
// layers and places among siblings included.
TEST(DrawOrder, TreesShownHiddenAndMovedComeOutAsAWalkOfTheWholeSceneWouldHaveThem) {
    const Testing::UIStage stage;
    stage.add(R"(<Object name="V">
      <Object name="A"><KitPanel/>
        <Object name="A1"><KitBox color="FF0000"/><Object name="A11"><KitBox depth="3"/></Object></Object>
        <Object name="A2"><KitBox depth="2"/><KitPanel/></Object>
        <Object name="A3"><KitPanel depth="4"/><Object name="A31"><KitBox/></Object></Object></Object>
      <Object name="B"><KitPanel depth="4"/>
        <Object name="B1"><KitBox/></Object>
        <Object name="B2"><KitPanel/><Object name="B21"><KitBox/></Object><Object name="B22"><KitBox depth="1"/></Object></Object>
      </Object>
      <Object name="C"><KitPanel depth="4"/><KitBox/><Object name="C1"><KitBox/></Object><Object name="C2"/></Object>
      <Object name="L"><Object name="L1"><KitBox/></Object><Object name="L2"><KitPanel depth="1"/></Object></Object>
      <Object name="Bin" active="false"/></Object>)");
    stage.Root()->find_child("V/L")->set_layer_recursively(Layers::IGNORE_RAYCAST);
    const auto bin = stage.Root()->find_child("V/Bin");
    std::vector<Ref<SceneObject>> objects;
    stage.Root()->find_child("V")->walk([&](SceneObject& object) {
        if (&object != bin.get()) objects.emplace_back(&object);
        return true;
    });
    const auto top = objects.front();
    std::mt19937 random(7);
    const auto any = [&] { return objects[1 + random() % (objects.size() - 1)]; };

    DrawOrder::invalidate();
    const Seen first = seen();
    EXPECT_GT(first.nodes.size(), 12u);
    for (int round = 0; round < 400; ++round) {
        for (int change = 0, changes = 1 + static_cast<int>(random() % 3); change < changes; ++change) {
            const auto object = any();
            const auto other = random() % 4 == 0 ? top : any();
            switch (random() % 7) {
                case 0:
                case 1: object->set_active(!object->IsActiveSelf()); break;
                case 2:
                    if (!other->is_inside(*object)) object->set_parent(other);
                    break;
                case 3: object->set_sibling_index(static_cast<int>(random() % 4)); break;
                case 4:
                    for (const auto& component : object->Components())
                        component->set_is_enabled(!component->IsEnabled());
                    break;
                default:
                    // Into the bin and out again elsewhere, as a pool does.
                    object->set_parent(bin);
                    if (!other->is_inside(*object)) object->set_parent(other);
                    break;
            }
        }
        const Seen kept = seen();
        DrawOrder::invalidate();
        ASSERT_EQ(kept, seen()) << "round " << round;
    }
}

}  // namespace
}  // namespace Engine
