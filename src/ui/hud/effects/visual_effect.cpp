/*
 * Carries one spawn of an effect from its first particle to the completion event. A plain effect
 * starts a timer at once, while a looping one starts it only when stopped. The timer, a disable
 * and a direct call all end in on_complete, where m_is_playing lets a spawn raise the event only
 * once.
 */
#include "ui/hud/effects/visual_effect.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/particle_system.h"
#include "game/content/resources/visual_effect_id.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {

void VisualEffect::describe(Engine::TypeInfo<VisualEffect>& type) {
    type.base<Engine::Component>()
        .field("m_life_span", &VisualEffect::m_life_span)
        .field("m_particle_systems", &VisualEffect::m_particle_systems)
        .field("m_sound_type_spawn", &VisualEffect::m_sound_type_spawn);
}

bool VisualEffect::on_spawned(float duration_override) {
    start_particles(duration_override);
    // Checked after the particles start, since they may supply the life span. On failure
    // m_is_playing stays false, so a later disable raises no event.
    if (LifeSpan() <= 0) {
        log_error(fmt::format("Visual Effect {0} has a LifeSpan of {1}", Name(), LifeSpan()));
        return false;
    }
    SoundManager::play_sound(m_sound_type_spawn);
    m_is_playing = true;
    wait_for_lifespan();
    return true;
}

void VisualEffect::start_particles(float duration_override) {
    const float of_particles = ParticleSystemHelper::play(m_particle_systems);
    // With a template span of 2 and particles of 5 the result is 2; a template span of 0 gives 5,
    // and an override of 3 gives 3 in both cases.
    m_current_life_span = m_life_span > 0 ? m_life_span : of_particles;
    if (duration_override > 0) m_current_life_span = duration_override;
}

void VisualEffect::wait_for_lifespan() {
    // An inactive object cannot run the wait, so the effect is over at once, inside the caller's
    // call.
    if (!IsActiveAndEnabled()) return on_complete();
    Ostrik::CoroutineHelper::wait_to_call(this, {this, &VisualEffect::on_complete}, m_wait_for_lifespan, LifeSpan());
}

void VisualEffect::on_complete() {
    // Cleared before anything else: a listener that deactivates the object comes back here through
    // on_disable and must find nothing left to do.
    if (!std::exchange(m_is_playing, false)) return;
    stop_all_coroutines();
    ParticleSystemHelper::stop(m_particle_systems, true);
    on_visual_effect_complete_event.raise(this);
}

void VisualEffect::on_disable() {
    ResourceBase::on_disable();
    on_complete();
}

void VisualEffectLooping::describe(Engine::TypeInfo<VisualEffectLooping>& type) {
    type.base<VisualEffect>();
}

// Starts no timer, plays no spawn sound and accepts a life span of 0.
bool VisualEffectLooping::on_spawned(float duration_override) {
    start_particles(duration_override);
    m_is_playing = true;
    return true;
}

void VisualEffectLooping::stop() {
    ParticleSystemHelper::stop(m_particle_systems, false);
    // m_is_playing stays true during the fade, which is what lets resume succeed until on_complete
    // clears it.
    wait_for_lifespan();
}

bool VisualEffectLooping::resume() {
    if (!m_is_playing) return false;
    // Ends the fade timer that stop began; otherwise it would still complete the resumed effect.
    stop_all_coroutines();
    // Particles that are still fading count as playing, but nothing emits them any more.
    ParticleSystemHelper::play(m_particle_systems);
    return true;
}

}  // namespace Trel
