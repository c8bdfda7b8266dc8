#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/geometry.h"
#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(NetworkType, Mobile, NonMobile, Invalid);

/// Insets in pixels.
struct ScreenSafeAreaBounds {
    std::string ToString() const;

    float Top = 0, Bottom = 0, Left = 0, Right = 0;
};

/// Storage, the native dialog and other small services of the device.
class DeviceUtilities {
public:
    /// Both are empty when the device names none.
    static std::string get_external_storage_path();
    static std::string get_internal_storage_path();
    static void copy_internal_files_to_external_storage(const std::string& src_dir_name,
                                                        const std::string& dest_dir_name);

    /// In bytes, of the volume that holds the path.
    static std::int64_t get_available_space(const std::string& path);
    static std::int64_t get_total_space(const std::string& path);
    static bool is_enough_space_available(const std::string& path, std::int64_t bytes_required);

    static NetworkType get_current_network_type();

    static void show_native_dialog(std::string title, std::string message, std::string button_positive,
                                   std::string button_negative, bool should_negative_be_bold,
                                   Engine::Action<> callback_positive, Engine::Action<> callback_negative);
    /// A dialog answers once; an unknown id is ignored.
    static void invoke_native_dialog_callback(int request_id, bool positive);

    static void simulate_back_button_press();
    static float get_media_volume_percentage();

    static std::string get_player_prefs_and_metadata();
    static std::map<std::string, std::string> get_player_prefs_keys_to_types_map();

    static ScreenSafeAreaBounds ScreenSafeArea() { return {}; }
    static Engine::Vec2 transform_engine_to_device_coordinates(Engine::Vec2 point);

private:
    struct GenericDialogCallback {
        Engine::Action<> CallbackPositive;
        Engine::Action<> CallbackNegative;
    };

    static inline int s_generic_dialog_request_id = 0;
    static inline std::map<int, GenericDialogCallback> s_generic_dialog_request_mapping;
};

}  // namespace Ostrik
