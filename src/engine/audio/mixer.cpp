#include "engine/audio/mixer.h"

#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/numbers.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;
/// Every sound of the game is mono, so the mixer is too: the device sends the mix to each speaker alike, and a sound
/// takes no more room once decoded than in its file. Mixed in stereo, each took twice that, and its conversion four
/// times.
constexpr int CHANNELS = 1;
constexpr int BYTES_PER_FRAME = CHANNELS * sizeof(Sint16);
constexpr int BUFFER_FRAMES = 1024;

bool s_is_open = false;
std::vector<bool> s_is_channel_taken;

int take_channel() {
    const auto channel =
        std::find(s_is_channel_taken.begin(), s_is_channel_taken.end(), false) - s_is_channel_taken.begin();
    if (channel == std::ssize(s_is_channel_taken)) {
        s_is_channel_taken.push_back(false);
        Mix_AllocateChannels(channel + 1);
    }
    s_is_channel_taken[channel] = true;
    return channel;
}

SDL_RWops* reader_of(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

/// The mixer plays a chunk only from its start, so a later start is a copy that begins there.
std::shared_ptr<Mix_Chunk> starting_at(const std::shared_ptr<Mix_Chunk>& whole, float seconds, bool is_looping) {
    const auto skipped = std::min<std::size_t>(saturate<std::size_t>(seconds * RATE) * BYTES_PER_FRAME, whole->alen);
    if (skipped == 0) return whole;

    struct Copy {
        Mix_Chunk chunk;
        std::vector<Uint8> bytes;
    };
    const auto copy = std::make_shared<Copy>();
    copy->bytes.assign(whole->abuf + skipped, whole->abuf + whole->alen);
    if (is_looping) copy->bytes.insert(copy->bytes.end(), whole->abuf, whole->abuf + skipped);
    copy->chunk = {0, copy->bytes.data(), static_cast<Uint32>(copy->bytes.size()), MIX_MAX_VOLUME};
    return {copy, &copy->chunk};
}

}  // namespace

void Mixer::open() {
    if (s_is_open) return;
    s_is_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudioDevice(RATE, AUDIO_S16SYS, CHANNELS, BUFFER_FRAMES, nullptr, 0) == 0;
    if (!s_is_open) Console::warning(fmt::format("Playing without sound: {}", SDL_GetError()));
}

void Mixer::close() {
    if (!std::exchange(s_is_open, false)) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::IsOpen() {
    return s_is_open;
}

void Mixer::set_is_suspended(bool is_suspended) {
    if (s_is_open) (is_suspended ? Mix_Pause : Mix_Resume)(-1);
}

Samples::Samples(std::string wave) : m_wave(std::move(wave)) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(reader_of(m_wave), SDL_TRUE, &format, &data, &size)) {
        throw FormatError(fmt::format("not a sound: {}", SDL_GetError()));
    }
    SDL_FreeWAV(data);
    m_seconds = static_cast<float>(8.0 * size / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq);
}

Voice::Voice(Samples& samples, float from_seconds, bool is_looping, float volume) {
    if (!s_is_open) return;
    if (!samples.m_decoded) {
        samples.m_decoded.reset(Mix_LoadWAV_RW(reader_of(std::exchange(samples.m_wave, {})), SDL_TRUE), &Mix_FreeChunk);
        if (!samples.m_decoded) return;
    }
    m_chunk = starting_at(samples.m_decoded, from_seconds, is_looping);
    m_channel = take_channel();
    set_volume(volume);
    Mix_PlayChannel(m_channel, m_chunk.get(), is_looping ? -1 : 0);
}

Voice::~Voice() {
    if (m_channel < 0) return;
    if (s_is_open) Mix_HaltChannel(m_channel);
    s_is_channel_taken[m_channel] = false;
}

void Voice::set_volume(float volume) {
    if (s_is_open && m_channel >= 0) Mix_Volume(m_channel, round_to_int(clamp01(volume) * MIX_MAX_VOLUME));
}

bool Voice::IsSounding() const {
    return s_is_open && m_channel >= 0 && Mix_Playing(m_channel);
}

}  // namespace Engine
