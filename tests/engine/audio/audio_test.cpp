#include <cstdlib>
#include <list>
#include <thread>

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;

/// Mono, 16 bits.
std::string wave_of(const std::vector<std::int16_t>& samples) {
    const auto size = static_cast<std::uint32_t>(2 * samples.size());
    const std::uint32_t header[] = {0x46464952, 36 + size, 0x45564157, 0x20746D66, 16,  0x10001,
                                    RATE,       2 * RATE,  0x100002,   0x61746164, size};
    return std::string(reinterpret_cast<const char*>(header), sizeof(header)) +
           std::string(reinterpret_cast<const char*>(samples.data()), size);
}

TEST(AudioSource, KeepsTimeWithoutADevice) {
    const Testing::LogCapture log;
    setenv("SDL_AUDIODRIVER", "absent", 1);
    Mixer::open();
    EXPECT_FALSE(Mixer::IsOpen());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_THROW(AudioClip("RIFF, but no more"), FormatError);

    AudioClip clip(wave_of(std::vector<std::int16_t>(2 * RATE)));
    EXPECT_EQ(clip.Length(), 2);
    const auto source = SceneObject::create("Speaker")->add_component<AudioSource>();
    source->set_clip(&clip);
    source->play();
    FrameTime::set_scale(0);
    Scene::run_frame(0.5);
    source->pause();
    Scene::run_frame(9);
    EXPECT_FALSE(source->IsPlaying());
    source->play();
    Scene::run_frame(1);
    EXPECT_EQ(source->Time(), 1.5f);
    Scene::run_frame(1);
    EXPECT_FALSE(source->IsPlaying());

    source->set_is_looping(true);
    EXPECT_FALSE(source->IsPlaying());
    source->set_time(1);
    source->play();
    Scene::run_frame(4.25);
    EXPECT_EQ(source->Time(), 1.25f);
    source->Owner().set_active(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Mixer, SoundsEveryVoiceFromItsOwnStart) {
    const Testing::TemporaryFolder folder;
    const Path heard = folder.Path() / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());

    // Only a voice that starts in the second half and loops gets to a level of +100 after one of -100.
    std::vector<std::int16_t> levels(RATE / 10, 100);
    std::fill(levels.begin() + RATE / 20, levels.end(), -100);
    Samples step(wave_of(levels));
    Samples hum(wave_of(std::vector<std::int16_t>(RATE / 10, 200)));

    const auto await_level = [&](std::int16_t level) {
        const std::int16_t frames[] = {level, level, level, level};
        const std::string_view wanted(reinterpret_cast<const char*>(frames), sizeof(frames));
        for (int attempt = 0; attempt < 3000; ++attempt) {
            if (const size_t place = Files::read_text(heard)->find(wanted); place != wanted.npos) return place;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "never heard " << level;
        return wanted.npos;
    };
    {
        const Voice voice(step, 0.06f, true, 1);
        EXPECT_LT(await_level(-100), await_level(100));
    }
    std::list<Voice> choir;
    for (int count = 0; count < 33; ++count) choir.emplace_back(hum, 0, true, 0.5f);
    await_level(3300);
    Mixer::close();
}

TEST(Mixer, KeepsAHeardSoundInNoMoreRoomThanItsFile) {
    const Testing::TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "heard.raw").c_str(), 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());

    const auto in_use = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
    };
    // Ten seconds: the file, which the sound gives up once it is decoded, is some 860 KiB.
    const std::string wave = wave_of(std::vector<std::int16_t>(10 * RATE, 300));
    Samples sound(wave);
    const std::int64_t before = in_use();
    {
        const Voice voice(sound, 0, false, 1);
        EXPECT_TRUE(voice.IsSounding());
        EXPECT_LT(in_use() - before, std::ssize(wave) / 4);
    }
    Mixer::close();
}

}  // namespace
}  // namespace Engine
