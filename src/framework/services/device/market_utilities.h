#pragma once

#include <optional>
#include <string>

namespace Ostrik {

/// Other apps on the device, and the store's update check.
class MarketUtilities {
public:
    static void launch_application(const std::string& package_name, const std::string& market_url);
    static bool is_application_installed(const std::string& package_name);

    /// The store offers none: `NativeUtilitiesCallbackManager` reports a failed check at once.
    static void perform_update_check();
    static void set_use_native_update_dialog(bool) {}
    static std::optional<std::string> get_ignored_version() { return std::nullopt; }
    static void reset_ignored_version() {}
};

class GooglePlayServices {
public:
    static bool IsInstalled();
    static bool HasUserDeclinedInstall();
};

}  // namespace Ostrik
