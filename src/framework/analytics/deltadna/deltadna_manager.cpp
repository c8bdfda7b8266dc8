/*
 * Configures and starts the DeltaDNA SDK, restarts it when the player id changes, and passes its
 * game parameters on to subscribers. A new id moves from the listener to set_user_id, which
 * records it and launches a coroutine that stops the SDK and starts it again once uploads are
 * over. Two fields drive this: the current id is the latest one asked for, and the pending id
 * marks that a restart is under way. initialize has to run first, since a restart reuses the
 * configuration filled there.
 */
#include "framework/analytics/deltadna/deltadna_manager.h"

#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_time.h"

namespace Ostrik {

DeltaDNAManager::DeltaDNAManager() = default;

void DeltaDNAManager::initialize() {
    auto& sdk = DeltaDNASdk::instance();
    // Version "1.2" with revision "345" is reported as "1.2.345".
    sdk.set_client_version(AppInfo::VersionString() + "." + AppInfo::RevisionString());
    sdk.set_event_timestamp_provider([] { return get_event_timestamp(); });
    m_sdk_configuration.environment = Engine::Device::IsDebugBuild()
                                          ? DeltaDNASdkConfiguration::Environment::Development
                                          : DeltaDNASdkConfiguration::Environment::Live;
    m_sdk_configuration.dev_key = AppIDs::DeltaDNADevKey().value_or("");
    m_sdk_configuration.live_key = AppIDs::DeltaDNALiveKey().value_or("");
    m_sdk_configuration.collect_url = AppIDs::DeltaDNACollectURL().value_or("");
    m_sdk_configuration.engage_url = AppIDs::DeltaDNAEngageURL().value_or("");
    m_current_user_id = UserIDs::get_user_id(UserIDType::PlayerID);
    // The handler is bound to this object, so the manager must live as long as the SDK may call
    // it.
    m_deltadna_game_parameters_handler = {this, &DeltaDNAManager::on_game_parameters_received};
    sdk.set_default_game_parameter_handler(m_deltadna_game_parameters_handler);
    sdk.set_multiple_actions_for_event_trigger(true);
    sdk.set_session_configuration_retries(5);
    // Started only after the handlers and options above are in place, so the session's first
    // events already use them.
    sdk.start_sdk(m_sdk_configuration, m_current_user_id);
    UserIDs::on_user_id_changed_event.subscribe(this, &DeltaDNAManager::on_user_id_changed_listener);
    m_is_initialized = true;
}

Engine::DateTime DeltaDNAManager::get_event_timestamp() {
    // Prefers the network-based date, which does not depend on the device clock; until a login has
    // set it, the device's UTC time has to serve.
    return NetworkTime::IsLoginDateSet() ? NetworkTime::ProjectedDate() : Engine::Clock::UtcNow();
}

void DeltaDNAManager::on_user_id_changed_listener(UserIDType type) {
    // Before the SDK has started there is nothing to restart, so the change is not acted on here.
    if (type == UserIDType::PlayerID && DeltaDNASdk::instance().HasStarted())
        set_user_id(UserIDs::get_user_id(UserIDType::PlayerID));
}

// The id that comes last wins: a change made while a restart runs is kept and applied when that restart is over.
void DeltaDNAManager::set_user_id(const std::string& new_id) {
    m_current_user_id = new_id;
    if (m_pending_user_id_change) return;
    // Must be set before the coroutine starts, because the coroutine dereferences it.
    m_pending_user_id_change = new_id;
    auto& routines = CoroutineManager::Instance();
    // With no change pending, a routine still under the name has done its work and only waits to be forgotten.
    if (!routines.start_coroutine(this, RESET_USER_COROUTINE_NAME, reset_user_coroutine())) {
        // The name is still taken by the finished routine, so it is freed first and the start
        // repeated.
        routines.stop_coroutine(this, RESET_USER_COROUTINE_NAME);
        routines.start_coroutine(this, RESET_USER_COROUTINE_NAME, reset_user_coroutine());
    }
}

// Each pass of the loop is one complete restart. Suppose a restart for "A" is waiting when "B" and
// then "C" arrive: only the current id changes, the SDK starts with "A", the comparison finds "C",
// and a second pass starts it with "C". "B" is never used.
Engine::Routine DeltaDNAManager::reset_user_coroutine() {
    auto& sdk = DeltaDNASdk::instance();
    while (true) {
        while (sdk.IsUploading()) co_await WAIT_FOR_UPLOADING_TIME;
        // Uploads are polled every 0.1 seconds, before the stop so that running ones can finish,
        // and again after it so that the new start does not overlap one still going.
        sdk.stop_sdk();
        while (sdk.IsUploading()) co_await WAIT_FOR_UPLOADING_TIME;
        // A copy, since the pending id is cleared below while this value is still compared.
        const std::string id = *m_pending_user_id_change;
        // An empty id asks for a fresh start: the SDK's stored data is wiped and it begins again
        // with the present player id.
        if (id.empty()) {
            sdk.clear_persistent_data();
            sdk.start_sdk(m_sdk_configuration, UserIDs::get_user_id(UserIDType::PlayerID));
        } else {
            sdk.start_sdk(m_sdk_configuration, id);
        }
        // From here UserResetPending is false, and a later set_user_id may launch a new routine.
        m_pending_user_id_change.reset();
        // Only a change that came during the waits above differs from the id just started with.
        if (m_current_user_id.empty() || m_current_user_id == id || sdk.UserID() == m_current_user_id) co_return;
        // Marks the restart as pending again before the next pass reads it.
        m_pending_user_id_change = m_current_user_id;
    }
}

void DeltaDNAManager::on_game_parameters_received(Engine::ValueMap parameters) {
    // An empty answer is logged and goes no further, so subscribers do not receive an empty map
    // from here.
    if (parameters.empty()) {
        DebugManager::log_error(
            "DeltaDNAManager::on_game_parameters_received() got an empty dictonaryof parameters from deltaDNA!  This "
            "usually indicates an error of some kind with the last event sent.");
        return;
    }
    on_game_parameters_received_event.raise(parameters);
}

}  // namespace Ostrik
