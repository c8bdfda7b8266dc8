#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine {

/// The sound device. Without one everything here is silent, and nothing fails.
class Mixer {
public:
    /// Only warns when there is no device.
    static void open();
    static void close();
    static bool IsOpen();

    /// Holds every voice where it is, while the program is in the background.
    static void set_is_suspended(bool is_suspended);
};

/// A sound, kept as its file until it is first heard.
class Samples {
public:
    /// Throws `FormatError` unless `wave` is a .wav file.
    explicit Samples(std::string wave);

    float Seconds() const { return m_seconds; }

private:
    friend class Voice;

    std::string m_wave;
    float m_seconds = 0;
    std::shared_ptr<Mix_Chunk> m_decoded;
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
    std::shared_ptr<Mix_Chunk> m_chunk;
    int m_channel = -1;
};

}  // namespace Engine
