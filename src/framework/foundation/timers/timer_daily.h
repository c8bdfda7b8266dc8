#pragma once

#include "framework/foundation/timers/timer.h"

namespace Ostrik {

/// Fires at a UTC time of day, by the device's clock or the network's. A recurring one fires once for each day missed.
class TimerDaily : public Timer {
public:
    static constexpr std::string_view TIMER_HOUR_UTC_KEY = "Hour";
    static constexpr std::string_view TIMER_MINUTE_UTC_KEY = "Minute";
    static constexpr std::string_view TIMER_IS_NETWORK_RELIANT_KEY = "IsNetworkReliant";
    static constexpr std::string_view TIMER_RECURRING_KEY = "Recurring";
    static constexpr std::string_view TIMER_ACTIVE_KEY = "Active";
    static constexpr std::string_view TIMER_TARGET_DATE_KEY = "TargetDate";
    /// Seconds.
    static constexpr double MINIMUM_REQUERY_INTERVAL = 5;

    static inline Engine::Event<std::string> on_timer_finished_event;

    /// For loading.
    explicit TimerDaily(std::string id) : Timer(std::move(id), Ostrik::TimerType::Daily) {}
    TimerDaily(std::string id, int hour_utc, int minute_utc, bool is_network_reliant, bool recurring);

    /// Never null: with nothing stored the timer is inactive.
    static std::shared_ptr<TimerDaily> load(std::string timer_id);

    bool IsNetworkReliant() const override { return m_is_network_reliant; }
    TimeSpan TimeRemaining() const override;
    TimeSpan OriginalDuration() const override { return m_original_duration; }
    /// The zero date while inactive, or before the first network date.
    DateTime TargetDate() const override { return m_target_date; }

    /// Persistent or not.
    void save() override;
    void clear() override;
    /// Nothing while it is active.
    void reset() override;
    void cancel() override;
    std::string ToString() const override;

    // These act only in debug builds, the last only on the device's clock.
    void set_desired_target_time(int hour_utc, int minute_utc);
    void force_daily_timer_reset();
    void fake_time_passage(TimeSpan delta_timespan);

private:
    void load_timer();
    void set_time_of_day(int hour_utc, int minute_utc);
    void reset_internal();
    void listen();
    void deactivate();
    void fire(DateTime current_date);

    void initialize_target_date(DateTime current_date);
    void reset_target_date(DateTime current_date);
    void refresh_and_begin_poll(DateTime network_date);

    void on_engine_update_non_network_listener(float delta_time);
    void on_engine_update_network_listener(float delta_time);
    void on_first_date_query_success_listener(DateTime network_date);
    void on_date_query_success_listener(DateTime network_date);

    int m_hour_utc = 0;
    int m_minute_utc = 0;
    bool m_is_network_reliant = false;
    bool m_recurring = false;
    bool m_active = false;
    DateTime m_target_date;
    TimeSpan m_original_duration;
    /// Seconds until the next query; zero while a reply is awaited.
    double m_requery_countdown = 0;
};

}  // namespace Ostrik
