#include "engine/audio/mixer.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/numbers.h"

namespace Engine {
namespace {

constexpr int RATE = 44100;
/// Every sound of the game is mono, so the mixer is too: the device sends the mix to each speaker alike, and a sound
/// in the mixer's format is played from its file as it stands.
constexpr int CHANNELS = 1;
constexpr std::size_t BYTES_PER_FRAME = CHANNELS * sizeof(std::int16_t);
constexpr int BUFFER_FRAMES = 1024;

/// Frames read from a file at a time, on the device's thread.
constexpr std::size_t READ_FRAMES = 2048;

/// What the device's thread reads of a voice: its samples in memory, or the file that holds them from `first_byte`
/// on. Free while it has neither.
struct Channel {
    const Uint8* samples = nullptr;
    int file = -1;
    std::size_t first_byte = 0;
    std::size_t frames = 0;
    std::size_t at = 0;
    int volume = 0;
    bool is_looping = false;
    bool is_sounding = false;
};

SDL_AudioDeviceID s_device = 0;
std::vector<Channel> s_channels;

/// Holds the device's thread out of the channels while they change.
class ChannelsLock {
public:
    ChannelsLock() : m_device(s_device) {
        if (m_device) SDL_LockAudioDevice(m_device);
    }
    ChannelsLock(const ChannelsLock&) = delete;
    ~ChannelsLock() {
        if (m_device) SDL_UnlockAudioDevice(m_device);
    }

private:
    SDL_AudioDeviceID m_device;
};

int volume_step(float volume) {
    return round_to_int(clamp01(volume) * SDL_MIX_MAXVOLUME);
}

void mix_channels(std::span<std::int16_t> frames) {
    auto* const out = reinterpret_cast<Uint8*>(frames.data());
    for (Channel& channel : s_channels) {
        for (std::size_t done = 0; done < frames.size() && channel.is_sounding;) {
            std::size_t count = std::min(frames.size() - done, channel.frames - channel.at);
            const Uint8* samples = nullptr;
            std::array<std::int16_t, READ_FRAMES> read;
            if (channel.file < 0) {
                samples = channel.samples + channel.at * BYTES_PER_FRAME;
            } else {
                count = std::min(count, READ_FRAMES);
                const auto wanted = static_cast<ssize_t>(count * BYTES_PER_FRAME);
                // A file cut short or gone ends the voice, rather than play what is not there.
                if (pread(channel.file, read.data(), wanted,
                          static_cast<off_t>(channel.first_byte + channel.at * BYTES_PER_FRAME)) != wanted) {
                    channel.is_sounding = false;
                    break;
                }
                samples = reinterpret_cast<const Uint8*>(read.data());
            }
            SDL_MixAudioFormat(out + done * BYTES_PER_FRAME, samples, AUDIO_S16SYS,
                               static_cast<Uint32>(count * BYTES_PER_FRAME), channel.volume);
            done += count;
            channel.at += count;
            if (channel.at < channel.frames) continue;
            channel.at = 0;
            channel.is_sounding = channel.is_looping;
        }
    }
}

void fill(void*, Uint8* stream, int length) {
    std::memset(stream, 0, length);
    mix_channels({reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t)});
}

SDL_RWops* reader_of(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

std::uint32_t little_endian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t number = 0;
    for (int place = size - 1; place >= 0; --place) number = number << 8 | static_cast<std::uint8_t>(bytes[at + place]);
    return number;
}

/// Throws `FormatError` where a chunk of a .wav file claims more bytes than the file holds: SDL would take the room
/// for all of them before it reads what is there, gigabytes for a few bytes. Its chunks follow the RIFF header, or
/// stand right after "WAVE" where SDL finds that in its place.
void check_chunk_lengths(std::string_view file) {
    const std::size_t first = file.starts_with("RIFF") ? 12 : file.starts_with("WAVE") ? 4 : file.size();
    for (std::size_t at = first; at + 8 <= file.size();) {
        const std::size_t length = little_endian(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (length > file.size() - body) {
            throw FormatError(fmt::format("the chunk at byte {} claims {} bytes, but only {} follow", at, length,
                                          file.size() - body));
        }
        at = body + length + length % 2;
    }
}

/// Where the frames of a plain .wav file in the mixer's own format lie in it: a RIFF of chunks, each four letters,
/// its length and its bytes, padded to an even length; "fmt " before "data". Anything else is left to SDL.
std::optional<Samples::Sound> in_mixer_format(std::string_view file) {
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return std::nullopt;
    bool is_in_format = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string_view name = file.substr(at, 4);
        const std::size_t length = little_endian(file, at + 4, 4);
        const std::size_t body = at + 8;
        if (name == "fmt ") {
            if (length < 16 || file.size() - body < 16) return std::nullopt;
            // The encoding (1 is plain samples), channels, rate, bytes a frame and bits a sample.
            is_in_format = little_endian(file, body, 2) == 1 && little_endian(file, body + 2, 2) == CHANNELS &&
                           little_endian(file, body + 4, 4) == RATE &&
                           little_endian(file, body + 12, 2) == BYTES_PER_FRAME &&
                           little_endian(file, body + 14, 2) == 16;
            if (!is_in_format) return std::nullopt;
        } else if (name == "data") {
            if (!is_in_format) return std::nullopt;
            return Samples::Sound{{}, body, std::min(length, file.size() - body) / BYTES_PER_FRAME};
        }
        at = body + length + length % 2;
    }
    return std::nullopt;
}

/// Any other .wav file that SDL reads, converted to the mixer's format.
std::shared_ptr<const Samples::Sound> converted(const std::string& wave) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(reader_of(wave), SDL_TRUE, &format, &data, &size)) return nullptr;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, CHANNELS, RATE) < 0) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    auto sound = std::make_shared<Samples::Sound>();
    sound->bytes.assign(reinterpret_cast<const char*>(data), size);
    SDL_FreeWAV(data);
    sound->bytes.resize(std::size_t{size} * conversion.len_mult);
    conversion.buf = reinterpret_cast<Uint8*>(sound->bytes.data());
    conversion.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&conversion) < 0) return nullptr;
    sound->bytes.resize(conversion.len_cvt);
    sound->bytes.shrink_to_fit();
    sound->frames = sound->bytes.size() / BYTES_PER_FRAME;
    return sound;
}

}  // namespace

void Mixer::open() {
    if (s_device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = RATE;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = CHANNELS;
        wanted.samples = BUFFER_FRAMES;
        wanted.callback = &fill;
        s_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (s_device) {
        SDL_PauseAudioDevice(s_device, 0);
        return;
    }
    Console::warning(fmt::format("Playing without sound: {}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::close() {
    if (!s_device) return;
    SDL_CloseAudioDevice(std::exchange(s_device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (Channel& channel : s_channels) channel.is_sounding = false;
}

bool Mixer::IsOpen() {
    return s_device != 0;
}

void Mixer::set_is_suspended(bool is_suspended) {
    if (s_device) SDL_PauseAudioDevice(s_device, is_suspended);
}

void Mixer::mix(std::span<std::int16_t> frames) {
    const ChannelsLock lock;
    mix_channels(frames);
}

Samples::OpenFile& Samples::OpenFile::operator=(OpenFile&& other) noexcept {
    std::swap(descriptor, other.descriptor);
    return *this;
}

Samples::OpenFile::~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
}

Samples::Samples(std::string wave, const std::optional<std::filesystem::path>& file) {
    check_chunk_lengths(wave);
    if (auto sound = in_mixer_format(wave)) {
        if (file && sound->frames * BYTES_PER_FRAME > STREAMED_FROM_BYTES) {
            sound->file = OpenFile(::open(file->c_str(), O_RDONLY | O_CLOEXEC));
        }
        // Kept in memory where the file cannot be opened again.
        if (sound->file.descriptor < 0) sound->bytes = std::move(wave);
        m_seconds = static_cast<float>(static_cast<double>(sound->frames) / RATE);
        m_sound = std::make_shared<const Sound>(std::move(*sound));
        return;
    }
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(reader_of(wave), SDL_TRUE, &format, &data, &size)) {
        throw FormatError(fmt::format("not a sound: {}", SDL_GetError()));
    }
    SDL_FreeWAV(data);
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, format.format, format.channels, format.freq, AUDIO_S16SYS, CHANNELS, RATE) < 0) {
        throw FormatError(fmt::format("not a sound that can be played: {}", SDL_GetError()));
    }
    if (const double room = static_cast<double>(size) * conversion.len_mult; room > MAX_CONVERSION_BYTES) {
        throw FormatError(fmt::format("converting its {} Hz would take {:.0f} MiB, more than the {} MiB a sound may",
                                      format.freq, room / (1 << 20), MAX_CONVERSION_BYTES >> 20));
    }
    m_seconds = static_cast<float>(8.0 * size / SDL_AUDIO_BITSIZE(format.format) / format.channels / format.freq);
    m_wave = std::move(wave);
}

const std::shared_ptr<const Samples::Sound>& Samples::heard() {
    if (!m_sound && !m_wave.empty()) m_sound = converted(std::exchange(m_wave, {}));
    return m_sound;
}

Voice::Voice(Samples& samples, float from_seconds, bool is_looping, float volume) {
    if (!s_device) return;
    m_sound = samples.heard();
    if (!m_sound) return;
    const std::size_t from = std::min(saturate<std::size_t>(from_seconds * RATE), m_sound->frames);

    const ChannelsLock lock;
    const auto free =
        std::ranges::find_if(s_channels, [](const Channel& channel) { return !channel.samples && channel.file < 0; });
    m_channel = static_cast<int>(free - s_channels.begin());
    if (free == s_channels.end()) s_channels.emplace_back();
    s_channels[m_channel] = {
        .samples = m_sound->file.descriptor >= 0
                       ? nullptr
                       : reinterpret_cast<const Uint8*>(m_sound->bytes.data() + m_sound->first),
        .file = m_sound->file.descriptor,
        .first_byte = m_sound->first,
        .frames = m_sound->frames,
        .at = from < m_sound->frames ? from : 0,
        .volume = volume_step(volume),
        .is_looping = is_looping,
        .is_sounding = from < m_sound->frames || (is_looping && m_sound->frames > 0),
    };
}

Voice::~Voice() {
    if (m_channel < 0) return;
    const ChannelsLock lock;
    s_channels[m_channel] = {};
}

void Voice::set_volume(float volume) {
    if (m_channel < 0) return;
    const ChannelsLock lock;
    s_channels[m_channel].volume = volume_step(volume);
}

bool Voice::IsSounding() const {
    if (m_channel < 0 || !s_device) return false;
    const ChannelsLock lock;
    return s_channels[m_channel].is_sounding;
}

}  // namespace Engine
