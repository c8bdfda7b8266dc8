#include "framework/services/device/qv_device_permissions.h"

#include <utility>

#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {

bool QVDevicePermissions::is_permission_granted(DevicePermissions permission) {
    return PermissionsPlugin::instance().is_permission_granted(static_cast<int>(permission));
}

bool QVDevicePermissions::can_request_permission(DevicePermissions permission) {
    return PermissionsPlugin::instance().can_request_permission(static_cast<int>(permission));
}

DevicePermissionState QVDevicePermissions::get_permission_state(DevicePermissions permission) {
    return DevicePermissionState(PermissionsPlugin::instance().get_permission_state(static_cast<int>(permission)));
}

void QVDevicePermissions::open_device_settings(DevicePermissions permission) {
    PermissionsPlugin::instance().open_device_settings(static_cast<int>(permission));
}

void QVDevicePermissions::request_permission(DevicePermissions permission) {
    PermissionsPlugin::instance().request_permission(static_cast<int>(permission));
}

void QVDevicePermissions::RequestResultEvent::subscribe(RequestResultListener listener) const {
    if (!std::exchange(s_has_set_callback, true)) PermissionsPlugin::instance().set_request_callback({});
    on_request_permission_result_event.subscribe(std::move(listener));
}

void QVDevicePermissions::RequestResultEvent::unsubscribe(const RequestResultListener& listener) const {
    on_request_permission_result_event.unsubscribe(listener);
}

void PermissionRequestCallback::request_permission_result_callback(int permission_type, int result_state) const {
    MainThreadDispatcher::call_on_main([=] {
        QVDevicePermissions::on_request_permission_result_event.raise(DevicePermissions(permission_type),
                                                                      DevicePermissionState(result_state));
    });
}

}  // namespace Ostrik
