#pragma once

#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace Engine {

/// Plays one clip at a time. It keeps time by the unscaled frames, so it acts the same with no sound device.
class AudioSource : public Component {
public:
    static void describe(TypeInfo<AudioSource>& type);

    const Ref<AudioClip>& Clip() const { return m_clip; }
    /// Another clip stops it.
    void set_clip(Ref<AudioClip> clip);

    bool IsLooping() const { return m_is_looping; }
    void set_is_looping(bool is_looping);
    /// From 0 to 1.
    float Volume() const { return m_volume; }
    void set_volume(float volume);
    bool IsMuted() const { return m_is_muted; }
    void set_is_muted(bool is_muted);
    bool PlaysOnEnable() const { return m_plays_on_enable; }
    void set_plays_on_enable(bool plays) { m_plays_on_enable = plays; }

    /// From where it was paused or its time was set, else from the start. Nothing without a clip, or while disabled.
    void play();
    void pause();
    void stop();
    bool IsPlaying() const;

    /// Seconds into the clip; 0 once it has ended.
    float Time() const;
    void set_time(float time);

protected:
    void on_enable() override;
    void on_disable() override { stop(); }

private:
    void start_at(float time);
    float HeardVolume() const { return m_is_muted ? 0 : m_volume; }

    Ref<AudioClip> m_clip;
    float m_volume = 1;
    bool m_is_looping = false;
    bool m_is_muted = false;
    bool m_plays_on_enable = false;

    /// The frame time at which the clip's start was, or would have been, heard.
    std::optional<double> m_origin;
    float m_resume_time = 0;
    std::optional<Voice> m_voice;
};

}  // namespace Engine
