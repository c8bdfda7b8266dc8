#pragma once

#include <optional>
#include <string>

namespace Trel {

/// Keeps something from happening again too soon: it is active while the game clock is before its reset time.
class CooldownBase {
public:
    virtual ~CooldownBase() = default;

    /// 0 when none is set.
    virtual double TimeReset() const = 0;
    virtual void set_time_reset(double time) = 0;

    /// Of the last start in this run of the game.
    double Duration() const { return m_duration; }
    double TimeStart() const { return TimeReset() - m_duration; }
    double SecondsRemaining() const;
    bool IsActive() const { return SecondsRemaining() > 0; }

    /// These two do nothing to an active cooldown, unless `ignore_active`.
    void start(double duration, bool ignore_active = false, std::optional<double> start_time_override = {});
    void start_with_time_reset(double time_reset, bool ignore_active = false,
                               std::optional<double> start_time_override = {});

    void restart();

    /// Does nothing to an inactive cooldown, unless `ignore_inactive`. Negative seconds shorten it.
    void add(double seconds, bool ignore_inactive = false);
    void clear() { set_time_reset(0); }

private:
    double m_duration = 0;
};

/// Its reset time lies in the save store.
class Cooldown : public CooldownBase {
public:
    explicit Cooldown(std::string_view save_key) : m_save_key_time_reset(save_key) {}

    double TimeReset() const override;
    void set_time_reset(double time) override;

private:
    std::string m_save_key_time_reset;
};

class CooldownRandom : public Cooldown {
public:
    using Cooldown::start;

    CooldownRandom(std::string_view save_key, float range_min, float range_max)
        : Cooldown(save_key), m_range_min(range_min), m_range_max(range_max) {}

    float RangeMin() const { return m_range_min; }
    float RangeMax() const { return m_range_max; }

    /// For a random number of seconds in the range. `Duration` stays as it is.
    void start();

private:
    float m_range_min;
    float m_range_max;
};

/// Forgotten when the game closes.
class CooldownVolatile : public CooldownBase {
public:
    double TimeReset() const override { return m_time_reset; }
    void set_time_reset(double time) override { m_time_reset = time; }

private:
    double m_time_reset = 0;
};

}  // namespace Trel
