#include "framework/services/device/device_utilities.h"

#include "engine/core/data/json.h"
#include "engine/core/text/format.h"
#include "engine/render/screen.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {
namespace {

DeviceUtilitiesPlugin& plugin() {
    return DeviceUtilitiesPlugin::instance();
}

}  // namespace

std::string ScreenSafeAreaBounds::ToString() const {
    return Engine::format("Top: {0} Bottom: {1} Left: {2} Right: {3}", Top, Bottom, Left, Right);
}

std::string DeviceUtilities::get_external_storage_path() {
    return plugin().get_external_storage_path();
}

std::string DeviceUtilities::get_internal_storage_path() {
    return plugin().get_internal_storage_path();
}

void DeviceUtilities::copy_internal_files_to_external_storage(const std::string& src_dir_name,
                                                              const std::string& dest_dir_name) {
    plugin().copy_internal_files_to_external_storage(src_dir_name, dest_dir_name);
}

std::int64_t DeviceUtilities::get_available_space(const std::string& path) {
    return plugin().get_available_space_in_bytes(path);
}

std::int64_t DeviceUtilities::get_total_space(const std::string& path) {
    return plugin().get_total_space_in_bytes(path);
}

bool DeviceUtilities::is_enough_space_available(const std::string& path, std::int64_t bytes_required) {
    return plugin().is_enough_space_available(path, bytes_required);
}

NetworkType DeviceUtilities::get_current_network_type() {
    try {
        return Engine::enum_from_name<NetworkType>(plugin().get_current_network_type()).value_or(NetworkType::Invalid);
    } catch (const std::exception&) {
        return NetworkType::Invalid;
    }
}

void DeviceUtilities::show_native_dialog(std::string title, std::string message, std::string button_positive,
                                         std::string button_negative, bool should_negative_be_bold,
                                         Engine::Action<> callback_positive, Engine::Action<> callback_negative) {
    const int request_id = s_generic_dialog_request_id++;
    s_generic_dialog_request_mapping[request_id] = {std::move(callback_positive), std::move(callback_negative)};
    plugin().show_generic_dialog_activity({request_id, std::move(title), std::move(message), std::move(button_positive),
                                           std::move(button_negative), should_negative_be_bold});
}

void DeviceUtilities::invoke_native_dialog_callback(int request_id, bool positive) {
    const auto entry = s_generic_dialog_request_mapping.extract(request_id);
    if (entry) (positive ? entry.mapped().CallbackPositive : entry.mapped().CallbackNegative)();
}

void DeviceUtilities::simulate_back_button_press() {
    plugin().simulate_back_button();
}

float DeviceUtilities::get_media_volume_percentage() {
    return plugin().get_media_volume_percentage();
}

std::string DeviceUtilities::get_player_prefs_and_metadata() {
    return plugin().get_player_prefs_and_metadata();
}

std::map<std::string, std::string> DeviceUtilities::get_player_prefs_keys_to_types_map() {
    const auto preferences = Engine::Json::parse(get_player_prefs_and_metadata()).value;
    std::map<std::string, std::string> types;
    for (const auto& [key, metadata] : preferences.Members()) {
        const std::string* type = metadata["type"].as_text();
        if (type && !type->empty()) types[key] = *type;
    }
    return types;
}

Engine::Vec2 DeviceUtilities::transform_engine_to_device_coordinates(Engine::Vec2 point) {
    return Engine::Screen::flip(point);
}

}  // namespace Ostrik
