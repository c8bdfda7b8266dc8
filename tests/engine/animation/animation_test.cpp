/*
 * Tests the animation player with clips written as inline markup, running frames of chosen length
 * and reading back what tracks and events did to the objects. Puppet is the usual target: tracks
 * write its fields, and events call its methods by their registered names. Its notes record the
 * level at the moment of the call, so they show both the order of events and the pose each one
 * saw. The fixture registers a clip by name and plays it on the object that holds Puppet.
 */
#include "engine/animation/animation.h"

#include <gmock/gmock.h>

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Puppet : Component {
    static void describe(TypeInfo<Puppet>& type) {
        type.base<Component>()
            .field("level", &Puppet::level)
            .field("tint", &Puppet::tint)
            .field("notes", &Puppet::notes)
            .method("note", &Puppet::note)
            .method("freeze", &Puppet::freeze)
            .method("vanish", &Puppet::vanish);
    }

    void note(std::string what) { notes.push_back(fmt::format("{} at {}", what, level)); }
    void freeze() { Owner().get_component<Animation>()->States().at(0)->set_speed(0); }
    void vanish() { Owner().destroy_now(); }

    int level = 0;
    Color tint;
    std::vector<std::string> notes;
};

// The events stand out of time order, so calls in time order prove the sorting. The raw string
// needs its own delimiter, because the bracket and quote after note(end) would close a plain one.
constexpr auto MARKS = R"x(<Clip>
    <Track Puppet.level="0:0 1:100"/>
    <Event time="1" call="note(end)"/><Event time="0" call="note(start)"/><Event time="0.25" call="note(mid)"/>
</Clip>)x";

struct AnimationTest : testing::Test {
    // Runs after the members below are made but before a test builds a clip, which looks up
    // Puppet's fields on construction.
    AnimationTest() { Types::add<Puppet>(); }

    Ref<AnimationClip> clip(std::string_view xml, std::string_view name = "Test") {
        const auto made = std::make_shared<AnimationClip>(Markup::parse(xml, "test.xml"));
        Resources::add(AnimationClip::KIND, name, made);
        return made;
    }

    Ref<AnimationState> play(std::string_view xml) {
        animation->set_clip(clip(xml));
        animation->play();
        return animation->state("Test");
    }

    Ref<SceneObject> object = SceneObject::create("Puppet");
    Ref<Puppet> puppet = object->add_component<Puppet>();
    Ref<Animation> animation = object->add_component<Animation>();
};

TEST_F(AnimationTest, MovesSwitchesAndSetsFields) {
    const auto lid = SceneObject::create("Lid", object);
    // The position keys give x and y alone, so the 7 in z has to survive: halfway to 40,-20 the
    // lid stands at 20,-10,7.
    lid->set_local_position({0, 0, 7});
    play(R"(<Clip length="3">
        <Track path="Lid" position="0:0,0 2:40,-20" scale="0:1 2:3" rotation="0:0 2:90" active="0:false 1.5:true"/>
        <Track Puppet.tint="0:Black/0 2:FFFFFF"/>
    </Clip>)");
    EXPECT_FALSE(lid->IsActiveSelf());

    Scene::run_frame(1);
    EXPECT_EQ(lid->LocalPosition(), Vec3(20, -10, 7));
    EXPECT_EQ(lid->LocalScale(), Vec3(2));
    EXPECT_NEAR(lid->LocalEulerAngles().z, 45, 0.01);
    EXPECT_EQ(puppet->tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(lid->IsActiveSelf());

    // Switches do not blend: active turns true at 1.5, so it was still false at 1. The keys end at
    // 2, but the given length keeps the clip playing until 3.
    Scene::run_frame(1);
    EXPECT_TRUE(lid->IsActiveSelf() && animation->IsPlaying());
    Scene::run_frame(1);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(lid->LocalScale(), Vec3(3));
}

TEST_F(AnimationTest, CallsEveryEventOnceWithItsOwnPoseAtAnyPace) {
    const auto state = play(MARKS);
    // The pace runs from small steps to one far past the end. Speed 0.3 with frames of 0.37 s
    // moves 0.111 at a time, from 0.222 to 0.333, yet the event at 0.25 has to see level 25.
    for (const auto [speed, frame] :
         {std::pair{1.0f, 1 / 60.0}, {1, 50}, {1000, 0.01}, {0.3f, 0.37}, {INFINITY, 0.01}}) {
        state->set_speed(speed);
        animation->play();
        while (animation->IsPlaying()) Scene::run_frame(frame);
        EXPECT_THAT(std::exchange(puppet->notes, {}), ElementsAre("start at 0", "mid at 25", "end at 100")) << speed;
    }

    state->set_speed(-1);
    animation->play();
    Scene::run_frame(5);
    EXPECT_THAT(puppet->notes, ElementsAre("end at 100", "mid at 25", "start at 0"));
}

TEST_F(AnimationTest, HasEndedWhenItsLengthHasPassed) {
    play(MARKS);
    // Sixty steps of about 1/60 s may not add up to exactly 1 in floating point, yet the sixtieth
    // has to end the clip.
    Testing::run_frames(59);
    EXPECT_EQ(puppet->notes.size(), 2u);
    Testing::run_frames(1);
    EXPECT_EQ(puppet->notes.size(), 3u);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, LoopsThenFinishesItsRoundWhenClamped) {
    const auto state = play(MARKS);
    state->set_wrap_mode(WrapMode::Loop);
    Scene::run_frame(2.5);
    // Two full rounds of three events and half a round with two make 8. Calling play() on a
    // running clip neither restarts it nor repeats an event.
    animation->play();
    EXPECT_EQ(puppet->notes.size(), 8u);
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 2.5f);

    // Setting the time calls no events, so from 0.5 only the one at 1 is added. ClampForever then
    // holds the last pose and still counts as playing.
    state->set_normalized_time(0.5f);
    state->set_wrap_mode(WrapMode::ClampForever);
    Testing::run_seconds(3);
    EXPECT_EQ(puppet->notes.size(), 9u);
    EXPECT_TRUE(animation->is_playing("Test"));
    EXPECT_EQ(puppet->level, 100);
}

TEST_F(AnimationTest, AQueuedClipGetsTheRestOfTheFrame) {
    play(MARKS);
    animation->state(clip(R"(<Clip><Track Puppet.level="0:0 1:-100"/></Clip>)", "Next"));
    EXPECT_FALSE(animation->play_queued("Absent"));
    EXPECT_TRUE(animation->play_queued("Next"));
    // The first clip uses 1 s of this frame and the next gets the remaining 0.5, hence -50.
    Scene::run_frame(1.5);
    EXPECT_TRUE(animation->is_playing("Next"));
    EXPECT_EQ(puppet->level, -50);
}

TEST_F(AnimationTest, IsFrozenWhileDisabledAndSilentWhenSkipped) {
    const auto state = play(MARKS);
    Scene::run_frame(0.1);
    animation->set_is_enabled(false);
    Scene::run_frame(5);
    animation->set_is_enabled(true);
    // Once enabled again, the clip goes on from 0.1 to 0.2 without another play(). Deactivating
    // the object, as below, ends the playing instead.
    Scene::run_frame(0.1);
    EXPECT_EQ(puppet->level, 20);

    object->set_active(false);
    EXPECT_FALSE(animation->IsPlaying());
    state->set_normalized_time(1);
    object->set_active(true);
    animation->sample();
    EXPECT_EQ(puppet->level, 100);
    EXPECT_THAT(puppet->notes, ElementsAre("start at 0"));
    animation->play();
    EXPECT_EQ(puppet->level, 0);
}

TEST_F(AnimationTest, AnEventMayHoldOrDestroyWhatPlaysIt) {
    const Testing::LogCapture log;
    const auto state = play(R"x(<Clip>
        <Event time="1" call="freeze"/><Event time="2" call="vanish"/><Event time="2" call="note(dead)"/>
        <Event time="3" call="note(late)"/>
    </Clip>)x");
    // Of the 10 s, 9 are left when freeze sets the speed to 0, and none of them may move the time
    // past 1.
    Scene::run_frame(10);
    EXPECT_EQ(state->Time(), 1);
    state->set_speed(1);
    // vanish destroys the object in mid-frame, so the second call at 2 has to be dropped without
    // an error in the log.
    Scene::run_frame(10);
    EXPECT_FALSE(object);
    EXPECT_THAT(log.Errors(), ElementsAre());
}

TEST_F(AnimationTest, FaultsNameTheirLine) {
    for (const char* line :
         {R"(<Track Puppet.absent="0:1"/>)", R"(<Track Puppet.notes="0:1"/>)", R"(<Track scale="1"/>)",
          R"(<Track active=""/>)", R"(<Event time="-1" call="freeze"/>)", "<Event/>", "<Other/>"}) {
        EXPECT_THAT([&] { clip(fmt::format("<Clip>\n{}</Clip>", line)); },
                    testing::ThrowsMessage<ContentError>(HasSubstr("test.xml:2")))
            << line;
    }
    EXPECT_THROW(clip(R"(<Clip length="1"><Event time="2" call="freeze"/></Clip>)"), ContentError);

    const Testing::LogCapture log;
    play(
        "<Clip>\n<Track path='Absent' scale='0:1'/>\n<Event time='0' call='absent'/><Track "
        "Puppet.level='1:5'/></Clip>");
    Scene::run_frame(1);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("test.xml:2"), HasSubstr("test.xml:3")));
    EXPECT_EQ(puppet->level, 5);
}

}  // namespace
}  // namespace Engine
