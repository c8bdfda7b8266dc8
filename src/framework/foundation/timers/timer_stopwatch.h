#pragma once

#include "framework/foundation/timers/timer_duration.h"

namespace Engine {
class Value;
}

namespace Ostrik {

/// Counts frames down, so time away from the game does not count. It can warn ahead of its end, pause and repeat.
class TimerStopwatch : public TimerDuration {
public:
    static constexpr std::string_view TIMER_ALERT_TIME_KEY = "AlertTime";
    static constexpr std::string_view TIMER_ALERT_FIRED_KEY = "AlertFired";

    /// In every frame that counts, with the seconds left.
    static inline Engine::Event<std::string, float> on_time_updated_event;
    static inline Engine::Event<std::string> on_timer_finished_event;
    static inline Engine::Event<std::string> on_timer_alert_reached_event;

    /// For loading.
    explicit TimerStopwatch(std::string timer_id) : TimerDuration(std::move(timer_id), Ostrik::TimerType::Stopwatch) {}
    /// An alert that is not shorter than the duration is never raised.
    TimerStopwatch(std::string timer_id, TimeSpan duration, TimeSpan alert_time = {}, bool persists = false,
                   bool pausable = true, bool recurring = false);
    TimerStopwatch(std::string timer_id, DateTime target, TimeSpan alert_time = {}, bool persists = false,
                   bool pausable = true, bool recurring = false);

    /// Null when nothing usable is stored.
    static std::shared_ptr<TimerStopwatch> load(std::string timer_id);

    void save() override;
    /// Persistent or not.
    void save_data();
    /// Stops it for good, too.
    void clear() override;
    void reset() override;
    std::string ToString() const override;

    // These act only in debug builds.
    void set_desired_remaining_time(float remaining_duration);
    void fake_time_passage(float delta_time);

private:
    void init();
    bool load_timer();
    bool validate_data(const Engine::Value& table) const;
    void on_engine_update_listener(float delta_time);

    float m_alert_time = 0;
    bool m_alert_has_fired = false;
};

}  // namespace Ostrik
