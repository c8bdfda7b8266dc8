#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/mixer.h"
#include "engine/core/files.h"

namespace Engine {

/// A .wav file under sound/.
class AudioClip : public Asset {
public:
    static const AssetKind KIND;

    /// Throws `FormatError` unless `wave` holds a .wav file. A long one is read from `file` as it plays.
    explicit AudioClip(std::string wave, const std::optional<Path>& file = {}) : m_samples(std::move(wave), file) {}

    /// In seconds.
    float Length() const { return m_samples.Seconds(); }

    /// Plays it to its end, without a source.
    void play_once(float volume);

private:
    friend class AudioSource;

    Samples m_samples;
};

}  // namespace Engine
