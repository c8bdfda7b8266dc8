#include "framework/services/device/user_ids.h"

#include "engine/core/data/bytes.h"
#include "engine/core/text/strings.h"
#include "engine/device/preferences.h"
#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/device/phone_plugins.h"
#include "framework/services/device/qv_device_permissions.h"

namespace Ostrik {
namespace {

using Engine::Preferences;
using Kind = UserIDType;

constexpr std::pair<Kind, std::string_view> ID_KEYS[] = {
    {Kind::Facebook, "facebook_id"},     {Kind::GooglePlayGames, "gpgs_id"},    {Kind::QVID, "qv_id"},
    {Kind::GameCenter, "gamecenter_id"}, {Kind::AdvertiserID, "advertiser_id"}, {Kind::VendorID, "vendor_id"},
    {Kind::DeviceID, "device_id"},       {Kind::Username, "username"},          {Kind::PlayerID, "player_id"},
    {Kind::InstallID, "install_id"}};

constexpr Kind SOCIAL_IDS[] = {Kind::Facebook,   Kind::GooglePlayGames, Kind::QVID,
                               Kind::GameCenter, Kind::Username,        Kind::PlayerID};
constexpr Kind DEVICE_IDS[] = {Kind::AdvertiserID, Kind::VendorID, Kind::DeviceID, Kind::InstallID};

constexpr char s_coroutine_object = 0;

}  // namespace

void UserIDs::initialize() {
    if (std::exchange(s_is_initialized, true)) return;
    InstallID();
    load_player_id();
    load_username();
    s_user_id_repository[Kind::VendorID] = UserIDsPlugin::instance().get_vendor_id();
    s_user_id_repository[Kind::DeviceID] = UserIDsPlugin::instance().system_info_device_unique_identifier();
    try_launch_advertiser_id_coroutine();
    StatusReport::unsubscribe(&on_request_status_listener);
    StatusReport::subscribe(&on_request_status_listener);
}

std::string UserIDs::get_user_id(UserIDType type) {
    if (!s_is_initialized) {
        DebugManager::log_error("UserIDs: get_user_id: System has not been initialized!");
        return {};
    }
    const auto entry = s_user_id_repository.find(type);
    return entry == s_user_id_repository.end() ? std::string() : entry->second;
}

void UserIDs::set_user_id(UserIDType type, std::string new_id) {
    if (type == Kind::Username) return set_username(new_id);
    if (type == Kind::PlayerID) return set_player_id(new_id);
    if (type < Kind::Facebook || type > Kind::GameCenter) return;
    s_user_id_repository[type] = std::move(new_id);
    on_user_id_changed_event.raise(type);
}

const std::string& UserIDs::InstallID() {
    if (!s_install_id.empty()) return s_install_id;
    s_install_id = Preferences::get_string(SAVE_KEY_INSTALL_ID);
    if (s_install_id.empty()) {
        s_install_id = Engine::new_guid();
        Preferences::set_string(SAVE_KEY_INSTALL_ID, s_install_id);
    }
    s_user_id_repository[Kind::InstallID] = s_install_id;
    return s_install_id;
}

bool UserIDs::IsAdTrackingEnabled() {
    return QVDevicePermissions::is_permission_granted(DevicePermissions::AD_TRACKING);
}

UserIDs::NamedIDs UserIDs::get_all_available_ids() {
    NamedIDs ids = get_all_available_social_ids();
    for (const auto& [name, id] : get_all_device_ids()) ids[name] = id;
    return ids;
}

UserIDs::NamedIDs UserIDs::get_all_available_social_ids() {
    return get_available_ids(SOCIAL_IDS);
}

UserIDs::NamedIDs UserIDs::get_all_device_ids() {
    return get_available_ids(DEVICE_IDS);
}

UserIDs::NamedIDs UserIDs::get_available_ids(std::span<const UserIDType> kinds) {
    NamedIDs ids;
    for (const Kind kind : kinds) {
        for (const auto& [named_kind, name] : ID_KEYS) {
            if (named_kind == kind && s_user_id_repository.contains(kind)) ids[name] = s_user_id_repository.at(kind);
        }
    }
    return ids;
}

void UserIDs::load_player_id() {
    auto id = Preferences::get_string(SAVE_KEY_PLAYER_ID);
    if (id.empty()) {
        id = Preferences::get_string(SAVE_KEY_QV_ID);
        if (id.empty()) return set_player_id(std::string(PLAYER_ID_PREFIX) + Engine::new_guid());
        Preferences::set_string(SAVE_KEY_PLAYER_ID, id);
    }
    s_user_id_repository[Kind::PlayerID] = id;
}

// The stored name is not read back: each start has a new one until the account sets its own.
void UserIDs::load_username() {
    const auto old_name = Preferences::get_string(SAVE_KEY_OLD_USER_GUID);
    if (old_name.empty()) return set_username({});
    Preferences::set_string(SAVE_KEY_USERNAME, old_name);
    Preferences::delete_key(SAVE_KEY_OLD_USER_GUID);
    s_user_id_repository[Kind::Username] = old_name;
}

void UserIDs::set_player_id(const std::string& new_player_id) {
    if (new_player_id.empty()) {
        return DebugManager::log_error("UserIDs: new_player_id: empty value provided, this is not allowed.");
    }
    store(Kind::PlayerID, SAVE_KEY_PLAYER_ID, new_player_id);
}

void UserIDs::set_username(const std::string& new_username) {
    store(Kind::Username, SAVE_KEY_USERNAME,
          new_username.empty() ? Engine::new_guid() : Engine::to_lower(new_username));
}

void UserIDs::store(UserIDType type, std::string_view save_key, const std::string& id) {
    if (std::exchange(s_user_id_repository[type], id) == id) return;
    Preferences::set_string(save_key, id);
    Preferences::flush();
    on_user_id_changed_event.raise(type);
}

void UserIDs::AdvertiserIDEvent::subscribe(Engine::Action<std::string> listener) const {
    if (!s_advertiser_id && !s_advertiser_id_coroutine_running) {
        s_advertiser_id = UserIDsPlugin::instance().get_advertiser_id();
    }
    if (s_advertiser_id) return listener(std::string(*s_advertiser_id));
    on_advertiser_id_obtained.subscribe(std::move(listener));
    try_launch_advertiser_id_coroutine();
}

void UserIDs::AdvertiserIDEvent::unsubscribe(const Engine::Action<std::string>& listener) const {
    on_advertiser_id_obtained.unsubscribe(listener);
}

void UserIDs::try_launch_advertiser_id_coroutine() {
    if (s_advertiser_id || s_advertiser_id_coroutine_running) return;
    if (!CoroutineManager::Instance().start_coroutine(&s_coroutine_object, "user_ids_advertiser_id_coroutine",
                                                      advertiser_id_coroutine())) {
        DebugManager::log_error(
            "UserIDs: try_launch_advertiser_id_coroutine: Unable to start UserIDs advertiser ID polling coroutine!");
    }
}

Engine::Routine UserIDs::advertiser_id_coroutine() {
    if (s_advertiser_id_coroutine_running) co_return;
    s_advertiser_id_coroutine_running = true;
    std::optional<std::string> id;
    while (!(id = UserIDsPlugin::instance().get_advertiser_id())) co_await Engine::Wait::end_of_frame();

    s_advertiser_id = id;
    s_user_id_repository[Kind::AdvertiserID] = *id;
    s_advertiser_id_coroutine_running = false;
    std::exchange(on_advertiser_id_obtained, {}).raise(*id);
}

StatusAnswer UserIDs::on_request_status_listener() {
    std::string text = "\tAvailable IDs:\n";
    for (const auto& [name, id] : get_all_available_ids()) text += fmt::format("\t\t{0}: {1}\n", name, id);
    return {"Ostrik", "UserIDs", text};
}

}  // namespace Ostrik
