/*
 * Checks SoundManager against the real audio sources of the UI/SoundManager template. A test asks
 * for a sound through the static calls, lets the clip load with finish_pending_work, runs frames
 * and then reads the state of the sources. Requests and loads are separate steps, and several
 * tests place a second request, a stop or a pause between them. The world is paused and resumed
 * through TimeManager, whose update() is called after each resume.
 */
#include "ui/core/sound/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "game/spine/time/time_manager.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/ui_stage.h"

namespace Trel {
namespace {

using namespace Engine;
using Testing::run_seconds;

class Sound : public ::testing::Test {
protected:
    // The sources are on the stage and the game clock runs before SoundManager::setup, so each
    // test begins with an unpaused world.
    Sound() {
        stage.add(R"(<Object name="Sound"><Use template="UI/SoundManager"/></Object>)");
        TimeManager::setup();
        TimeManager::unpause_game();
        TimeManager::update();
        SoundManager::setup();
    }

    AudioSource& music() const { return *stage.get<AudioSource>("Sound/Music"); }
    // Two seconds outlast the fade in, so callers find the music at its settled level and not at a
    // value on the way up.
    static void play_main() {
        SoundManager::play_music(SoundType::MusicMain, true, 0, true);
        Testing::finish_pending_work();
        run_seconds(2);
    }

    Testing::Sandbox sandbox;
    Testing::UIStage stage;
};

TEST_F(Sound, EveryTypeHasAnItem) {
    // Walks the reflected enum, so a type added without an item fails here under its own name.
    // Invalid is the one type that must have none.
    for (const auto& member : EnumTable::of<SoundType>().Members()) {
        const auto type = static_cast<SoundType>(member.value);
        EXPECT_EQ(!SoundManager::get_sound(type), type == SoundType::Invalid) << member.name;
    }
}

TEST_F(Sound, MusicFadesInDucksAndAStopWithoutAFadeReallyStopsIt) {
    play_main();
    EXPECT_FLOAT_EQ(music().Volume(), 0.125f);
    // Ducking takes the music from 0.125 to 0.05, two fifths of its level, within the second that
    // is run.
    SoundManager::duck_music();
    run_seconds(1);
    EXPECT_FLOAT_EQ(music().Volume(), 0.05f);

    SoundManager::stop_music(false);
    // No frame runs after the stop, so the source has to fall silent in the call itself.
    EXPECT_FALSE(music().IsPlaying());
}

TEST_F(Sound, ATrackAskedForAgainWhileItEndsPlaysOn) {
    // The second request comes 0.1 s after the stop: with no delay the ending has begun, with 0.3
    // it is still to come. The two seconds inside play_main give a leftover stop the time to show
    // itself.
    for (const float delay : {0.0f, 0.3f}) {
        play_main();
        SoundManager::stop_music(true, delay);
        run_seconds(0.1);
        play_main();
        EXPECT_EQ(SoundManager::MusicState(), MusicState::Playing) << delay;
        EXPECT_TRUE(music().IsPlaying());
    }
}

TEST_F(Sound, EffectsThatLoadTogetherAllPlayAndALoopPausesWithTheWorld) {
    SoundManager::play_sound(SoundType::QuestComplete);
    SoundManager::play_sound(SoundType::CratesOpen);
    SoundManager::play_sound_looping(SoundType::LuckyEventPrompt, true);
    Testing::finish_pending_work();
    Testing::run_frames();
    for (const SoundType type : {SoundType::QuestComplete, SoundType::CratesOpen})
        EXPECT_TRUE(SoundManager::get_audio_source(type, false)->IsPlaying());

    const auto loop = SoundManager::get_audio_source(SoundType::LuckyEventPrompt, true);
    TimeManager::pause_game();
    EXPECT_FALSE(loop->IsPlaying());
    TimeManager::unpause_game();
    // The pause silenced the loop without an update; the resume is checked only after one.
    TimeManager::update();
    EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(Sound, ARequestIsCheckedWhenItIsMadeAndAPausedLoopResumesShortOfItsEnd) {
    // The loop is playing: a second one is refused at once, even if the first has stopped when its delay ends.
    SoundManager::play_sound_looping(SoundType::LuckyEventPrompt, true);
    Testing::finish_pending_work();
    Testing::run_frames();
    const auto loop = SoundManager::get_audio_source(SoundType::LuckyEventPrompt, true);
    ASSERT_TRUE(loop->IsPlaying());
    SoundManager::play_sound_looping(SoundType::LuckyEventPrompt, true, 0.3f);
    SoundManager::stop_sound(SoundType::LuckyEventPrompt);
    // Half a second runs past the 0.3 s delay, so a request that had been kept would be playing by
    // now.
    run_seconds(0.5);
    EXPECT_FALSE(loop->IsPlaying());

    // Two requests made while the clip loads are both in time: neither has played yet.
    SoundManager::play_sound(SoundType::QuestComplete);
    SoundManager::play_sound(SoundType::QuestComplete);
    Testing::finish_pending_work();
    Testing::run_frames();
    int playing = 0;
    // A type asked for twice needs two sources, so all those on the Effects object are counted.
    // One without a clip does not count.
    for (const auto& source : stage.get<AudioSource>("Sound/Effects")->Owner().get_components<AudioSource>())
        playing += source->Clip() && source->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 2);

    SoundManager::play_sound_looping(SoundType::LuckyEventPrompt, true);
    Testing::run_frames();
    ASSERT_TRUE(loop->IsPlaying());
    const float length = loop->Clip()->Length();
    loop->set_time(length - 0.001f);
    TimeManager::pause_game();
    TimeManager::unpause_game();
    TimeManager::update();
    EXPECT_TRUE(loop->IsPlaying());
    // Paused a thousandth of a second before its end, the loop resumes a hundredth before it. The
    // tolerance of 0.0001 is fine enough to tell the two apart.
    EXPECT_NEAR(loop->Time(), length - 0.01f, 1e-4f);
}

}  // namespace
}  // namespace Trel
