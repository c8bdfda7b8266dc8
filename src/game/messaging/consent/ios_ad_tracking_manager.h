#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "framework/services/device/qv_device_permissions.h"

namespace Trel {

/// The system's question whether the player may be tracked for advertising, asked at most once on an install. Only
/// on iOS: elsewhere it keeps no state, and a request ends at once as not shown.
class IOSAdTrackingManager {
public:
    using State = Ostrik::DevicePermissionState;

    static constexpr std::string_view BUTTON_TYPE_ALLOW = "Allow";
    static constexpr std::string_view BUTTON_TYPE_DENY = "Deny";
    static constexpr std::string_view PREFS_KEY_LAST_PERMISSION_STATE = "AdTrackingPermission::LastPermissionState";
    static constexpr std::string_view PREFS_KEY_HAS_REQUEST_BEEN_SHOWN = "AdTrackingPermission::HasRequestBeenShown";

    /// Carries the old state and the new.
    static inline Engine::Event<State, State> on_permission_state_changed_event;
    /// Carries whether the request was shown, and "Allow" or "Deny" when it was.
    static inline Engine::Event<bool, std::string> on_show_finished_event;

    static void setup();
    static void request_permission();

    static bool HasRequestBeenShown() { return s_has_request_been_shown; }
    static void set_has_request_been_shown(bool is_shown) { s_has_request_been_shown = is_shown; }

    static void on_application_resume_listener(bool should_start_new_session);
    static void on_request_permission_result_listener(Ostrik::DevicePermissions permission, State new_state);

private:
    static void change_state(State new_state);

    static inline State s_current_state_native = State::Unknown;
    static inline bool s_has_request_been_shown = false;
};

}  // namespace Trel
