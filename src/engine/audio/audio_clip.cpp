/*
 * Loads .wav clips as assets and plays them without a source.
 */
#include "engine/audio/audio_clip.h"

#include <list>

#include <fmt/format.h>

#include "engine/assets/content_files.h"

namespace Engine {
namespace {

std::shared_ptr<Asset> make_audio_clip(const std::string& file) {
    try {
        return std::make_shared<AudioClip>(ContentFiles::read_text(file), ContentFiles::find(file));
    } catch (const FormatError& error) {
        throw FormatError(fmt::format("{}: {}", file, error.what()));
    }
}

}  // namespace

const AssetKind AudioClip::KIND{".wav", {{"sound/", ".wav"}}, &make_audio_clip};

void AudioClip::play_once(float volume) {
    // Shared by all clips, so that voices outlive the call; those that have ended stay here until
    // the next call removes them.
    static std::list<Voice> s_voices;
    s_voices.remove_if([](const Voice& voice) { return !voice.IsSounding(); });
    s_voices.emplace_back(m_samples, 0, false, volume);
}

}  // namespace Engine
