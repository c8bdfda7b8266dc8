/*
 * Runs the tween, clip-event, camera-shake and puppet helpers for short stretches of simulated
 * time and checks where the objects end up. Most tests build their objects from markup on a stage
 * of their own, start a motion and sample it partway, where a tolerance allows for frame steps, or
 * at its end, where the value must be exact. The lengths passed to run_seconds are chosen against
 * the durations and delays in the markup, so the two have to be changed together.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/widgets/kit_sprite.h"
#include "engine/kit/widgets/kit_texture.h"
#include "game/content/resources/resource_manager.h"
#include "game/events/investors/vorsk_puppet_settings.h"
#include "support/frames.h"
#include "support/ui_stage.h"
#include "ui/bidding/widget_vorsk_puppet.h"
#include "ui/hud/motion/animation_events.h"
#include "ui/hud/motion/animation_helper.h"
#include "ui/hud/motion/tween_controller.h"
#include "ui/hud/motion/tweeners.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_seconds;

// Move waits 0.5 seconds and then takes 1, so it ends at 1.5, while Grow starts at once and ends
// at 2. The object is inactive in the markup, and nothing but play() sets it going.
TEST(TweenController, PlaysEachGroupAfterItsDelayAndAPlayOnceGroupOnlyOnce) {
    const Testing::UIStage stage;
    const auto object = stage.add(R"(
        <Object name="Intro" active="false">
          <TweenPosition id="Move" from="0,0" to="100,0" duration="1" enabled="false"/>
          <TweenScale id="Grow" from="0" to="2" duration="2" enabled="false"/>
          <TweenController><m_settings>
            <Group m_tweens="#Move" m_delay="0.5"/>
            <Group m_tweens="#Grow" m_play_once="true"/>
          </m_settings></TweenController>
        </Object>)");
    EXPECT_EQ(object->get_component<TweenController>()->play(), 2);
    // Still within the 0.5 second delay, so Move must not have touched the position.
    run_seconds(0.4);
    EXPECT_EQ(object->LocalPosition().x, 0);
    run_seconds(2);
    EXPECT_EQ(object->LocalPosition().x, 100);

    // Switching the object off and on replays the controller without another call to play().
    object->set_active(false);
    object->set_active(true);
    // One second is 0.5 of delay and 0.5 of movement, so x is near 50. Grow would be about
    // halfway, near 1, if it had started again; a scale of 2 shows that it was left alone.
    run_seconds(1);
    EXPECT_NEAR(object->LocalPosition().x, 50, 5);
    EXPECT_EQ(object->LocalScale().x, 2);
}

TEST(TweenHelper, ResetsOneTweenToItsBeginningInTheRelativeFormAndOtherwiseStopsItWhereItStands) {
    const Testing::UIStage stage;
    const auto object =
        stage.add(R"(<Object name="Slide"><TweenPosition from="0,0" to="100,0" duration="1"/></Object>)");
    const TweenHelper::Tween tween = object->get_component<KitTweener>();
    run_seconds(0.5);
    // With false the tween is disabled where it is, halfway at about 50; with true, further down,
    // the object also goes back to x = 0.
    TweenHelper::reset(tween, false);
    EXPECT_FALSE(tween->IsEnabled());
    EXPECT_NEAR(object->LocalPosition().x, 50, 5);

    TweenHelper::play(tween, true, false);
    run_seconds(0.2);
    TweenHelper::reset(tween, true);
    EXPECT_FALSE(tween->IsEnabled());
    EXPECT_EQ(object->LocalPosition().x, 0);
}

TEST(TweenUV, KeepsToTheTextureThatItFoundFirst) {
    const Testing::UIStage stage;
    const auto object = stage.add(R"(<Object name="Strip"><KitTexture size="100,100" uv="0,0,1,1"/></Object>)");
    // The tween runs from the texture's current rectangle to the given one, so after half of its
    // single second the x offset is about 0.5.
    const auto tween = TweenUV::Begin(*object, 1, {1, 0, 1, 1});
    run_seconds(0.5);
    EXPECT_NEAR(object->get_component<KitTexture>()->UVRect().x, 0.5, 0.05);

    // A texture that takes the place of the first one is no longer looked for.
    object->get_component<KitTexture>()->destroy();
    const auto second = object->add_component<KitTexture>();
    run_seconds(0.3);
    EXPECT_EQ(second->UVRect(), Rect(0, 0, 1, 1));
    // With its texture gone, the tween reports an empty rectangle instead of reading the new
    // component.
    EXPECT_EQ(tween->Value(), Rect());
}

// Both rows ask for table updates in their markup, but the flag survives only where a KitTable is
// found above the tween. It is cleared on the loose object, so later updates have no missing table
// to deal with.
TEST(TweenPerAxis, UpdatesOnlyATableFoundAboveItWhenItWasMade) {
    const Testing::UIStage stage;
    stage.add(R"(
        <Object name="Rows">
          <KitTable columns="1"/>
          <Object name="Row"><TweenScalePerAxis m_update_table="true" m_from="1,1,1" m_to="2,2,1"/></Object>
        </Object>)");
    const auto loose = stage.add(R"(<Object name="Loose"><TweenScalePerAxis m_update_table="true"/></Object>)");
    EXPECT_TRUE(stage.get<TweenScalePerAxis>("Rows/Row")->UpdateTable);
    EXPECT_FALSE(loose->get_component<TweenScalePerAxis>()->UpdateTable) << "no table to lay out";
}

TEST(TweenPlayer, MarksAnObjectOfATemplate) {
    const Testing::UIStage stage;
    EXPECT_TRUE(stage.add(R"(<Object name="Marked"><TweenPlayer/></Object>)")->get_component<TweenPlayer>());
}

TEST(AnimationHelper, FindsAClipEventByItsMethodOnTheClipOrTheDefaultClip) {
    const auto object = SceneObject::create("Door");
    const auto animation = object->add_component<Animation>();
    EXPECT_FALSE(AnimationHelper::has_event(animation, "send_message")) << "no default clip";
    // An empty animation reference is accepted and gives 0, the same answer as for a method that
    // no event calls. A caller who must tell that from an event at the very start has to ask
    // has_event.
    EXPECT_EQ(AnimationHelper::get_event_time(Ref<Animation>(), "send_message"), 0);

    // The custom delimiter x is needed because the markup contains a closing bracket followed by a
    // quote, which would end a plain raw string early.
    const auto made = std::make_shared<AnimationClip>(Markup::parse(
        R"x(<Clip length="2"><Event time="1.5" call="send_message(Open)"/><Event time="1.75" call="send_message(Shut)"/>
           <Event time="0.5" call="play_sound(0)"/></Clip>)x",
        "door.xml"));
    const Ref<AnimationClip> clip = made;
    animation->set_clip(clip);
    // Methods are matched by name without their arguments, so both send_message events qualify and
    // the first one, at 1.5, gives the time.
    for (const auto& [method, has, time] :
         {std::tuple{"send_message", true, 1.5f}, {"play_sound", true, 0.5f}, {"on_shake_event", false, 0.0f}}) {
        EXPECT_EQ(AnimationHelper::has_event(animation, method), has) << method;
        EXPECT_EQ(AnimationHelper::has_event(clip, method), has) << method;
        EXPECT_EQ(AnimationHelper::get_event_time(animation, method), time) << method;
    }
}

TEST(CameraShake, OverlappingShakesEndWhereTheFirstBeganAndNoneIsNeeded) {
    const auto camera = SceneObject::create("Camera");
    camera->set_local_position({0, 0, -10});
    const auto clip_events = camera->add_component<AnimShake>();
    // Without a CameraShake on the object the event must pass without harm, so it is raised once
    // before the component is added.
    clip_events->on_shake_event(1);

    camera->add_component<CameraShake>();
    clip_events->on_shake_event(1);
    run_seconds(0.5);
    EXPECT_NE(camera->LocalPosition(), Vec3(0, 0, -10));
    // The second shake starts while the first has the camera off its place. If it took that
    // displaced position as its rest, the camera would not end exactly at (0, 0, -10).
    clip_events->on_shake_event(1);
    run_seconds(1.2);
    EXPECT_EQ(camera->LocalPosition(), Vec3(0, 0, -10));
}

TEST(WidgetVorskPuppet, MovesAndComesBackFromItsPoolUntinted) {
    const Testing::UIStage stage;
    VorskPuppetSettings::load()->setup();
    const auto id = VorskPuppetSettings::get_pose_resource_id(VorskID::Vorsk02, "Happy");
    const auto handle = ResourceManager::create_async<WidgetVorskPuppet>(id, stage.Root());
    // The puppet is created asynchronously, so its load has to be finished before the handle's
    // result is read.
    Testing::finish_pending_work();
    const auto puppet = handle.Result();
    const auto figure = puppet->Owner().get_component_in_children<KitSprite>(true);
    puppet->Owner().set_active(true);

    const float rest = figure->Owner().Position().y;
    puppet->play_animation();
    run_seconds(0.2);
    EXPECT_GT(figure->Owner().Position().y, rest);

    puppet->set_color(Color::BLACK);
    // A pooled puppet is used again, so a tint left on it would show up on its next user;
    // returning it has to put the figure back to white.
    puppet->return_to_pool();
    EXPECT_EQ(figure->Color(), Color::WHITE);
}

}  // namespace
}  // namespace Trel
