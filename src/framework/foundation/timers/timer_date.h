#pragma once

#include "framework/foundation/timers/timer.h"

namespace Ostrik {

/// Counts towards a UTC date on the device's clock, and on below zero. It raises nothing at the end: poll it.
class TimerDate : public Timer {
public:
    static constexpr std::string_view TIMER_TARGET_DATE_KEY = "TargetDate";

    /// For loading.
    explicit TimerDate(std::string timer_id) : Timer(std::move(timer_id), Ostrik::TimerType::Date) {}
    TimerDate(std::string timer_id, TimeSpan duration, bool savable = true);
    TimerDate(std::string timer_id, DateTime target_date, bool persists = true);

    /// Null when nothing usable is stored.
    static std::shared_ptr<TimerDate> load(std::string timer_id);

    TimeSpan TimeRemaining() const override;
    TimeSpan OriginalDuration() const override { return m_original_duration; }
    DateTime TargetDate() const override { return m_target_date; }

    void save() override;
    /// Persistent or not.
    void save_data();
    void clear() override;
    void reset() override;
    std::string ToString() const override { return Timer::ToString() + describe_target(); }

    /// Acts only in debug builds.
    void advance_timer(DateTime advance_to_here);

private:
    bool load_timer();

    DateTime m_target_date;
    TimeSpan m_original_duration;
};

}  // namespace Ostrik
