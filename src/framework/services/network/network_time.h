#pragma once

#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

class HistoryBuffer;
struct StatusAnswer;

/// A date that does not depend on the device's clock: a time server's reply, carried forward by real time.
class NetworkTime {
public:
    static constexpr std::string_view LAST_NETWORK_CONNECT_DATE_KEY = "NetworkStateManager::LastNetworkDate";
    static constexpr std::string_view HISTORY_SAVE_KEY = "NetworkStateManager::NetworkDateHistory";
    static constexpr float REQUERY_SECONDS = 120;
    static constexpr int MAX_NUM_HISTORY = 100;

    static inline Engine::Event<Engine::DateTime> on_date_query_success_event;
    /// While offline, and for a reply that is not later than the one before. Silence raises nothing.
    static inline Engine::Event<> on_date_query_fail_event;

    static void initialize();
    static void update_network_date();

    /// Moves in whole seconds; the zero date while none is confirmed.
    static Engine::DateTime ProjectedDate();

    /// Whether a date has been confirmed since the start or the last resume.
    static bool IsLoginDateSet() { return s_is_login_date_set || s_test_last_confirmed_date; }
    static void set_is_login_date_set(bool is_set) { s_is_login_date_set = is_set; }

    static Engine::DateTime LastConfirmedDate() { return s_last_confirmed_date; }
    static void set_last_confirmed_date(Engine::DateTime date) { s_last_confirmed_date = date; }
    /// In the seconds of `Clock::RealSeconds`.
    static double TimeOfLastConfirmedDate() { return s_time_of_last_confirmed_date; }
    static void set_time_of_last_confirmed_date(double seconds) { s_time_of_last_confirmed_date = seconds; }

    // For tests: these replace the two above in `ProjectedDate`.
    static std::optional<Engine::DateTime> TestLastConfirmedDate() { return s_test_last_confirmed_date; }
    static void set_test_last_confirmed_date(std::optional<Engine::DateTime> date) {
        s_test_last_confirmed_date = date;
    }
    static std::optional<double> TestTimeOfLastConfirmedDate() { return s_test_time_of_last_confirmed_date; }
    static void set_test_time_of_last_confirmed_date(std::optional<double> seconds) {
        s_test_time_of_last_confirmed_date = seconds;
    }

    static HistoryBuffer& NetworkDateHistory();

private:
    static void save_last_confirmed_date();
    static void update_history();

    static void on_application_resume_listener(bool is_new_session);
    static void on_application_pause_listener(bool) { save_last_confirmed_date(); }
    static void on_application_quit_listener() { save_last_confirmed_date(); }
    static void on_network_connected_listener(bool is_connected);
    static void on_date_set_listener(Engine::DateTime date);
    static void on_engine_update_listener(float delta_time);
    static StatusAnswer on_request_status_listener();

    static inline float s_query_heartbeat = 0;
    static inline bool s_is_initialized = false;
    static inline bool s_is_login_date_set = false;
    static inline Engine::DateTime s_last_confirmed_date;
    static inline double s_time_of_last_confirmed_date = 0;
    static inline std::optional<Engine::DateTime> s_test_last_confirmed_date;
    static inline std::optional<double> s_test_time_of_last_confirmed_date;
};

}  // namespace Ostrik
