/*
 * Keeps the played time and session count in Preferences and turns the application's pause, resume
 * and quit callbacks into events. Most state is static, while the session count and the events
 * belong to the single persistent component. The stored time is loaded once, before its first use,
 * then grows each frame and is written back on pause, resume and quit. The counters can be read
 * only after initialize has run, though time is already gathered before that.
 */
#include "framework/services/session/session_manager.h"

#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/loop/application.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/persistent_component.h"
#include "framework/foundation/time/date_time_utilities.h"

namespace Ostrik {

using Engine::Preferences;

void SessionManager::initialize() {
    if (s_initialized) return;
    // The launch itself counts as a session. Later calls return above, so it is counted once per
    // run.
    increment_session_played();
    Engine::Application::add_quit_query(&application_wants_to_quit_listener);
    s_initialized = true;
}

SessionManager& SessionManager::Instance() {
    load();
    return find_or_create_persistent(s_instance, SESSION_OBJECT_NAME);
}

float SessionManager::TotalSecondsInGame() {
    if (s_initialized) return static_cast<float>(s_total_seconds_in_game);
    DebugManager::log_error(
        "SessionManager: TotalSecondsInGame is being called before SessionManager has been initialized!");
    return -1;
}

int SessionManager::get_num_sessions_played() {
    if (!s_initialized) {
        DebugManager::log_error(
            "SessionManager: get_num_sessions_played(): SessionManager needs to be initalized first!");
        return -1;
    }
    // The count lives in the component but s_initialized is static, so a newly created component
    // could hold 0 here; incrementing restores it from the stored number.
    if (Instance().m_num_sessions <= 0) {
        DebugManager::log_error(
            Engine::format("SessionManager: get_num_sessions_played(): The status of SessionManager being inited is: "
                           "{0}. And the number of sessions played is: {1}. Incrementing now.",
                           s_initialized, Instance().m_num_sessions));
        increment_session_played();
    }
    return Instance().m_num_sessions;
}

// The simulate methods run the real handlers, so they save the time, and a simulated resume can
// raise the stored session count. This one does not set s_is_application_quitting_now.
void SessionManager::simulate_application_quit() {
    if (Engine::Device::IsDebugBuild()) Instance().on_application_quit();
}

void SessionManager::simulate_application_pause() {
    if (Engine::Device::IsDebugBuild()) Instance().on_application_pause(true);
}

void SessionManager::simulate_application_resume() {
    if (Engine::Device::IsDebugBuild()) Instance().on_application_pause(false);
}

void SessionManager::on_start() {
    // A second component removes itself; the one held in s_instance stays.
    if (s_instance && &*s_instance != this) {
        set_is_enabled(false);
        return destroy();
    }
    if (s_time_of_first_run) return;

    // Missing or unparsable text is replaced with the current time; a valid stored value is never
    // overwritten.
    if (!Engine::parse_double(Preferences::get_string(TIME_OF_FIRST_RUN_SAVE_KEY))) {
        Preferences::set_string(TIME_OF_FIRST_RUN_SAVE_KEY, DateTimeUtilities::get_epoch_utc_timestamp());
        Preferences::flush();
    }
    s_time_of_first_run = Engine::parse_double(Preferences::get_string(TIME_OF_FIRST_RUN_SAVE_KEY));
}

void SessionManager::on_update() {
    // Loading must precede the addition, or a later load would overwrite the time added so far.
    load();
    s_total_seconds_in_game += Engine::FrameTime::UnscaledDelta();
}

void SessionManager::on_application_pause(bool is_paused) {
    save();
    // Copied before the events are raised, since a listener may change the flag. Pausing reports
    // it without using it up: after set_start_new_session_on_resume(false), pause and resume both
    // raise false and the count stays, and the next pause raises true.
    const bool is_new_session = s_start_new_session_on_next_resume;
    if (is_paused) {
        DebugManager::log_verbose(Engine::format("Session Manager: on_application_pause_event({0})", is_new_session));
        return on_application_pause_event.raise(is_new_session);
    }
    DebugManager::log_verbose(Engine::format("Session Manager: on_application_resume_event({0})", is_new_session));
    // Reset before the event, so a listener that sets the flag during resume affects the following
    // one.
    s_start_new_session_on_next_resume = true;
    // Counted before the event, so listeners already see the new number.
    if (is_new_session) increment_session_played();
    on_application_resume_event.raise(is_new_session);
}

void SessionManager::on_application_quit() {
    DebugManager::log_verbose("Session Manager: on_application_quit_event()");
    save();
    on_application_quit_event.raise();
}

void SessionManager::increment_session_played() {
    const int played = Preferences::get_int(SESSION_NUMBER_SAVE_KEY);
    // Clamping keeps the sum in range: a stored 7 gives 8, -3 gives 1, and the largest int stays
    // as it is instead of overflowing.
    Instance().m_num_sessions = std::clamp(played, 0, std::numeric_limits<int>::max() - 1) + 1;
    Preferences::set_int(SESSION_NUMBER_SAVE_KEY, Instance().m_num_sessions);
}

void SessionManager::load() {
    if (std::exchange(s_is_elasped_time_loaded, true)) return;
    s_total_seconds_in_game = Preferences::get_float(TOTAL_ELAPSED_GAME_TIME_SAVE_KEY);
}

// Not through TotalSecondsInGame: a pause before `initialize` must not store its -1.
void SessionManager::save() {
    // If nothing has been loaded yet, saving without this would overwrite the stored time with 0.
    load();
    const auto total = static_cast<float>(s_total_seconds_in_game);
    Preferences::set_float(TOTAL_ELAPSED_GAME_TIME_SAVE_KEY, total);
    DebugManager::log_verbose(Engine::format("TotalSecondsInGame: {0}", total));
}

// Only records that quitting has begun; it is registered in initialize, so the flag stays false
// without that call.
bool SessionManager::application_wants_to_quit_listener() {
    s_is_application_quitting_now = true;
    return true;
}

}  // namespace Ostrik
