/*
 * Checks a badge against the alert poll, and the effects manager against its pool. Alert rules set
 * counts, the poll runs them, and the badge shows the count of one type; the test waits 0.6 s
 * after a change for that to come through. Spawned effects load asynchronously, sit under a parent
 * while they play and go back under the manager when they end.
 */
#include "game/content/resources/resource_manager.h"
#include "support/economy_fixture.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/hud/alerts/widget_alert.h"
#include "ui/hud/effects/visual_effects_manager.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_seconds;

class Alerts : public Testing::EconomyFixture {
protected:
    Alerts() {
        stage.add(R"(<Object name="Manager"><AlertManager/></Object>)");
        AlertManager::setup();
    }

    Testing::UIStage stage;
};

TEST_F(Alerts, ABadgeFollowsItsRuleAndItsFirstActiveType) {
    const auto badge =
        stage.add(R"(<Object name="A"><Use template="Common/Alert" types="AdvisorNew, AdvisorUpgrades"/></Object>)");
    const auto shown = [&] {
        const auto label = badge->get_component_in_children<KitLabel>();
        return label ? label->Text() : "";
    };
    AlertManager::refresh();
    run_seconds(1);
    EXPECT_EQ(shown(), "") << "the poll has no rule to run yet";

    // The rule for the badge's second type is registered first and gives the larger count, so a
    // shown 2 comes neither from the order of the rules nor from the size.
    AlertManager::register_update_methods({[] { AlertManager::set_active(AlertType::AdvisorUpgrades, 5); },
                                           [] { AlertManager::set_active(AlertType::AdvisorNew, 2); }});
    run_seconds(0.6);
    EXPECT_EQ(shown(), "2");

    for (const auto kind : {SuppressionType::Session, SuppressionType::Cooldown, SuppressionType::Forever}) {
        AlertManager::suppress(AlertType::AdvisorNew, kind);
        run_seconds(0.6);
        EXPECT_EQ(shown(), "5");
        AlertManager::release(AlertType::AdvisorNew, kind);
        run_seconds(0.6);
        EXPECT_EQ(shown(), "2");
    }
}

class Effects : public ::testing::Test {
protected:
    Effects() { VisualEffectsManager::setup(); }

    Testing::UIStage stage;
    Testing::LogCapture log;
    // Needs the stage, so it is declared after it; the constructor's body, which calls setup, runs
    // once these members exist.
    Ref<SceneObject> manager = stage.add(R"(<Object name="Manager"><VisualEffectsManager/></Object>)");
    Ref<SceneObject> parent = stage.add(R"(<Object name="Parent"/>)");
    const VisualEffectID tap = VisualEffectID::from_name("FX_Tap");
};

TEST_F(Effects, ASpawnThatIsCancelledWhileLoadingLeavesItsEffectInThePool) {
    const auto spawn = VisualEffectsManager::spawn_async(tap, parent);
    // Comes before the load is finished: the spawn is cancelled, yet the effect that the load
    // brings must end up in the pool and not be lost.
    VisualEffectsManager::pool_all_visual_effects();
    Testing::finish_pending_work();
    EXPECT_EQ(spawn.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(ResourceManager::is_in_pool(tap));
}

TEST_F(Effects, OneThatIsReusedInTheFrameOfItsEndStaysWithItsNewParent) {
    const auto spawn = VisualEffectsManager::spawn_async(tap, parent, 2);
    Testing::finish_pending_work();
    const auto effect = spawn.Result();
    run_seconds(1);
    ASSERT_TRUE(effect->Owner().IsActiveSelf());

    // Hiding the parent ends the effect, and the spawn in the same frame takes it up again at
    // once: its result is there without waiting. A return to the pool still due from the first end
    // would pull it off its parent in the frames that follow.
    parent->set_active(false);
    parent->set_active(true);
    EXPECT_EQ(VisualEffectsManager::spawn_async(tap, parent).Result(), effect);
    Testing::run_frames(3);
    EXPECT_EQ(effect->Owner().Parent(), parent);

    run_seconds(1);
    EXPECT_TRUE(ResourceManager::is_in_pool(effect));
    EXPECT_EQ(effect->Owner().Parent(), manager);
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Trel
