#pragma once

#include "engine/core/lifeline.h"
#include "framework/services/device/phone_plugins.h"

namespace Standins {

/// Storage is always granted, and ad tracking too except on iOS, which asks the player once. The rest is unavailable.
class DesktopPermissions : public Ostrik::PermissionsPlugin, public Engine::Tracked {
public:
    bool is_permission_granted(int permission) override;
    bool can_request_permission(int permission) override;
    void request_permission(int permission) override;
    int get_permission_state(int permission) override;
    /// There are no settings to open, so the question is put again.
    void open_device_settings(int permission) override;
    void set_request_callback(Ostrik::PermissionRequestCallback callback) override { m_callback = callback; }

private:
    void ask(int permission);
    void report(int permission);

    std::optional<Ostrik::PermissionRequestCallback> m_callback;
};

}  // namespace Standins
