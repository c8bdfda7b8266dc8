#pragma once

#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(DevicePermissions, UNKNOWN_PERMISSION = -1, READ_CALENDAR, WRITE_CALENDAR, CAMERA, READ_CONTACTS,
            WRITE_CONTACTS, GET_ACCOUNTS, ACCESS_FINE_LOCATION, ACCESS_COARSE_LOCATION, RECORD_AUDIO, READ_PHONE_STATE,
            CALL_PHONE, READ_CALL_LOG, WRITE_CALL_LOG, ADD_VOICEMAIL, USE_SIP, PROCESS_OUTGOING_CALLS, BODY_SENSORS,
            SEND_SMS, RECEIVE_SMS, READ_SMS, RECEIVE_WAP_PUSH, RECEIVE_MMS, READ_EXTERNAL_STORAGE,
            WRITE_EXTERNAL_STORAGE, AD_TRACKING);

ENGINE_ENUM(DevicePermissionState, Unknown = -1, NotDetermined, Denied, Authorized, Unavailable, Restricted);

/// Asks about, and for, the device's permissions.
class QVDevicePermissions {
public:
    static bool is_permission_granted(DevicePermissions permission);
    static bool can_request_permission(DevicePermissions permission);
    static DevicePermissionState get_permission_state(DevicePermissions permission);
    static void open_device_settings(DevicePermissions permission);

    using RequestResultListener = Engine::Action<DevicePermissions, DevicePermissionState>;

    /// The first subscription of the process hands the plug-in the object it reports to; an unsubscription only
    /// removes the listener.
    struct RequestResultEvent {
        void subscribe(RequestResultListener listener) const;
        void unsubscribe(const RequestResultListener& listener) const;
    };

    /// The outcome comes through the event, on a later frame.
    static void request_permission(DevicePermissions permission);
    static RequestResultEvent OnRequestPermissionResultEvent() { return {}; }

private:
    friend class PermissionRequestCallback;

    static inline Engine::Event<DevicePermissions, DevicePermissionState> on_request_permission_result_event;
    static inline bool s_has_set_callback = false;
};

}  // namespace Ostrik
