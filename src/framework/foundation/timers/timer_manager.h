#pragma once

#include "engine/core/data/ordered_map.h"
#include "framework/foundation/timers/timer_daily.h"
#include "framework/foundation/timers/timer_date.h"
#include "framework/foundation/timers/timer_network.h"
#include "framework/foundation/timers/timer_stopwatch.h"

namespace Ostrik {

/// Owns the named timers, one for each id. An id that holds a comma or a tilde does not survive a restart.
class TimerManager {
public:
    using ID = const std::string&;
    using DateTime = Engine::DateTime;
    using TimeSpan = Engine::TimeSpan;

    static constexpr std::string_view TIMER_IDS_LIST_KEY = "CurrentTimerIds";

    /// Restores the saved timers, and from then on saves them at every pause and quit.
    static void init();

    /// An id that is taken gives the timer that has it. Null, with an error, for an empty id or a duration that is
    /// over.
    static std::shared_ptr<Timer> add_timer(TimerType type, ID timer_id, TimeSpan duration, TimeSpan alert_time = {},
                                            bool persistent = true, bool pausable = true, bool recurring = false,
                                            int hour_utc = 0, int minute_utc = 0, bool is_network_reliant = false);

    // These also give null when a timer of another kind has the id.
    static std::shared_ptr<TimerDate> add_date_timer(ID timer_id, DateTime target_date, bool persistent = true);
    static std::shared_ptr<TimerStopwatch> add_stopwatch_timer(ID timer_id, DateTime target, TimeSpan alert_time = {},
                                                               bool persistent = true, bool pausable = true,
                                                               bool recurring = false);
    static std::shared_ptr<TimerStopwatch> add_stopwatch_timer(ID timer_id, TimeSpan duration, TimeSpan alert_time = {},
                                                               bool persistent = true, bool pausable = true,
                                                               bool recurring = false);
    static std::shared_ptr<TimerNetwork> add_network_timer(ID timer_id, TimeSpan duration);
    static std::shared_ptr<TimerDaily> add_daily_timer(ID timer_id, int hour_utc = 0, int minute_utc = 0,
                                                       bool is_network_reliant = false, bool recurring = false);

    /// An unknown id reads as no timer, no time and now.
    static std::shared_ptr<Timer> get_timer(ID timer_id) { return s_timers.value_or(timer_id); }
    static TimeSpan get_time_remaining(ID timer_id);
    static TimeSpan get_original_duration(ID timer_id);
    static DateTime get_target_date(ID timer_id);

    /// Both forget the timer and what it has stored; only the first raises an event.
    static void cancel_timer(ID timer_id);
    static void clear_timer(ID timer_id);
    static void reset_timer(ID timer_id);
    static void pause_timers(bool paused);

    /// Reports an unknown id, and nothing else.
    static void log_detailed_output(ID timer_id) { find_or_report(timer_id); }

    static void save_data();
    static void load_data();

    // These act only in debug builds.
    static void force_load_timers();
    static void non_destructive_clear_timer_tracker();

private:
    static std::shared_ptr<Timer> find_or_report(ID timer_id);
    static void load_entry(std::string_view entry);
    static void on_application_paused_listener(bool) { save_data(); }
    static void on_application_quit_listener() { save_data(); }

    static inline Engine::OrderedMap<std::string, std::shared_ptr<Timer>> s_timers;
    static inline bool s_inited = false;
};

}  // namespace Ostrik
