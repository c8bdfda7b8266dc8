#pragma once

#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

enum class UserIDType;
class AppsFlyerBridgePlugin;

/// AppsFlyer's published in-app event and parameter names that the game uses.
struct AppsFlyerEventKeys {
    static constexpr std::string_view LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr std::string_view LEVEL = "af_level";
    static constexpr std::string_view QUANTITY = "af_quantity";
    static constexpr std::string_view AD_REVENUE_PLACEMENT_ID = "af_adrev_placement_id";
    static constexpr std::string_view AD_REVENUE_NETWORK_NAME = "af_adrev_network_name";
};

/// The studio's Java bridge of the attribution SDK, reached through its plug-in.
class AppsFlyerAndroid {
public:
    static void initialize(const std::string& developer_key, const std::string& customer_id);
    static void set_customer_id(const std::string& customer_id);
    static void track_event(const std::string& event_name, const std::string& parameters_json);

private:
    static AppsFlyerBridgePlugin& plugin();

    static inline AppsFlyerBridgePlugin* s_plugin_class = nullptr;
};

/// Stands in for the bridge inside the engine's editor: it does nothing.
class AppsFlyerEditor {
public:
    static void initialize(const std::string&, const std::string&) {}
    static void set_customer_id(const std::string&) {}
    static void track_event(const std::string&, const std::string&) {}
};

/// The attribution service: started with the player id as customer id, a heartbeat at most every four hours, and
/// in-app events with their parameters as JSON.
class AppsFlyer {
public:
    static constexpr int HEARBEAT_EVENT_SECONDS = 14400;
    static constexpr std::string_view LAST_HEARBEAT_SAVE_KEY = "AppsFlyer::LastHeartbeat";
    static constexpr std::string_view HEARTBEAT_EVENT_NAME = "Ostrik.AppsFlyer.Heartbeat";

    /// The delay is accepted and not passed on.
    static void initialize(int ad_tracking_init_delay = 0);
    static void set_user_id(const std::string& user_id);
    static void track_event(const std::string& event_name, const Engine::ValueMap* parameters = nullptr);
    static void track_event(const std::string& event_name, const Engine::ValueMap& parameters) {
        track_event(event_name, &parameters);
    }
    static void track_event(const std::string& event_name, int value);
    static void track_player_level(int level);

    static bool IsInitialized() { return s_initialized; }
    static Engine::DateTime LastHeartbeatTime() { return s_last_heartbeat_time; }

private:
    static void start_automatic_heartbeat();
    static void send_heartbeat();
    static void on_resume_listener(bool started_new_session);
    static void on_user_id_changed_listener(UserIDType type);

    static inline Engine::DateTime s_last_heartbeat_time = Engine::DateTime::MIN;
    static inline bool s_initialized = false;
};

}  // namespace Ostrik
