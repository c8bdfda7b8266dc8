/*
 * Gives one static access point to the ids of the player, the installation and the device, read by
 * UserIDType through get_user_id and changed through set_user_id. There is no instance: the inline
 * static members are the one state that the whole program shares. Call initialize first, as
 * get_user_id gives nothing before it, though InstallID may be read earlier. The advertiser id is
 * kept apart in an optional, since it can arrive later, and AdvertiserIDEvent tells listeners when
 * it is there.
 */
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/data/ordered_map.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

struct StatusAnswer;

// Entries without a number count on from the one before, so VendorID is 101 and InstallID 105; an
// entry put in between would shift those behind it.
ENGINE_ENUM(UserIDType, Facebook, GooglePlayGames, QVID, GameCenter, AdvertiserID = 100, VendorID, DeviceID, Username,
            PlayerID, InstallID, INVALID = -1);

/// Every id by which the installation, the device and the player are known.
class UserIDs {
public:
    using NamedIDs = Engine::OrderedMap<std::string, std::string>;

    /// Calls each listener once: as soon as the advertiser id is known, which may be inside `subscribe`.
    struct AdvertiserIDEvent {
        void subscribe(Engine::Action<std::string> listener) const;
        void unsubscribe(const Engine::Action<std::string>& listener) const;
    };

    // These texts name data already saved on devices; under a changed text, the earlier values
    // would no longer be found.
    static constexpr std::string_view SAVE_KEY_INSTALL_ID = "UserIDs::install_id";
    static constexpr std::string_view SAVE_KEY_PLAYER_ID = "UserIDs::player_id";
    static constexpr std::string_view SAVE_KEY_USERNAME = "UserIDs::username";
    static constexpr std::string_view SAVE_KEY_OLD_USER_GUID = "UserIDs::user_guid";
    static constexpr std::string_view SAVE_KEY_QV_ID = "AccountsManager::qv_id";
    static constexpr std::string_view PLAYER_ID_PREFIX = "playerid.";

    static inline Engine::Event<UserIDType> on_user_id_changed_event;
    // The returned handle has no fields, so a temporary is enough to subscribe through.
    static AdvertiserIDEvent OnAdvertiserIDObtained() { return {}; }

    static void initialize();
    static bool IsInitialized() { return s_is_initialized; }

    /// Empty when there is none; and, with an error logged, before `initialize`.
    static std::string get_user_id(UserIDType type);
    /// The device's ids cannot be set.
    static void set_user_id(UserIDType type, std::string new_id);

    /// Also before `initialize`.
    static const std::string& InstallID();
    static std::string VendorID() { return get_user_id(UserIDType::VendorID); }
    static std::string DeviceID() { return get_user_id(UserIDType::DeviceID); }

    // An id that is an empty string still counts as obtained, as IsAdvertiserIDObtained asks only
    // whether there is a value.
    static const std::optional<std::string>& AdvertiserID() { return s_advertiser_id; }
    // Stores the value and raises nothing itself; passing no value makes IsAdvertiserIDObtained
    // false again.
    static void set_advertiser_id(std::optional<std::string> id) { s_advertiser_id = std::move(id); }
    static bool IsAdvertiserIDObtained() { return s_advertiser_id.has_value(); }
    static bool IsAdTrackingEnabled();

    static NamedIDs get_all_available_ids();
    static NamedIDs get_all_available_social_ids();
    static NamedIDs get_all_device_ids();
    static NamedIDs get_available_ids(std::span<const UserIDType> kinds);

private:
    static void load_player_id();
    static void load_username();
    static void set_player_id(const std::string& new_player_id);
    static void set_username(const std::string& new_username);
    static void store(UserIDType type, std::string_view save_key, const std::string& id);

    static void try_launch_advertiser_id_coroutine();
    static Engine::Routine advertiser_id_coroutine();
    static StatusAnswer on_request_status_listener();

    static inline Engine::Event<std::string> on_advertiser_id_obtained;
    static inline std::map<UserIDType, std::string> s_user_id_repository;
    static inline std::string s_install_id;
    static inline std::optional<std::string> s_advertiser_id;
    static inline bool s_advertiser_id_coroutine_running = false;
    static inline bool s_is_initialized = false;
};

}  // namespace Ostrik
