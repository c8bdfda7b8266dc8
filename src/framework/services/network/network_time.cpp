/*
 * Keeps a date confirmed by a time server and carries it forward by the real-time clock. Replies
 * reach `on_date_set_listener`, which confirms a date only if it is later than the one before, and
 * stores it with the clock reading that `ProjectedDate` counts from. Start, resume and
 * reconnection ask for a new date, and the engine update asks again while none is confirmed. The
 * projected date is saved on confirmation, pause and quit, and read back at the start as the date
 * to beat.
 */
#include "framework/services/network/network_time.h"

#include <cmath>

#include "engine/core/text/format.h"
#include "engine/core/time/clock.h"
#include "framework/foundation/data/history_buffer.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/runtime/engine_event_relay.h"
#include "framework/foundation/time/time_saver.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {

using Engine::DateTime;
using Engine::TimeSpan;

void NetworkTime::initialize() {
    if (std::exchange(s_is_initialized, true)) return;
    SessionManager::OnApplicationResumeEvent().subscribe(&on_application_resume_listener);
    SessionManager::OnApplicationPauseEvent().subscribe(&on_application_pause_listener);
    SessionManager::OnApplicationQuitEvent().subscribe(&on_application_quit_listener);
    NetworkStateManager::OnConnectedEvent().subscribe(&on_network_connected_listener);
    NetworkStateManager::on_date_set_event.subscribe(&on_date_set_listener);
    EngineEventRelay::Instance().on_engine_update_event.subscribe(&on_engine_update_listener);
    StatusReport::subscribe(&on_request_status_listener);

    // The loaded date is only a bar for the first reply: the confirmed flag stays false, so
    // `ProjectedDate` does not use it yet.
    s_last_confirmed_date = TimeSaver::load_date(LAST_NETWORK_CONNECT_DATE_KEY);
    update_network_date();
}

void NetworkTime::update_network_date() {
    s_query_heartbeat = 0;
    if (NetworkStateManager::isConnected()) return NetworkStateManager::query_network_date();
    if (!on_date_query_fail_event.HasListeners()) return;
    s_is_login_date_set = false;
    on_date_query_fail_event.raise();
}

DateTime NetworkTime::ProjectedDate() {
    if (!IsLoginDateSet()) return {};
    const double since = s_test_time_of_last_confirmed_date.value_or(s_time_of_last_confirmed_date);
    // A date confirmed at 100.0 and read at 112.7 moves on by 12 seconds, not 12.7.
    const auto elapsed = TimeSpan::from_seconds(std::floor(Engine::Clock::RealSeconds() - since));
    return s_test_last_confirmed_date.value_or(s_last_confirmed_date).add_clamped(elapsed);
}

HistoryBuffer& NetworkTime::NetworkDateHistory() {
    static HistoryBuffer s_network_date_history(MAX_NUM_HISTORY, std::string(HISTORY_SAVE_KEY));
    return s_network_date_history;
}

void NetworkTime::save_last_confirmed_date() {
    // Without a confirmed date the projection is the zero date, and saving that would wipe the
    // stored bar.
    if (IsLoginDateSet()) TimeSaver::save_date(LAST_NETWORK_CONNECT_DATE_KEY, ProjectedDate());
}

void NetworkTime::update_history() {
    const DateTime device_date = QVDateTime::UtcNow();
    const auto text = Engine::format("NetworkTime {0} - DeviceTime: {1}", s_last_confirmed_date, device_date);
    // The difference counts in both directions: 61 seconds ahead or behind is set in bold, exactly
    // 60 is not.
    const bool is_off = (s_last_confirmed_date - device_date).absolute() > TimeSpan::from_minutes(1);
    NetworkDateHistory().Add(is_off ? "<b>" + text + "</b>" : text);
}

void NetworkTime::on_application_resume_listener(bool) {
    s_is_login_date_set = false;
    update_network_date();
}

void NetworkTime::on_network_connected_listener(bool is_connected) {
    if (is_connected) update_network_date();
}

void NetworkTime::on_date_set_listener(DateTime date) {
    date = QVDateTime::NetworkTimeNow().value_or(date);
    s_query_heartbeat = 0;
    // Even a rejected date is what the next must beat, so one reply from the far future cannot lock the clock out.
    s_is_login_date_set = std::exchange(s_last_confirmed_date, date) < date;
    // An equal date is refused too. With 12:00 held, a reply of 11:00 fails but is kept, so 11:01
    // passes next.
    if (!s_is_login_date_set) return on_date_query_fail_event.raise();

    // Must come before the save, which projects from this reading; an old one would add the time
    // since the previous confirmation.
    s_time_of_last_confirmed_date = Engine::Clock::RealSeconds();
    save_last_confirmed_date();
    update_history();
    on_date_query_success_event.raise(date);
}

void NetworkTime::on_engine_update_listener(float delta_time) {
    if (!NetworkStateManager::isConnected() || IsLoginDateSet()) return;
    if (s_query_heartbeat >= REQUERY_SECONDS) return update_network_date();
    s_query_heartbeat += delta_time;
}

StatusAnswer NetworkTime::on_request_status_listener() {
    return {"Ostrik", "NetworkTime", "\tNetwork Time History:\n" + NetworkDateHistory().to_status_lines()};
}

}  // namespace Ostrik
