/*
 * Tracks playback by the frame clock rather than by asking the voice. While the clip plays, its
 * position is the unscaled time since `m_origin`; at other times `m_resume_time` holds where the
 * next `play` begins. A voice is given its looping as it is made, so changing that means a pause
 * and a new start.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"

namespace Engine {

void AudioSource::describe(TypeInfo<AudioSource>& type) {
    type.base<Component>()
        .property("clip", &AudioSource::Clip, &AudioSource::set_clip)
        .property("volume", &AudioSource::Volume, &AudioSource::set_volume)
        .property("loops", &AudioSource::IsLooping, &AudioSource::set_is_looping)
        .field("plays_on_enable", &AudioSource::m_plays_on_enable)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}

void AudioSource::set_clip(Ref<AudioClip> clip) {
    if (clip == m_clip) return;
    stop();
    m_clip = std::move(clip);
}

void AudioSource::set_is_looping(bool is_looping) {
    if (is_looping == m_is_looping) return;
    const bool was_playing = IsPlaying();
    // Needed even when nothing plays: it clears the origin, without which a clip that had ended
    // would count as playing once it loops.
    pause();
    m_is_looping = is_looping;
    if (was_playing) play();
}

void AudioSource::set_volume(float volume) {
    m_volume = clamp01(volume);
    if (m_voice) m_voice->set_volume(HeardVolume());
}

void AudioSource::set_is_muted(bool is_muted) {
    m_is_muted = is_muted;
    set_volume(m_volume);
}

void AudioSource::play() {
    if (m_clip && IsActiveAndEnabled()) start_at(std::exchange(m_resume_time, 0));
}

void AudioSource::start_at(float time) {
    // At time 12, starting 3 seconds in puts the origin at 9, so at time 14 the position is 5.
    m_origin = FrameTime::UnscaledTime() - time;
    m_voice.emplace(m_clip->m_samples, time, m_is_looping, HeardVolume());
}

void AudioSource::pause() {
    // Read before `stop` clears it; a second pause keeps the same position.
    const float time = Time();
    stop();
    m_resume_time = time;
}

void AudioSource::stop() {
    m_origin.reset();
    m_voice.reset();
    m_resume_time = 0;
}

bool AudioSource::IsPlaying() const {
    if (!m_origin || !m_clip || m_clip->Length() == 0) return false;
    return m_is_looping || FrameTime::UnscaledTime() - *m_origin < m_clip->Length();
}

float AudioSource::Time() const {
    if (!IsPlaying()) return m_resume_time;
    // Wraps a looping clip: 10 seconds after the origin, one of 4 seconds is at 2.
    return static_cast<float>(std::fmod(FrameTime::UnscaledTime() - *m_origin, m_clip->Length()));
}

void AudioSource::set_time(float time) {
    time = m_clip && time > 0 ? std::min(time, m_clip->Length()) : 0;
    if (IsPlaying()) {
        start_at(time);
    } else {
        m_resume_time = time;
    }
}

void AudioSource::on_enable() {
    if (m_plays_on_enable) play();
}

}  // namespace Engine
