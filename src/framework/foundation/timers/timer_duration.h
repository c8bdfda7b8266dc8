#pragma once

#include "framework/foundation/timers/timer.h"

namespace Ostrik {

/// A countdown in seconds of play.
class TimerDuration : public Timer {
public:
    static constexpr std::string_view TIMER_REMAINING_DURATION_KEY = "RemainingDuration";
    static constexpr std::string_view TIMER_RECURRING_KEY = "RecurringEnabled";
    static constexpr std::string_view TIMER_PAUSABLE_KEY = "PausingEnabled";

    bool IsPausable() const { return m_timer_pausable; }
    void set_is_pausable(bool pausable) { m_timer_pausable = pausable; }
    bool IsRecurring() const { return m_timer_recurring; }
    void set_is_recurring(bool recurring) { m_timer_recurring = recurring; }

    /// Nothing unless it is pausable.
    void pause_timer(bool paused);

    TimeSpan TimeRemaining() const override;
    TimeSpan OriginalDuration() const override;
    DateTime TargetDate() const override;
    std::string ToString() const override;

protected:
    using Timer::Timer;

    float m_original_duration = 0;
    /// Stored as a float, but a countdown of days would lose its frames in a float's rounding.
    double m_remaining_duration = 0;
    bool m_timer_pausable = true;
    bool m_timer_recurring = true;
};

}  // namespace Ostrik
