/*
 * Runs a timed multiplier on the clock of TimeManager. The base class does the arithmetic through
 * virtual accessors, so TimedEffect reuses it with its end, start and coefficient kept in save
 * entries. The two pause values stay in plain members, and while a pause lasts they replace the
 * clock as the source of the remaining time.
 */
#include "game/economy/boosts/timed_effect.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

double TimedEffectBase::SecondsRemaining() const {
    return IsPaused() ? m_seconds_remaining_paused : std::max(0.0, TimeEnd() - TimeManager::CurrentTime());
}

double TimedEffectBase::SecondsPaused() const {
    return IsPaused() ? std::max(0.0, TimeManager::CurrentTime() - TimePaused()) : 0;
}

// With the end at 100 and the clock at 60, start(50) moves the end to 110 and leaves the start
// alone. Had the end been 40, the start would become 60. Any pause is dropped.
void TimedEffectBase::start(double duration) {
    if (duration <= 0) return;
    const double now = TimeManager::CurrentTime();
    if (TimeEnd() < now) set_time_start(now);
    set_time_end(now + duration);
    clear_pause();
}

void TimedEffectBase::add_time(double seconds) {
    if (seconds <= 0) return;
    // An end of 0 means the effect never ran, so there is no old end to count from.
    if (TimeEnd() <= 0) return start(seconds);
    set_time_end(TimeEnd() + seconds);
}

void TimedEffectBase::end() {
    set_time_end(TimeManager::CurrentTime());
    clear_pause();
}

void TimedEffectBase::pause() {
    if (IsPaused()) return;
    // The snapshot must come before m_time_paused is set, since SecondsRemaining returns the
    // snapshot itself once IsPaused is true.
    m_seconds_remaining_paused = SecondsRemaining();
    m_time_paused = TimeManager::CurrentTime();
}

void TimedEffectBase::unpause() {
    if (!IsPaused()) return;
    // Shifts the end by the length of the pause: end 100, paused at 40, resumed at 70 gives end
    // 130, and 60 seconds remain as before. SecondsPaused reads 0 after clear_pause, so the order
    // matters.
    add_time(SecondsPaused());
    clear_pause();
}

double TimedEffectBase::apply_coefficient(double value, double time) const {
    // A coefficient of 0, the unset state, returns the value unchanged instead of wiping it out.
    return Coefficient() > 0 && is_active(time) ? value * Coefficient() : value;
}

TimedEffect::TimedEffect(std::string_view prefix)
    : m_coefficient_entry(std::string(prefix).append(SAVE_KEY_COEFFICIENT)),
      m_time_end_entry(std::string(prefix).append(SAVE_KEY_TIME_END)),
      m_time_start_entry(std::string(prefix).append(SAVE_KEY_TIME_START)) {}

// Delegating first builds the three entries that the setter writes to.
TimedEffect::TimedEffect(std::string_view prefix, double coefficient) : TimedEffect(prefix) {
    set_coefficient(coefficient);
}

TimedEffect::TimedEffect(std::string_view prefix, double coefficient, double duration)
    : TimedEffect(prefix, coefficient) {
    add_time(duration);
}

TimedEffect::TimedEffect(std::string_view prefix, double coefficient, double time_start, double time_end)
    : TimedEffect(prefix, coefficient) {
    set_time_start(time_start);
    set_time_end(time_end);
}

double TimedEffect::TimeEnd() const {
    return m_time_end_entry.get();
}

void TimedEffect::set_time_end(double time) {
    m_time_end_entry.set(time);
}

double TimedEffect::TimeStart() const {
    return m_time_start_entry.get();
}

void TimedEffect::set_time_start(double time) {
    m_time_start_entry.set(time);
}

double TimedEffect::Coefficient() const {
    return m_coefficient_entry.get();
}

void TimedEffect::set_coefficient(double coefficient) {
    m_coefficient_entry.set(coefficient);
}

void TimedEffect::clear() {
    SaveSystem::delete_key<double>(m_coefficient_entry.SaveKey());
    SaveSystem::delete_key<double>(m_time_end_entry.SaveKey());
    SaveSystem::delete_key<double>(m_time_start_entry.SaveKey());
}

void TimedEffect::update_coefficient(double coefficient) {
    using Ostrik::DebugManager;
    if (coefficient <= 0)
        return DebugManager::log_error("TimedEffect", fmt::format("coefficient [{}] is <= 0.0", coefficient));
    // A paused effect passes this test if time was left when the pause began.
    if (SecondsRemaining() > 0) return set_coefficient(coefficient);
    DebugManager::log_error("TimedEffect",
                            fmt::format("SecondsRemaining [{}] is <= 0.0. Cannot update coefficient [{}]",
                                        SecondsRemaining(), coefficient));
}

}  // namespace Trel
