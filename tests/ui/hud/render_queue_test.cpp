/*
 * Covers how a modifier places its renderers in the render queue relative to a target, and how a
 * render-to-texture operation reports a missing ID. The modifier is checked both when its target
 * is set and later, when the target's own queue moves. The operation is expected to fail through
 * its handle and not by throwing from start().
 */
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/hud/video/render_queue_modifier.h"
#include "ui/hud/video/render_to_texture_operation.h"

namespace Trel {
namespace {

using namespace Engine;

TEST(RenderQueueModifier, KeepsItsRenderersNextToTheFirstTargetThatIsShown) {
    Testing::UIStage stage;
    const auto root = stage.add(R"(<Object name="Effects">
        <Object name="Hidden" active="false"><SpriteRenderer/><RenderQueueTarget m_renderers="." m_use_instance_material="true"/></Object>
        <Object name="Card"><SpriteRenderer/><RenderQueueTarget m_renderers="." m_use_instance_material="true"/></Object>
        <Object name="Sparks"><SpriteRenderer/>
          <RenderQueueModifier m_renderers="." m_target="Card" m_queue_position="Back" m_queue_modifier="2"/></Object>
      </Object>)");
    const auto card = root->find_child("Card")->get_component<SpriteRenderer>();
    const auto sparks = root->find_child("Sparks")->get_component<SpriteRenderer>();
    const auto modifier = root->find_child("Sparks")->get_component<RenderQueueModifier>();
    card->InstanceMaterial()->set_render_queue(3000);
    // Hidden comes first in the target list but is inactive, so it has to be skipped. If it were
    // used, the results would lie around 1000 instead of 3000.
    root->find_child("Hidden")->get_component<SpriteRenderer>()->InstanceMaterial()->set_render_queue(1000);

    std::vector<int> heard;
    const std::vector<RenderQueueModifier::Target> targets{
        root->find_child("Hidden")->get_component<RenderQueueTarget>(),
        root->find_child("Card")->get_component<RenderQueueTarget>()};
    for (const auto position : {QueuePosition::Front, QueuePosition::Back, QueuePosition::Equal}) {
        // The callback is heard without any frame being run. With Card at 3000 and a modifier of
        // 2, Front gives 3002, Back 2998 and Equal 3000, where the modifier is not applied.
        modifier->set_target(targets, position, [&](int queue) { heard.push_back(queue); });
    }
    EXPECT_EQ(heard, (std::vector<int>{3002, 2998, 3000}));
    EXPECT_EQ(sparks->InstanceMaterial()->RenderQueue(), 3000);

    modifier->set_target(targets, QueuePosition::Front, [&](int queue) { heard.push_back(queue); });
    // Nobody tells the modifier of this change. It has to notice it within the next frames and
    // move on to 3010 + 2.
    card->InstanceMaterial()->set_render_queue(3010);
    Testing::run_seconds(0.05);
    // Looks at the last value and not the whole list, so the number of calls in between doesn't
    // matter.
    EXPECT_EQ(heard.back(), 3012);
    EXPECT_EQ(sparks->InstanceMaterial()->RenderQueue(), 3012);
}

TEST(RenderToTextureOperation, FailsWithoutAnIdAndCreatesNothing) {
    Testing::UIStage stage;
    const auto operation = std::make_shared<RenderToTextureOperation>();
    operation->init(nullptr, {}, stage.Root());
    const auto handle = operation->start();
    ASSERT_TRUE(handle.IsDone());
    // Must hold before the rethrow below, since rethrowing an empty exception pointer is undefined
    // behaviour.
    ASSERT_TRUE(handle.Failure());
    try {
        std::rethrow_exception(handle.Failure());
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "RenderToTextureOperation: ResourceID was null");
    }
    EXPECT_EQ(stage.Root()->ChildCount(), 0);
}

}  // namespace
}  // namespace Trel
