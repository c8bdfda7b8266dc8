/*
 * Drives the one music source and the state that goes with it. Stop, pause, duck and lift can wait
 * for a delay in a shared slot, while play waits inside its own routine. Each of them ends in
 * transition_routine, which moves the volume, sets s_music_state and finally stops or pauses the
 * source if the new state asks for it. A fade starts from the volume the source has at that
 * moment.
 */
#include "engine/async/frame_time.h"
#include "engine/audio/audio_source.h"
#include "game/spine/saving/save_system.h"
#include "ui/core/sound/sound_items.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {
namespace {

using namespace Engine;
using enum MusicState;

constexpr float DEFAULT_VOLUME_MUSIC = 0.25f;

bool is_among(MusicState state, std::initializer_list<MusicState> states) {
    return std::ranges::count(states, state) > 0;
}

}  // namespace

float SoundManager::VolumeMusic() {
    return SaveSystem::get_float(VOLUME_MUSIC_SAVE_KEY, DEFAULT_VOLUME_MUSIC);
}

void SoundManager::set_volume_music(float volume) {
    SaveSystem::set_float(VOLUME_MUSIC_SAVE_KEY, std::clamp(volume, 0.0f, 1.0f));
    Data()->m_music_source->set_volume(MusicVolume());
}

float SoundManager::MusicVolume() {
    // Without current music the item's share counts as 1, so the default volume of 0.25 and a
    // multiplier of 0.5 give 0.125.
    return (s_current_music ? s_current_music->Volume() : 1) * VolumeMusicInternal();
}

void SoundManager::play_music(SoundType sound_type, bool fade_in, float delay, bool loop) {
    const auto item = get_sound(sound_type);
    if (!item) return;
    AudioSource& source = *Data()->m_music_source;
    // Music that is about to end must be started again even though it still plays, or the early
    // return below would let it die away. s_is_ending_pending keeps its value after the wait is
    // over, so it counts only while the slot is filled.
    const bool is_ending = s_music_state == FadingOut || (s_wait_to_adjust_music && s_is_ending_pending);
    // The clip is compared too, because the item becomes current at the request, before its clip
    // has reached the source.
    if (!is_ending && item == s_current_music && source.IsPlaying() && source.Clip() == item->AudioClipAsync().Result())
        return;

    s_current_music = item;
    source.set_is_looping(loop);
    // A stop or duck left waiting would otherwise hit the new music.
    stop_coroutine(s_wait_to_adjust_music);
    start_coroutine(play_music_routine(item, fade_in, delay), s_coroutine_play_music);
}

Routine SoundManager::play_music_routine(Ref<SoundItem> item, bool fade_in, float delay) {
    if (delay > 0) co_await Wait::seconds(delay);
    const auto clip = item->AudioClipAsync();
    if (!clip.IsDone()) co_await clip;
    if (!clip.Result()) co_return;

    AudioSource& source = *Data()->m_music_source;
    source.set_clip(clip.Result());
    // A fade from a stop begins in silence, and so does any start after a pause. Music that takes
    // over from other music leaves the volume to the transition.
    if ((fade_in && s_music_state == Stopped) || s_music_state == Paused) source.set_volume(0);
    if (!source.IsPlaying()) {
        source.set_time(0);
        source.play();
    }
    const float duration = fade_in ? Data()->m_music_fade_in_duration : 0;
    start_coroutine(transition_routine({FadingIn, Playing, MusicVolume(), duration, Data()->m_music_fade_in_curve}),
                    s_coroutine_transition_music);
}

// True tells the caller to return at once, as the adjustment will call it again without a delay.
// Whatever was waiting is cancelled in either case, so the latest call wins.
bool SoundManager::is_put_off(float delay, Action<> adjustment, bool is_ending) {
    stop_coroutine(s_wait_to_adjust_music);
    s_is_ending_pending = is_ending;
    if (delay > 0) wait_to_call(std::move(adjustment), s_wait_to_adjust_music, static_cast<double>(delay));
    return delay > 0;
}

float SoundManager::stop_music(bool fade_out, float delay) {
    if (!Data()) return 0;
    const float duration = fade_out ? Data()->m_music_fade_out_duration : 0;
    // A fade of 2 seconds after a delay of 3 answers 5. The state is read only when the delay is
    // over, so this holds even if nothing is playing now.
    if (is_put_off(delay, [fade_out] { stop_music(fade_out); }, true)) return duration + delay;
    if (s_music_state == Stopped) return 0;
    end_music(Stopped, fade_out);
    return duration;
}

void SoundManager::pause_music(bool fade_out, float delay) {
    if (is_put_off(delay, [fade_out] { pause_music(fade_out); }, true)) return;
    if (!is_among(s_music_state, {Stopped, Paused})) end_music(Paused, fade_out);
}

void SoundManager::end_music(Trel::MusicState state_end, bool fade_out) {
    // With no current item, a later play_music for the same sound is taken as a new request.
    s_current_music = nullptr;
    const float duration = fade_out ? Data()->m_music_fade_out_duration : 0;
    start_coroutine(transition_routine({FadingOut, state_end, 0, duration, Data()->m_music_fade_out_curve}),
                    s_coroutine_transition_music);
}

void SoundManager::duck_music(float delay) {
    // is_put_off must come first: it drops what was waiting even if the state then forbids
    // ducking, and a delayed duck tests the state only when its time comes.
    if (is_put_off(delay, [] { duck_music(); }) || !is_among(s_music_state, {Playing, FadingIn, Lifting})) return;
    const SoundManager& data = *Data();
    start_coroutine(transition_routine({Ducking, Ducked, MusicVolume() * data.m_music_ducked_modifier,
                                        data.m_music_ducking_duration, data.m_music_ducking_curve}),
                    s_coroutine_transition_music);
}

void SoundManager::lift_music(float delay) {
    // FadingOut is allowed here, so a lift can call back music on its way to a stop or pause.
    if (is_put_off(delay, [] { lift_music(); }) || !is_among(s_music_state, {FadingOut, Ducking, Ducked})) return;
    const SoundManager& data = *Data();
    start_coroutine(transition_routine(
                        {Lifting, Playing, MusicVolume(), data.m_music_lifting_duration, data.m_music_lifting_curve}),
                    s_coroutine_transition_music);
}

Routine SoundManager::transition_routine(Transition transition) {
    const Source source = Data()->m_music_source;
    // A transition without a duration, or into the state already held, skips the fade and jumps to
    // its end volume.
    if (s_music_state != transition.state_end && transition.duration > 0) {
        s_music_state = transition.state_start;
        const float volume_start = source->Volume();
        // With a duration of 2 and frames of 0.5 seconds, t takes the values 0, 0.25, 0.5 and
        // 0.75. The end volume is therefore set after the loop, whatever the curve gives near its
        // end.
        for (float t = 0; t < 1; t += FrameTime::Delta() / transition.duration) {
            const float share = std::clamp(transition.curve.evaluate(t), 0.0f, 1.0f);
            source->set_volume(std::lerp(volume_start, transition.volume_end, share));
            co_await Wait::frame();
        }
    }
    s_music_state = transition.state_end;
    source->set_volume(transition.volume_end);
    if (s_music_state == Stopped) source->stop();
    if (s_music_state == Paused) source->pause();
}

void SoundManager::on_application_pause_listener(bool) {
    if (!Data()) return;
    const Source& source = Data()->m_music_source;
    // Music silenced by pause_music is not playing and so is not held, which keeps it paused when
    // the application resumes.
    if (source->Clip() && source->IsPlaying()) hold(source);
}

void SoundManager::on_application_resume_listener(bool) {
    if (!Data()) return;
    // Music that was stopped in the background stays stopped, and forgets where it was.
    if (s_music_state == Stopped) return void(s_audio_source_pause_times.erase(Data()->m_music_source.get()));
    resume(Data()->m_music_source);
}

}  // namespace Trel
