/*
 * Plays one configured sound, at once or after a wait, on request or on enable, and ends it on
 * disable if it loops.
 */
#include "ui/core/sound/sound_effect_controller.h"

#include "engine/core/reflection/type_info.h"
#include "game/spine/time/time_helper.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {

void SoundEffectController::describe(Engine::TypeInfo<SoundEffectController>& type) {
    type.base<Engine::Component>()
        .field("m_sound_type", &SoundEffectController::m_sound_type)
        .field("m_delay", &SoundEffectController::m_delay)
        .field("m_loop", &SoundEffectController::m_loop)
        .field("m_play_on_enable", &SoundEffectController::m_play_on_enable)
        .field("m_wait_for_world", &SoundEffectController::m_wait_for_world)
        .method("play", &SoundEffectController::play);
}

void SoundEffectController::play() {
    const Engine::Action<> sound{this, &SoundEffectController::on_wait_to_play};
    // Takes precedence over the plain delay and is used even when m_delay is 0, so that a paused
    // game holds the sound back.
    if (m_wait_for_world) return TimeHelper::wait_while_paused(this, sound, m_wait_to_play, m_delay);
    if (m_delay > 0) return Ostrik::CoroutineHelper::wait_to_call(this, sound, m_wait_to_play, m_delay);
    sound();
}

void SoundEffectController::on_wait_to_play() {
    // The object may have been deactivated during the wait; starting a loop then would come after
    // on_disable had already called stop().
    if (!Owner().IsActiveInHierarchy()) return;
    if (m_loop) return SoundManager::play_sound_looping(m_sound_type, true);
    SoundManager::play_sound(m_sound_type);
}

void SoundEffectController::stop() {
    // A sound that does not loop is left to play out.
    if (m_loop) SoundManager::stop_sound(m_sound_type);
}

void SoundEffectController::on_enable() {
    if (m_play_on_enable) play();
}

void SoundEffectController::on_disable() {
    CoroutineBehaviour::on_disable();
    stop();
}

}  // namespace Trel
