#pragma once

#include "framework/foundation/timers/timer.h"

namespace Ostrik {

/// Counts towards a date on the network's clock, and finishes only when a reply confirms that it has passed.
class TimerNetwork : public Timer {
public:
    static constexpr std::string_view TIMER_TARGET_NETWORK_DATE_KEY = "TargetNetworkDate";
    static constexpr std::string_view TIMER_COMPLETE_KEY = "TimerComplete";

    static inline Engine::Event<std::string> on_timer_finished_event;
    static inline Engine::Event<std::string, DateTime> on_timer_target_set_event;

    /// For loading.
    explicit TimerNetwork(std::string timer_id) : Timer(std::move(timer_id), Ostrik::TimerType::Network) {}
    TimerNetwork(std::string timer_id, TimeSpan duration);

    /// Null when nothing usable is stored.
    static std::shared_ptr<TimerNetwork> load(std::string timer_id);

    /// Huge while no network date is confirmed.
    TimeSpan TimeRemaining() const override;
    TimeSpan OriginalDuration() const override { return m_original_duration; }
    /// The largest date until a network date has been confirmed.
    DateTime TargetDate() const override { return m_target_date; }

    /// Both write, persistent or not.
    void save() override { save_data(); }
    void save_data();
    /// Stops it for good, too.
    void clear() override;
    void reset() override;
    std::string ToString() const override { return Timer::ToString() + describe_target(); }

    // These act only in debug builds.
    void advance_timer(DateTime advance_to_here);
    void fake_time_passage(float delta_time);

private:
    void init();
    bool load_timer();
    void count_from(DateTime network_date);
    void on_engine_update_listener(float delta_time);
    void on_network_date_update_listener(DateTime new_date);

    DateTime m_target_date = DateTime::MAX;
    TimeSpan m_original_duration;
    double m_internal_update_timer = 0;
    bool m_timer_finished = false;
};

}  // namespace Ostrik
