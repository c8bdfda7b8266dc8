/*
 * Plays groups of tweeners and particle systems when the component is enabled, at once or after
 * each group's delay. Enabling leads to `play`, which starts a group directly or leaves a pending
 * routine in its `m_wait_to_play`. Resetting, skipping, sampling and stopping go through
 * `interrupt_each`, which cancels that routine first. `m_has_played` carries the play-once rule
 * from one enabling to the next, and `m_is_disabled_locally` tells `play` how the last disabling
 * came about.
 */
#include "ui/hud/motion/tween_controller.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/particle_system.h"
#include "framework/foundation/runtime/coroutine_helper.h"

namespace Trel {

using namespace Engine;

void TweenController::Settings::describe(TypeInfo<Settings>& type) {
    type.field("m_particles", &Settings::m_particles)
        .field("m_tweens", &Settings::m_tweens)
        .field("m_forward", &Settings::m_forward)
        .field("m_reset", &Settings::m_reset)
        .field("m_particle_clear", &Settings::m_particle_clear)
        .field("m_particle_set_inactive", &Settings::m_particle_set_inactive)
        .field("m_play_once", &Settings::m_play_once)
        .field("m_play_only_when_disabled", &Settings::m_play_only_when_disabled)
        .field("m_delay", &Settings::m_delay);
}

void TweenController::Settings::play() {
    // The exchange marks the group as played in any case. The first call finds false and goes on;
    // a second returns here if the group plays once.
    if (std::exchange(m_has_played, true) && PlayOnce()) return;
    // Must come before the particles play, since `ParticleSystemHelper::play` skips systems on
    // inactive objects.
    set_particles_active(true);
    ParticleSystemHelper::play(m_particles);
    TweenHelper::play(m_tweens, m_forward, m_reset);
}

void TweenController::Settings::init() const {
    if (m_particle_set_inactive) set_particles_active(false);
}

void TweenController::Settings::reset() {
    m_has_played = false;
    TweenHelper::reset(m_tweens, true);
}

// Counts as a play, so a play-once group stays quiet afterwards until it is reset.
void TweenController::Settings::skip() {
    m_has_played = true;
    TweenHelper::skip(m_tweens);
}

void TweenController::Settings::sample(float value) const {
    TweenHelper::sample(m_tweens, value);
}

void TweenController::Settings::stop() const {
    TweenHelper::stop(m_tweens);
    ParticleSystemHelper::stop(m_particles, m_particle_clear);
}

void TweenController::Settings::on_disable() {
    // A play-once group keeps its mark through disabling; only `reset` clears it.
    if (!m_play_once) m_has_played = false;
    ParticleSystemHelper::stop(m_particles, m_particle_clear);
    if (m_particle_set_inactive) set_particles_active(false);
}

void TweenController::Settings::set_particles_active(bool is_active) const {
    for (const auto& particles : m_particles) {
        if (particles) particles->Owner().set_active(is_active);
    }
}

void TweenController::describe(TypeInfo<TweenController>& type) {
    type.base<Component>().field("m_settings", &TweenController::m_settings);
}

float TweenController::play() {
    Owner().set_active(true);
    float longest = 0;
    for (Settings& group : m_settings) {
        stop_coroutine(group.m_wait_to_play);
        // Measured before the checks below, so a group passed over still counts. A group delay of
        // 0.5 over a tween with 0.3 delay and 1 duration gives 1.8.
        longest = std::max(longest, group.Duration());
        if (group.IsPlayOnlyWhenDisabled() && !m_is_disabled_locally) continue;
        if (group.Delay() == 0) {
            group.play();
            continue;
        }
        // Tweeners still running go back to their beginning now, instead of carrying on until the
        // delay ends.
        if (group.Reset()) group.reset();
        // The callback and the handle both refer to the element inside `m_settings`, so that
        // vector must not grow, shrink or be reordered while a wait is pending.
        Ostrik::CoroutineHelper::wait_to_call(this, [&group] { group.play(); }, group.m_wait_to_play, group.Delay());
    }
    return longest;
}

template <class Step>
void TweenController::interrupt_each(Step step) {
    // Going backwards lets the first group act last, so its values stand where several groups
    // drive the same property.
    for (Settings& group : m_settings | std::views::reverse) {
        // Otherwise a delayed play could still start later and undo the step.
        stop_coroutine(group.m_wait_to_play);
        step(group);
    }
}

void TweenController::reset() {
    set_is_enabled(false);
    interrupt_each([](Settings& group) { group.reset(); });
}

void TweenController::skip() {
    interrupt_each([](Settings& group) { group.skip(); });
}

void TweenController::sample(float value) {
    Owner().set_active(true);
    interrupt_each([value](Settings& group) { group.sample(value); });
}

void TweenController::stop() {
    interrupt_each([](Settings& group) { group.stop(); });
}

// Looping tweens and particles do not count, and neither does a group merely waiting for its
// delay.
bool TweenController::is_playing() const {
    return std::ranges::any_of(m_settings, &Settings::is_playing);
}

bool TweenController::contains(const TweenHelper::Tween& tween) const {
    return std::ranges::any_of(m_settings, [&](const Settings& group) { return group.contains(tween); });
}

bool TweenController::contains(const Ref<ParticleSystem>& particle_system) const {
    return std::ranges::any_of(m_settings, [&](const Settings& group) { return group.contains(particle_system); });
}

bool TweenController::is_active(const RoutineHandle& handle) const {
    // An empty handle is refused first, as it would equal the empty handle of a group with nothing
    // pending.
    return handle && std::ranges::count(m_settings, handle, &Settings::m_wait_to_play) > 0;
}

void TweenController::on_stop_all_coroutines() {
    ValidationBehavior::on_stop_all_coroutines();
    for (Settings& group : m_settings) stop_coroutine(group.m_wait_to_play);
}

void TweenController::on_create() {
    for (const Settings& group : m_settings) group.init();
}

void TweenController::on_enable() {
    ValidationBehavior::on_enable();
    play();
    // Cleared only after `play` has read it.
    m_is_disabled_locally = false;
}

void TweenController::on_disable() {
    ValidationBehavior::on_disable();
    // With an active parent, or none, the cause lies in this object or component itself, giving
    // true. If an ancestor was hidden, the parent is inactive too, giving false, and groups that
    // play only when disabled sit out the next enabling.
    m_is_disabled_locally = !Owner().Parent() || Owner().Parent()->IsActiveInHierarchy();
    for (Settings& group : m_settings) group.on_disable();
}

}  // namespace Trel
