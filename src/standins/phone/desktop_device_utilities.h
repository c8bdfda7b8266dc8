#pragma once

#include "engine/device/device.h"
#include "framework/services/device/phone_plugins.h"

namespace Standins {

/// The data folder is the internal storage, and its folder "external" the external one.
class DesktopDeviceUtilities : public Ostrik::DeviceUtilitiesPlugin {
public:
    std::string get_external_storage_path() override;
    std::string get_internal_storage_path() override;
    void copy_internal_files_to_external_storage(Path src_dir_name, Path dest_dir_name) override;
    std::int64_t get_available_space_in_bytes(Path path) override;
    std::int64_t get_total_space_in_bytes(Path path) override;
    std::string get_current_network_type() override;
    void show_generic_dialog_activity(const Ostrik::GenericDialog& dialog) override;
    void simulate_back_button() override;
    /// Without the values, some of which are credentials.
    std::string get_player_prefs_and_metadata() override;
    /// The desktop's own mixer is out of reach, so it counts as turned up.
    float get_media_volume_percentage() override { return 1; }
};

/// The sign-in stand-in plays their part.
class DesktopGooglePlayServices : public Ostrik::GooglePlayServicesPlugin {
public:
    bool is_google_play_available() override { return Engine::Device::IsAndroid(); }
};

}  // namespace Standins
