/*
 * Turns the seconds held in the protected fields into spans, a date and text. Nothing here counts
 * down; that is left to deriving classes.
 */
#include "framework/foundation/timers/timer_duration.h"

#include "engine/core/text/format.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {

void TimerDuration::pause_timer(bool paused) {
    if (m_timer_pausable) set_paused(paused);
}

Engine::TimeSpan TimerDuration::TimeRemaining() const {
    return TimeSpan::from_seconds(m_remaining_duration).rounded_to_milliseconds();
}

Engine::TimeSpan TimerDuration::OriginalDuration() const {
    return TimeSpan::from_seconds(m_original_duration).rounded_to_milliseconds();
}

// Worked out from now at each call, so it slides while the countdown stands still: 60 seconds left
// gives 12:01:00 at 12:00:00, but 12:01:30 at 12:00:30.
Engine::DateTime TimerDuration::TargetDate() const {
    return QVDateTime::UtcNow().add_clamped(TimeRemaining());
}

std::string TimerDuration::ToString() const {
    return Timer::ToString() +
           Engine::format(", Pausable={0}, Recurring{1}, OriginalDuration={2}s, RemainingDuration={3}s",
                          m_timer_pausable, m_timer_recurring, m_original_duration,
                          static_cast<float>(m_remaining_duration)) +
           (m_timer_pausable ? Engine::format(", Paused={0}", Paused()) : "");
}

}  // namespace Ostrik
