/*
 * Implements cooldowns as a single reset time on the game clock, from which the remaining seconds
 * and the active state are derived. The base class does the arithmetic and leaves storing the
 * reset time to its subclasses, while the duration is held in memory only.
 */
#include "game/economy/cooldowns/cooldown.h"

#include "engine/core/random.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

double CooldownBase::SecondsRemaining() const {
    const double time_reset = TimeReset();
    return time_reset <= 0 ? 0 : std::max(0.0, time_reset - TimeManager::CurrentTime());
}

void CooldownBase::start(double duration, bool ignore_active, std::optional<double> start_time_override) {
    if (!ignore_active && IsActive()) return;
    m_duration = duration;
    set_time_reset(start_time_override.value_or(TimeManager::CurrentTime()) + duration);
}

void CooldownBase::start_with_time_reset(double time_reset, bool ignore_active,
                                         std::optional<double> start_time_override) {
    if (!ignore_active && IsActive()) return;
    // With a reset at 160 and a start at 100, the duration is 60, which `TimeStart` and `restart`
    // rely on.
    m_duration = time_reset - start_time_override.value_or(TimeManager::CurrentTime());
    set_time_reset(time_reset);
}

void CooldownBase::restart() {
    // Nothing happens until a start in this run has set a duration.
    if (m_duration > 0) start(m_duration, true);
}

void CooldownBase::add(double seconds, bool ignore_inactive) {
    if (ignore_inactive || IsActive()) set_time_reset(TimeReset() + seconds);
}

double Cooldown::TimeReset() const {
    return SaveSystem::get_double(m_save_key_time_reset);
}

void Cooldown::set_time_reset(double time) {
    SaveSystem::set_double(m_save_key_time_reset, time);
}

void CooldownRandom::start() {
    // Unlike the inherited `start`, this replaces a cooldown that is still active.
    set_time_reset(TimeManager::CurrentTime() + Engine::Random::Global().range(m_range_min, m_range_max));
}

}  // namespace Trel
