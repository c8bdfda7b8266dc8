/*
 * Sends attribution events through a Java bridge, or to a do-nothing substitute inside the editor.
 * Calls on AppsFlyer pass through the small Bridge struct, which picks the target, and on a device
 * end in the plug-in. Start-up hands over the developer key and player id, then follows id changes
 * and keeps the heartbeat going. The time of the last heartbeat lives both in memory and in the
 * preferences, so the interval also holds across restarts of the app.
 */
#include "framework/analytics/apps_flyer.h"

#include <fmt/format.h>

#include "engine/core/data/json.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/analytics/analytics_plugins.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

/// The bridge's three calls, or the editor's stand-in for them.
struct Bridge {
    void initialize(const std::string& key, const std::string& id) const {
        Engine::Device::IsEditor() ? AppsFlyerEditor::initialize(key, id) : AppsFlyerAndroid::initialize(key, id);
    }
    void set_customer_id(const std::string& id) const {
        Engine::Device::IsEditor() ? AppsFlyerEditor::set_customer_id(id) : AppsFlyerAndroid::set_customer_id(id);
    }
    void track_event(const std::string& name, const std::string& json) const {
        Engine::Device::IsEditor() ? AppsFlyerEditor::track_event(name, json)
                                   : AppsFlyerAndroid::track_event(name, json);
    }
};

Bridge bridge() {
    return {};
}

}  // namespace

AppsFlyerBridgePlugin& AppsFlyerAndroid::plugin() {
    // Looked up on the first call and kept from then on, so the plug-in instance must outlive
    // later calls.
    if (!s_plugin_class) s_plugin_class = &AppsFlyerBridgePlugin::instance();
    return *s_plugin_class;
}

void AppsFlyerAndroid::initialize(const std::string& developer_key, const std::string& customer_id) {
    plugin().initialize(developer_key, customer_id);
}

void AppsFlyerAndroid::set_customer_id(const std::string& customer_id) {
    plugin().set_customer_id(customer_id);
}

void AppsFlyerAndroid::track_event(const std::string& event_name, const std::string& parameters_json) {
    plugin().track_event(event_name, parameters_json);
}

void AppsFlyer::initialize(int) {
    if (s_initialized) return;
    // Set before the work below, because the heartbeat may send an event at once and track_event
    // logs an error while this is false.
    s_initialized = true;
    bridge().initialize(AppIDs::AppsFlyerDevelopmentKey().value_or(""), UserIDs::get_user_id(UserIDType::PlayerID));
    // Subscribed after the bridge has its first customer id, so a change can only replace an id
    // already given.
    UserIDs::on_user_id_changed_event.subscribe(&on_user_id_changed_listener);
    start_automatic_heartbeat();
}

void AppsFlyer::on_user_id_changed_listener(UserIDType type) {
    // Changes to other kinds of id are ignored; the customer id is the player id.
    if (type == UserIDType::PlayerID) bridge().set_customer_id(UserIDs::get_user_id(UserIDType::PlayerID));
}

void AppsFlyer::set_user_id(const std::string& user_id) {
    bridge().set_customer_id(user_id);
}

void AppsFlyer::start_automatic_heartbeat() {
    const std::string stored = Engine::Preferences::get_string(LAST_HEARBEAT_SAVE_KEY);
    // Nothing stored means no heartbeat was ever saved on this installation, so one goes out
    // immediately.
    if (stored.empty()) {
        send_heartbeat();
    } else {
        std::optional<Engine::DateTime> date;
        try {
            // stoll throws on text that is no number or does not fit; the catch turns this into no
            // date, and so into DateTime::MIN below.
            date = Engine::DateTime::from_binary(std::stoll(stored));
        } catch (const std::exception&) {
            date.reset();
        }
        s_last_heartbeat_time = date.value_or(Engine::DateTime::MIN);
        // With MIN as the last time, the gap far exceeds the limit and a heartbeat is sent.
        // Otherwise, after one at 08:00, a start at 11:59 measures 14340 seconds and sends
        // nothing, while one at 12:00 reaches 14400 and sends.
        if ((QVDateTime::Now() - s_last_heartbeat_time).TotalSeconds() >= HEARBEAT_EVENT_SECONDS) send_heartbeat();
    }
    // Comes last, when s_last_heartbeat_time already holds a value that the listener can compare
    // with.
    SessionManager::OnApplicationResumeEvent().subscribe(&on_resume_listener);
}

void AppsFlyer::on_resume_listener(bool) {
    // There is no timer: while the app runs, the interval is checked only on a resume, so
    // heartbeats can be much further apart than four hours.
    if ((QVDateTime::Now() - s_last_heartbeat_time).TotalSeconds() >= HEARBEAT_EVENT_SECONDS) send_heartbeat();
}

void AppsFlyer::send_heartbeat() {
    track_event(std::string(HEARTBEAT_EVENT_NAME));
    s_last_heartbeat_time = QVDateTime::Now();
    // Saved in the binary form that start_automatic_heartbeat reads back with from_binary; both
    // sides must change together.
    Engine::Preferences::set_string(LAST_HEARBEAT_SAVE_KEY, std::to_string(s_last_heartbeat_time.to_binary()));
}

void AppsFlyer::track_event(const std::string& event_name, const Engine::ValueMap* parameters) {
    if (!s_initialized) {
        // This only logs; the event is still handed to the bridge.
        DebugManager::log_error(fmt::format(
            "AppsFlyer: track_event: track event called for \"{}\" before initializing the system.", event_name));
    }
    // Null parameters become an empty string, not an empty JSON object.
    const std::string json = parameters ? Engine::Json::write(Engine::Value(*parameters)) : std::string();
    bridge().track_event(event_name, json);
}

void AppsFlyer::track_event(const std::string& event_name, int value) {
    if (!s_initialized) {
        DebugManager::log_error(fmt::format(
            "AppsFlyer: track_event: track event called for \"{}\" before initializing the system.", event_name));
    }
    // The map goes to the reference overload, which forwards its address; the temporary lives
    // until the call returns.
    track_event(event_name, Engine::ValueMap{{std::string(AppsFlyerEventKeys::QUANTITY), value}});
}

void AppsFlyer::track_player_level(int level) {
    if (!s_initialized)
        DebugManager::log_error("AppsFlyer: track_player_level: track event called before initializing the system.");
    // Level 12 is sent as af_level_achieved with a JSON object whose af_level is 12.
    bridge().track_event(
        std::string(AppsFlyerEventKeys::LEVEL_ACHIEVED),
        Engine::Json::write(Engine::Value(Engine::ValueMap{{std::string(AppsFlyerEventKeys::LEVEL), level}})));
}

}  // namespace Ostrik
