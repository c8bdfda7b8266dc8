#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/time/date_time.h"

namespace Trel {

/// The one clock of the game's rules, in seconds since `BASE_DATE`. It is anchored at each login to the later of the
/// device's time and the last saved logout, and its readings change only in `update`.
class TimeManager {
public:
    /// 2019-01-01.
    static const Engine::DateTime BASE_DATE;
    static constexpr double SECONDS_PER_TICK = 1e-07;

    static constexpr std::string_view SAVE_KEY_PLAY_TIME_SECONDS = "TimeManager::PlayTimeSeconds";
    static constexpr std::string_view SAVE_KEY_INSTALL_TIME = "TimeManager::InstallTime";
    static constexpr std::string_view SAVE_KEY_LOG_OUT = "TimeManager::LogOut";

    /// On the first update, and whenever the daily reset passes.
    static inline Engine::Event<> on_midnight_updated_event;
    static inline Engine::Event<> on_pause_event;
    static inline Engine::Event<> on_unpause_event;

    /// Once the save store is loaded.
    static void setup();
    static void update();

    /// Writes the clock's keys, right before the store is saved.
    static void save();

    /// Anchors the clock anew.
    static void set_time();
    static void update_times();

    static double CurrentTime() { return s_current_time; }
    static double CurrentTimeDevice() { return s_current_time_device; }
    static Engine::DateTime Date() { return s_date; }
    static Engine::DateTime DateDevice() { return s_date_device; }
    static Engine::DateTime DateLogin() { return s_login_date; }
    static Engine::DateTime DateLoginDevice() { return s_login_date_device; }
    static Engine::DateTime UtcNow();

    /// The next daily reset, at 04:00 UTC.
    static double Midnight() { return s_midnight; }
    static double MidnightLocal() { return s_midnight_local; }
    static double SecondsUntilMidnight() { return s_midnight - s_current_time; }

    /// Time spent playing, pauses included.
    static double SecondsInGame() { return s_seconds_in_game; }
    static double SecondsCurrentSession() { return s_seconds_current_session; }
    static void reset_session_time() { s_seconds_current_session = 0; }

    static double InstallTime();
    static Engine::DateTime InstallDate();
    static double SecondsSinceInstall() { return s_current_time - InstallTime(); }

    /// How far the device's clock was behind at the last login.
    static double SecondsOutOfSync() { return get_seconds_out_of_sync(); }
    static double get_seconds_out_of_sync() { return (s_login_date - s_login_date_device).TotalSeconds(); }

    /// A past time loses its fraction, and is never before the install.
    static Engine::DateTime get_date(double time);

    static bool IsPaused() { return s_is_paused; }
    static void pause_game();

    /// Else at the next update, once the times are fresh.
    static void unpause_game(bool unpause_immediately = false);

    static void add_listeners();
    static void remove_listeners();
    static void on_application_pause_listener(bool flag);
    static void on_application_resume_listener(bool flag);

private:
    static void update_midnight();

    static inline Engine::DateTime s_login_date, s_login_date_device, s_date, s_date_device;
    /// Since `BASE_DATE`.
    static inline std::int64_t s_login_ticks = 0, s_login_ticks_device = 0;
    /// The device's latest reading at any login.
    static inline std::int64_t s_ticks = 0;
    static inline double s_current_time = 0, s_current_time_device = 0;
    static inline double s_midnight = 0, s_midnight_local = 0;
    static inline double s_seconds_in_game = 0, s_seconds_current_session = 0;
    static inline bool s_is_paused = false;
    static inline bool s_is_paused_by_background = false;
    static inline bool s_is_unpause_requested = false;
};

}  // namespace Trel
