#pragma once

#include <string>
#include <string_view>

#include "game/spine/saving/save_system.h"

namespace Trel {

/// A multiplier that holds between two times of the game clock.
class TimedEffectBase {
public:
    virtual ~TimedEffectBase() = default;

    virtual double TimeEnd() const { return m_time_end; }
    virtual void set_time_end(double time) { m_time_end = time; }
    virtual double TimeStart() const { return m_time_start; }
    virtual void set_time_start(double time) { m_time_start = time; }
    virtual double Coefficient() const { return m_coefficient; }
    virtual void set_coefficient(double coefficient) { m_coefficient = coefficient; }

    /// 0 unless it is paused. A pause is never saved.
    virtual double TimePaused() const { return m_time_paused; }
    bool IsPaused() const { return TimePaused() != 0; }
    double SecondsRemaining() const;
    double SecondsPaused() const;

    /// It ends `duration` from now. One that still runs keeps its start.
    void start(double duration);
    /// Counts from the old end, even if that has passed.
    void add_time(double seconds);
    void end();
    void pause();
    void unpause();

    bool is_active(double time) const { return TimeStart() <= time && time <= TimeEnd() && !IsPaused(); }
    double apply_coefficient(double value, double time) const;

protected:
    TimedEffectBase() = default;

private:
    void clear_pause() { m_time_paused = m_seconds_remaining_paused = 0; }

    double m_time_end = 0;
    double m_time_start = 0;
    double m_coefficient = 0;
    double m_time_paused = 0;
    double m_seconds_remaining_paused = 0;
};

/// Its times and its coefficient lie in the save store.
class TimedEffect : public TimedEffectBase {
public:
    static constexpr std::string_view SAVE_KEY_COEFFICIENT = "Coefficient";
    static constexpr std::string_view SAVE_KEY_TIME_END = "TimeEnd";
    static constexpr std::string_view SAVE_KEY_TIME_START = "TimeStart";

    explicit TimedEffect(std::string_view prefix);
    TimedEffect(std::string_view prefix, double coefficient);
    TimedEffect(std::string_view prefix, double coefficient, double duration);
    TimedEffect(std::string_view prefix, double coefficient, double time_start, double time_end);

    double TimeEnd() const override;
    void set_time_end(double time) override;
    double TimeStart() const override;
    void set_time_start(double time) override;
    double Coefficient() const override;
    void set_coefficient(double coefficient) override;

    virtual void clear();

    /// Refused, with an error, unless the coefficient is above 0 and time remains.
    void update_coefficient(double coefficient);

private:
    SaveSystem::Entry<double> m_coefficient_entry;
    SaveSystem::Entry<double> m_time_end_entry;
    SaveSystem::Entry<double> m_time_start_entry;
};

}  // namespace Trel
