#include <cstdlib>
#include <list>
#include <thread>
#include <tuple>

#include <gmock/gmock.h>
#include <malloc.h>

#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;

/// 16 bits at 44100, mono unless `channels` says otherwise; a stereo frame is two samples.
std::string wave_of(const std::vector<std::int16_t>& samples, std::uint32_t channels = 1) {
    const auto size = static_cast<std::uint32_t>(2 * samples.size());
    const std::uint32_t header[] = {0x46464952,
                                    36 + size,
                                    0x45564157,
                                    0x20746D66,
                                    16,
                                    0x10000 * channels + 1,
                                    RATE,
                                    2 * channels * RATE,
                                    0x100000 + 2 * channels,
                                    0x61746164,
                                    size};
    return std::string(reinterpret_cast<const char*>(header), sizeof(header)) +
           std::string(reinterpret_cast<const char*>(samples.data()), size);
}

/// A RIFF file of these chunks, each with the length it claims, which may be more than it holds.
std::string riff_of(std::initializer_list<std::tuple<std::string, std::uint32_t, std::string>> chunks) {
    const auto number = [](std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string body = "WAVE";
    for (const auto& [name, claimed, bytes] : chunks) body += name + number(claimed) + bytes;
    return "RIFF" + number(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(Samples, RefusesAChunkThatClaimsMoreThanTheFileHoldsBeforeReadingIt) {
    // The "fmt " of plain samples, two channels of 8 bits at 22050 a second; and that of the mixer's own format.
    const std::string eight_bits("\x01\x00\x02\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x08\x00", 16);
    const std::string mixer_format = wave_of({}).substr(20, 16);
    const std::string samples(16, '\x80');
    // That of a downloaded sound of 60 bytes whose samples claim 2 GiB, then others at each chunk.
    for (const std::string& wave : {riff_of({{"fmt ", 16, eight_bits}, {"data", 0x80000010, samples}}),
                                    riff_of({{"fmt ", 16, mixer_format}, {"data", 0x80000010, samples}}),
                                    riff_of({{"fmt ", 0xFFFFFFF0, eight_bits}, {"data", 16, samples}}),
                                    riff_of({{"LIST", 0x7FFFFFFF, "INFO"}, {"fmt ", 16, eight_bits}}),
                                    riff_of({{"fmt ", 16, eight_bits}, {"data", 17, samples}}),
                                    // SDL also reads one whose RIFF header is missing.
                                    riff_of({{"fmt ", 16, eight_bits}, {"data", 0x80000010, samples}}).substr(8)}) {
        SCOPED_TRACE(testing::PrintToString(wave));
        EXPECT_THROW(
            {
                try {
                    Samples sound(wave);
                } catch (const FormatError& error) {
                    EXPECT_THAT(error.what(), testing::HasSubstr("bytes, but only"));
                    throw;
                }
            },
            FormatError);
    }
    EXPECT_EQ(riff_of({{"fmt ", 16, eight_bits}, {"data", 0x80000010, samples}}).size(), 60u);

    // Chunks that fit are read, the last one even without the byte that pads it to an even length.
    EXPECT_FLOAT_EQ(Samples(riff_of({{"fmt ", 16, eight_bits}, {"data", 16, samples}, {"note", 3, "abc"}})).Seconds(),
                    8.0f / 22050);
    EXPECT_FLOAT_EQ(Samples(riff_of({{"fmt ", 16, mixer_format}, {"data", 16, samples}})).Seconds(), 8.0f / RATE);

    // As content, the sound is refused with an error that names it.
    const Testing::TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.Path() / "sound/huge.wav",
                             riff_of({{"fmt ", 16, eight_bits}, {"data", 0x80000010, samples}})));
    ContentFiles::add_root(folder.Path());
    const Testing::LogCapture log;
    EXPECT_FALSE(Resources::load<AudioClip>("huge"));
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr("sound/huge.wav"),
                                                                  testing::HasSubstr("claims 2147483664 bytes"))));
}

TEST(Samples, RefusesASoundWhoseConversionWouldTakeTooMuchRoom) {
    // 4000 frames of 8 bits at 1 Hz, an hour of sound that SDL would convert in a buffer of 1.7 GB; and at 8 kHz.
    const auto at_rate = [](std::uint32_t rate) {
        const std::uint32_t format[] = {0x10001, rate, rate, 0x80001};
        return riff_of({{"fmt ", 16, std::string(reinterpret_cast<const char*>(format), 16)},
                        {"data", 4000, std::string(4000, '\x80')}});
    };
    try {
        Samples sound(at_rate(1));
        ADD_FAILURE() << "read a sound of " << sound.Seconds() << " s";
    } catch (const FormatError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("converting its 1 Hz would take"));
    }
    EXPECT_FLOAT_EQ(Samples(at_rate(8000)).Seconds(), 0.5f);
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
    // Ten seconds: the file, which the voices play from as it stands, is some 860 KiB.
    const std::string wave = wave_of(std::vector<std::int16_t>(10 * RATE, 300));
    Samples sound(wave);
    const std::int64_t before = in_use();
    {
        const Voice voice(sound, 0, false, 1);
        EXPECT_TRUE(voice.IsSounding());
        EXPECT_LT(in_use() - before, std::ssize(wave) / 4);
        // A later start is no copy either.
        const Voice later(sound, 5, true, 1);
        EXPECT_TRUE(later.IsSounding());
        EXPECT_LT(in_use() - before, std::ssize(wave) / 64);
    }
    Mixer::close();
}

/// The mix of what sounds, `count` frames of it, taken while the device is held so that only the test moves the voices.
std::vector<std::int16_t> mixed(std::size_t count) {
    std::vector<std::int16_t> frames(count);
    Mixer::mix(frames);
    return frames;
}

std::vector<std::int16_t> steady(std::size_t count, std::int16_t level) {
    return std::vector<std::int16_t>(count, level);
}

TEST(Mixer, AddsVoicesAtTheirVolumesFromWhereEachIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());
    Mixer::set_is_suspended(true);

    // A second of a ramp: frame N holds N mod 100.
    std::vector<std::int16_t> levels(RATE);
    for (int frame = 0; frame < RATE; ++frame) levels[frame] = static_cast<std::int16_t>(frame % 100);
    Samples ramp(wave_of(levels));
    EXPECT_EQ(ramp.Seconds(), 1);
    Samples loud(wave_of(steady(RATE / 10, 1000)));
    Samples soft(wave_of(steady(RATE / 10, 300)));
    {
        const Voice first(loud, 0, false, 1);
        Voice second(soft, 0, false, 0.5f);
        EXPECT_EQ(mixed(4), steady(4, 1150));
        second.set_volume(0);
        EXPECT_EQ(mixed(4), steady(4, 1000));
        // Each plays to its end and then is silent; the mix goes on from where the last one stopped.
        EXPECT_EQ(mixed(RATE / 10 - 9), steady(RATE / 10 - 9, 1000));
        EXPECT_TRUE(first.IsSounding());
        EXPECT_EQ(mixed(2), (std::vector<std::int16_t>{1000, 0}));
        EXPECT_FALSE(first.IsSounding());
        EXPECT_FALSE(second.IsSounding());
    }
    for (const auto [level, held] : {std::pair<std::int16_t, std::int16_t>{30000, 32767}, {-30000, -32768}}) {
        // The sum is held to what 16 bits hold.
        Samples loudest(wave_of(steady(8, level)));
        const Voice one(loudest, 0, false, 1), other(loudest, 0, false, 1);
        EXPECT_EQ(mixed(2), steady(2, held));
    }
    for (const bool is_looping : {false, true}) {
        const Voice voice(ramp, 0.5f, is_looping, 1);
        const std::vector<std::int16_t> heard = mixed(RATE);
        for (int frame = 0; frame < RATE; ++frame) {
            const bool is_past_the_end = frame >= RATE / 2;
            const int expected = is_past_the_end && !is_looping ? 0 : (RATE / 2 + frame) % RATE % 100;
            ASSERT_EQ(heard[frame], expected) << "frame " << frame << (is_looping ? ", looping" : "");
        }
        EXPECT_EQ(voice.IsSounding(), is_looping);
    }
    {
        // A start past the end plays nothing, unless it loops, which starts it over.
        const Voice once(loud, 60, false, 1);
        EXPECT_FALSE(once.IsSounding());
        const Voice again(soft, 60, true, 1);
        EXPECT_EQ(mixed(3), steady(3, 300));
    }
    Mixer::set_is_suspended(false);
    Mixer::close();
}

TEST(Mixer, PlaysALongSoundFromItsFileAsItPlaysAndEndsItWhenTheFileIsCutShort) {
    const Testing::TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());
    Mixer::set_is_suspended(true);

    // Twenty seconds of a ramp, over the size from which a sound is read from its file: frame N holds N mod 1000.
    std::vector<std::int16_t> levels(20 * RATE);
    for (std::size_t frame = 0; frame < levels.size(); ++frame) levels[frame] = static_cast<std::int16_t>(frame % 1000);
    const std::string wave = wave_of(levels);
    ASSERT_GT(wave.size(), Samples::STREAMED_FROM_BYTES);
    const Path file = folder.Path() / "long.wav";
    ASSERT_TRUE(Files::write(file, wave));
    const auto frames_from = [&](std::size_t first, std::size_t count) {
        return std::vector<std::int16_t>(levels.begin() + first, levels.begin() + first + count);
    };

    Samples streamed(wave, file);
    Samples whole(wave);
    EXPECT_EQ(streamed.Seconds(), whole.Seconds());
    {
        // Read in several pieces, from an offset, and looping over the end as one held in memory does.
        const Voice voice(streamed, 19.5f, true, 1);
        auto expected = frames_from(39 * RATE / 2, RATE / 2);
        const auto again = frames_from(0, 30000 - RATE / 2);
        expected.insert(expected.end(), again.begin(), again.end());
        EXPECT_EQ(mixed(30000), expected);
    }
    {
        const Voice voice(streamed, 1, false, 1);
        const Voice held(whole, 1, false, 1);
        auto twice = frames_from(RATE, 3000);
        for (auto& level : twice) level = static_cast<std::int16_t>(2 * level);
        EXPECT_EQ(mixed(3000), twice);
        // A file cut short ends the voice that reads it, and leaves the one in memory playing.
        std::filesystem::resize_file(file, 1000);
        mixed(RATE);
        EXPECT_FALSE(voice.IsSounding());
        EXPECT_TRUE(held.IsSounding());
    }
    Mixer::set_is_suspended(false);
    Mixer::close();
}

TEST(Mixer, HoldsEveryVoiceWhereItIsWhileSuspended) {
    const Testing::TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "heard.raw").c_str(), 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());

    // Each frame of the ramp holds its own number.
    std::vector<std::int16_t> levels(30000);
    std::iota(levels.begin(), levels.end(), 0);
    Samples ramp(wave_of(levels));
    const Voice voice(ramp, 0, true, 1);
    const auto where = [] { return mixed(1).front(); };
    // Lets the device play a few of its buffers, of 1024 frames, more than it had.
    const auto play_some = [&] {
        const auto heard = [&] { return std::filesystem::file_size(folder.Path() / "heard.raw"); };
        const auto until = heard() + 3 * 2048;
        Mixer::set_is_suspended(false);
        for (int attempt = 0; attempt < 3000 && heard() < until; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Mixer::set_is_suspended(true);
    };
    play_some();
    const std::int16_t held = where();
    EXPECT_GE(held, 2048);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(where(), held + 1);
    play_some();
    EXPECT_GE(where(), held + 2 + 2048);
    Mixer::set_is_suspended(false);
    Mixer::close();
}

TEST(Mixer, ConvertsASoundOfAnotherFormatWhenFirstHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer::open();
    ASSERT_TRUE(Mixer::IsOpen());
    Mixer::set_is_suspended(true);

    // Stereo, each side at 600: a tenth of a second.
    Samples stereo(wave_of(steady(2 * RATE / 10, 600), 2));
    EXPECT_FLOAT_EQ(stereo.Seconds(), 0.1f);
    {
        const Voice voice(stereo, 0, false, 1);
        // SDL converts through floating point, which may round a sample down by one.
        const std::vector<std::int16_t> heard = mixed(RATE / 10 + 1);
        for (int frame = 0; frame < RATE / 10; ++frame) ASSERT_NEAR(heard[frame], 600, 1) << "frame " << frame;
        EXPECT_EQ(heard.back(), 0);
        EXPECT_FALSE(voice.IsSounding());
    }
    Mixer::set_is_suspended(false);
    Mixer::close();
}

}  // namespace
}  // namespace Engine
