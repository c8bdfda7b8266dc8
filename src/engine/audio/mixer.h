#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace Engine {

/// The sound device, and the mix of every voice that it plays: mono, 16 bits, 44100 frames a second. Without a
/// device everything here is silent, and nothing fails.
class Mixer {
public:
    /// Only warns when there is no device.
    static void open();
    static void close();
    static bool IsOpen();

    /// Holds every voice where it is, while the program is in the background.
    static void set_is_suspended(bool is_suspended);

    /// Adds every sounding voice into `frames`, each at its volume, and moves each on by as many frames: what the
    /// device is given whenever it asks for more.
    static void mix(std::span<std::int16_t> frames);
};

/// A sound. One in the mixer's own format is played straight from its file: a long one, such as music, is read from
/// the file on disk as it plays, when that is given, and a short one from the file's bytes. Any other is kept as its
/// file until it is first heard, and converted then.
class Samples {
public:
    /// Throws `FormatError` unless `wave` is a .wav file whose chunks fit in it, and which converts within
    /// `MAX_CONVERSION_BYTES` where it is not in the mixer's format. `file` is where `wave` was read from.
    explicit Samples(std::string wave, const std::optional<std::filesystem::path>& file = {});

    float Seconds() const { return m_seconds; }

    /// A file open for reading, closed with it.
    struct OpenFile {
        int descriptor = -1;

        OpenFile() = default;
        explicit OpenFile(int descriptor) : descriptor(descriptor) {}
        OpenFile(OpenFile&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
        OpenFile& operator=(OpenFile&& other) noexcept;
        ~OpenFile();
    };

    /// The frames in the mixer's format, where a voice reads them: from `first` on, in `bytes` or else in `file`.
    struct Sound {
        std::string bytes;
        std::size_t first = 0;
        std::size_t frames = 0;
        OpenFile file;
    };

    /// Sounds of more bytes than this are read from their file as they play.
    static constexpr std::size_t STREAMED_FROM_BYTES = 1 << 20;
    /// A sound of another format may take no more room than this while it is converted: some 25 minutes of stereo at
    /// 44.1 kHz. SDL converts in one buffer, which at a rate of a few frames a second is thousands of times the file.
    static constexpr std::size_t MAX_CONVERSION_BYTES = std::size_t{256} << 20;

private:
    friend class Voice;

    const std::shared_ptr<const Sound>& heard();

    std::shared_ptr<const Sound> m_sound;
    std::string m_wave;
    float m_seconds = 0;
};

/// A channel of the mixer, which plays one sound for as long as this lives. The mixer grows to hold them all.
class Voice {
public:
    Voice(Samples& samples, float from_seconds, bool is_looping, float volume);
    Voice(const Voice&) = delete;
    ~Voice();

    void set_volume(float volume);
    bool IsSounding() const;

private:
    std::shared_ptr<const Samples::Sound> m_sound;
    int m_channel = -1;
};

}  // namespace Engine
