#pragma once

#include <map>

#include "engine/animation/curve.h"
#include "engine/assets/catalogue/async_handle.h"
#include "engine/audio/audio_clip.h"
#include "game/content/resources/sound_type.h"
#include "game/spine/managers/manager_singleton.h"

namespace Engine {
class AudioSource;
}

namespace Trel {

class SoundItem;

ENGINE_ENUM(MusicState, Stopped, Playing, Paused, FadingIn, FadingOut, Ducking, Ducked, Lifting);

/// Plays the music and the effects by their type. A type without an item, or any before `setup`, plays nothing.
class SoundManager : public ManagerSingleton<SoundManager> {
public:
    using Source = Engine::Ref<Engine::AudioSource>;

    static constexpr std::string_view VOLUME_MUSIC_SAVE_KEY = "SoundManager::VolumeMusic";
    static constexpr std::string_view VOLUME_SFX_SAVE_KEY = "SoundManager::VolumeSFX";
    /// In each pool.
    static constexpr int MAX_NUM_AUDIO_SOURCE = 16;
    /// A source resumed after a pause starts at least this far before its clip's end.
    static constexpr float PAUSE_TIME_END_MARGIN = 0.01f;

    static void describe(Engine::TypeInfo<SoundManager>& type);
    static void setup();

    // The player's volumes, from 0 to 1

    static float VolumeMusic();
    static void set_volume_music(float volume);
    static float VolumeSFX();
    static void set_volume_sfx(float volume);
    static float VolumeMusicInternal() { return VolumeMusic() * Data()->m_volume_music_multiplier; }
    static float VolumeSFXInternal() { return VolumeSFX() * Data()->m_volume_sfx_multiplier; }
    static void refresh_volume_sfx();

    /// Mutes everything, for as long as an advert has the screen.
    static void suspend_audio() { set_is_muted(true); }
    static void restore_audio() { set_is_muted(false); }

    // Effects. None starts while the game clock is paused.

    static void play_sound(SoundType sound_type, float delay = 0);
    /// With `unique`, not a second time at once.
    static void play_sound_looping(SoundType sound_type, bool unique, float delay = 0);
    static void stop_sound(SoundType sound_type);

    static Engine::Ref<SoundItem> get_sound(SoundType sound_type);
    /// The first that played it last.
    static Source get_audio_source(SoundType sound_type, bool looping);
    /// -1 while its clip is not loaded.
    static float get_duration(SoundType sound_type);
    static float get_default_volume(SoundType sound_type);
    /// No effect ducks the music.
    static bool should_duck_music(SoundType /*sound_type*/) { return false; }

    // Music. A stop, pause, duck or lift replaces one that is still waiting for its delay.

    static Trel::MusicState MusicState() { return s_music_state; }
    static void play_music(SoundType sound_type, bool fade_in, float delay, bool loop);
    /// Answers the seconds until it is silent.
    static float stop_music(bool fade_out, float delay = 0);
    static void pause_music(bool fade_out, float delay = 0);
    static void duck_music(float delay = 0);
    static void lift_music(float delay = 0);

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

private:
    struct Channel {
        Source source;
        /// What it played last.
        Engine::Ref<SoundItem> item;
    };
    using Pool = std::vector<Channel>;

    struct Transition {
        Trel::MusicState state_start, state_end;
        float volume_end;
        float duration;
        Engine::Curve curve;
    };

    template <class Visit>
    static void for_each_channel(Visit visit);
    static Channel* get_next_available_audio_source(Pool& pool);
    static void request_sound(SoundType sound_type, float delay, bool looping, bool unique = false);
    static Engine::Routine play_sound_routine(Engine::Ref<SoundItem> item, Engine::LoadHandle<Engine::AudioClip> clip,
                                              float delay, bool looping);
    /// Pauses a playing source and remembers where; `resume` plays it on from there, short of its very end.
    static void hold(const Source& source);
    static void resume(const Source& source);
    static void set_is_muted(bool is_muted);
    static void on_pause_listener();
    static void on_unpause_listener();

    static float MusicVolume();
    static bool is_put_off(float delay, Engine::Action<> adjustment, bool is_ending = false);
    static void end_music(Trel::MusicState state_end, bool fade_out);
    static Engine::Routine play_music_routine(Engine::Ref<SoundItem> item, bool fade_in, float delay);
    static Engine::Routine transition_routine(Transition transition);
    static void on_application_pause_listener(bool);
    static void on_application_resume_listener(bool);

    static inline std::map<SoundType, Engine::Ref<SoundItem>> s_sounds;
    static inline Pool s_audio_sources, s_audio_sources_looping;
    static inline Engine::Ref<SoundItem> s_current_music;
    static inline Trel::MusicState s_music_state = Trel::MusicState::Stopped;
    static inline std::map<const Engine::AudioSource*, float> s_audio_source_pause_times;
    /// What waits in `s_wait_to_adjust_music` is a stop or a pause.
    static inline bool s_is_ending_pending = false;
    static inline Slot s_coroutine_play_sound, s_coroutine_play_music, s_coroutine_transition_music,
        s_wait_to_adjust_music;

    std::vector<Source> m_sources, m_sources_looping;
    Source m_music_source;
    Engine::Curve m_music_fade_in_curve, m_music_fade_out_curve, m_music_ducking_curve, m_music_lifting_curve;
    float m_music_fade_in_duration = 0, m_music_fade_out_duration = 0;
    float m_music_ducking_duration = 0, m_music_lifting_duration = 0;
    float m_music_ducked_modifier = 1;
    float m_volume_music_multiplier = 0.5f, m_volume_sfx_multiplier = 0.5f;
};

}  // namespace Trel
