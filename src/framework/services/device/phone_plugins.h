#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What the framework asks of the phone. Each class itself answers as a plug-in that is missing would.
namespace Ostrik {

/// Holds the one plug-in of a kind.
template <class Interface>
class PhonePlugin {
public:
    virtual ~PhonePlugin() = default;

    static void install(std::shared_ptr<Interface> plugin) { s_plugin = std::move(plugin); }

    static Interface& instance() {
        if (!s_plugin) s_plugin = std::make_shared<Interface>();
        return *s_plugin;
    }

private:
    static inline std::shared_ptr<Interface> s_plugin;
};

/// What the network-state plug-in reports to, from any thread.
class QVNetworkStateAndroid {
public:
    void network_change_callback(bool internet_capable) const;
};

class NetworkStatePlugin : public PhonePlugin<NetworkStatePlugin> {
public:
    /// Reports once, and then at every change.
    virtual void initialize(QVNetworkStateAndroid) {}
    /// Reports again, changed or not.
    virtual void check_current_connection() {}
};

class UserIDsPlugin : public PhonePlugin<UserIDsPlugin> {
public:
    /// Nothing until it is known.
    virtual std::optional<std::string> get_advertiser_id() { return std::nullopt; }
    virtual std::string get_vendor_id() { return {}; }
    virtual std::string system_info_device_unique_identifier() { return {}; }
};

struct GenericDialog {
    int request_id = 0;
    std::string title;
    std::string message;
    std::string button_positive;
    /// Empty for a dialog with one button.
    std::string button_negative;
    bool should_negative_be_bold = false;
};

class DeviceUtilitiesPlugin : public PhonePlugin<DeviceUtilitiesPlugin> {
public:
    using Path = const std::string&;

    virtual std::string get_external_storage_path() { return {}; }
    virtual std::string get_internal_storage_path() { return {}; }
    virtual void copy_internal_files_to_external_storage(Path /*src_dir_name*/, Path /*dest_dir_name*/) {}
    virtual std::int64_t get_available_space_in_bytes(Path) { return 0; }
    virtual std::int64_t get_total_space_in_bytes(Path) { return 0; }
    virtual bool is_enough_space_available(Path path, std::int64_t bytes_required) {
        return get_available_space_in_bytes(path) >= bytes_required;
    }
    /// The name of a `NetworkType`.
    virtual std::string get_current_network_type() { return {}; }
    /// The answer is a message to `NativeUtilitiesCallbackManager`.
    virtual void show_generic_dialog_activity(const GenericDialog&) {}
    virtual void simulate_back_button() {}
    /// A JSON object with an object for each key, whose "type" is "int", "float" or "string".
    virtual std::string get_player_prefs_and_metadata() { return {}; }
    virtual float get_media_volume_percentage() { return 0; }
};

class MarketUtilitiesPlugin : public PhonePlugin<MarketUtilitiesPlugin> {
public:
    virtual void launch_application(const std::string& /*package_name*/, bool /*opens_market_if_missing*/) {}
    virtual bool is_application_installed(const std::string& /*package_name*/) { return false; }
};

class GooglePlayServicesPlugin : public PhonePlugin<GooglePlayServicesPlugin> {
public:
    virtual bool is_google_play_available() { return false; }
    virtual bool has_user_declined_install() { return false; }
};

/// What the permissions plug-in reports to, from any thread.
class PermissionRequestCallback {
public:
    void request_permission_result_callback(int permission_type, int result_state) const;
};

/// Takes the numbers of `DevicePermissions` and gives those of `DevicePermissionState`.
class PermissionsPlugin : public PhonePlugin<PermissionsPlugin> {
public:
    virtual bool is_permission_granted(int) { return false; }
    virtual bool can_request_permission(int) { return false; }
    virtual void request_permission(int) {}
    virtual int get_permission_state(int) { return -1; }
    virtual void open_device_settings(int) {}
    virtual void set_request_callback(PermissionRequestCallback) {}
};

}  // namespace Ostrik
