/*
 * Follows the ad-tracking permission on iOS and tells listeners when it changes or when a request
 * for it ends. setup() loads the state remembered from the last run and compares it with the
 * system's; later states come in when the app resumes or a request is answered. They all pass
 * through change_state(), which stores the state and raises the change event. Call setup() before
 * request_permission(), which decides by the state found there.
 */
#include "game/messaging/consent/ios_ad_tracking_manager.h"

#include "engine/device/preferences.h"
#include "framework/foundation/runtime/platforms.h"
#include "framework/services/session/session_manager.h"

namespace Trel {
namespace {

using Engine::Preferences;
using Ostrik::DevicePermissions;
using Ostrik::QVDevicePermissions;

IOSAdTrackingManager::State stored_state() {
    return static_cast<IOSAdTrackingManager::State>(
        Preferences::get_int(IOSAdTrackingManager::PREFS_KEY_LAST_PERMISSION_STATE, -1));
}

}  // namespace

void IOSAdTrackingManager::setup() {
    if (!Ostrik::Platforms::IsiOS()) return;
    // The remembered state goes in before change_state(), so that a change made between two runs
    // is noticed and raised.
    s_current_state_native = stored_state();
    change_state(QVDevicePermissions::get_permission_state(DevicePermissions::AD_TRACKING));
    if (s_current_state_native == State::Authorized) return;

    // Unsubscribing first keeps each listener from being called twice when setup() runs again.
    QVDevicePermissions::OnRequestPermissionResultEvent().unsubscribe(&on_request_permission_result_listener);
    QVDevicePermissions::OnRequestPermissionResultEvent().subscribe(&on_request_permission_result_listener);
    Ostrik::SessionManager::OnApplicationResumeEvent().unsubscribe(&on_application_resume_listener);
    Ostrik::SessionManager::OnApplicationResumeEvent().subscribe(&on_application_resume_listener);
    s_has_request_been_shown = Preferences::get_int(PREFS_KEY_HAS_REQUEST_BEEN_SHOWN) == 1;
}

void IOSAdTrackingManager::request_permission() {
    if (s_has_request_been_shown) return;
    if (Ostrik::Platforms::IsiOS() && s_current_state_native == State::NotDetermined) {
        // Marked before the system is asked, so that another call while the question is open
        // returns at the top.
        s_has_request_been_shown = true;
        Preferences::set_int(PREFS_KEY_HAS_REQUEST_BEEN_SHOWN, 1);
        QVDevicePermissions::request_permission(DevicePermissions::AD_TRACKING);
        return;
    }
    on_show_finished_event.raise(false, std::string());
}

void IOSAdTrackingManager::on_application_resume_listener(bool /*should_start_new_session*/) {
    change_state(QVDevicePermissions::get_permission_state(DevicePermissions::AD_TRACKING));
}

void IOSAdTrackingManager::on_request_permission_result_listener(DevicePermissions permission, State new_state) {
    if (permission != DevicePermissions::AD_TRACKING) return;
    // The state is updated first, so the change event comes before the finished event.
    change_state(new_state);
    on_show_finished_event.raise(true,
                                 std::string(new_state == State::Authorized ? BUTTON_TYPE_ALLOW : BUTTON_TYPE_DENY));
}

void IOSAdTrackingManager::change_state(State new_state) {
    // An unchanged state is neither written nor raised, so resuming the app with the same
    // permission is silent.
    if (new_state == s_current_state_native) return;
    Preferences::set_int(PREFS_KEY_LAST_PERMISSION_STATE, static_cast<int>(new_state));
    const State old_state = std::exchange(s_current_state_native, new_state);
    on_permission_state_changed_event.raise(old_state, new_state);
}

}  // namespace Trel
