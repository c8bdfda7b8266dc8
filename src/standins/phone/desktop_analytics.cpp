/*
 * Turns analytics, app-health and attribution calls into lines of JSON in three files under the
 * data folder's "standins" folder. The SDK methods build a map of their arguments, and the small
 * helpers add the call's name and pass it to one shared writer, which stamps the time and appends.
 * Nothing is held back for later: a call that cannot be written is lost, and the caller is not
 * told. The analytics class alone has state, a started flag and a user id, and also raises session
 * events through the main-thread dispatcher.
 */
#include "standins/phone/desktop_analytics.h"

#include "engine/core/console.h"
#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/network/network_state_manager.h"

namespace Standins {
namespace {

using Engine::Value;
using Engine::ValueMap;

/// One line per call, kept while a data folder is open.
void record(std::string_view file, ValueMap entry) {
    // With no data folder open the entry is dropped silently, so callers need not check first.
    if (!Engine::Folders::IsOpen()) return;
    const auto folder = Engine::Folders::Data() / "standins";
    if (!Engine::Files::create_folder(folder.string())) return;
    ValueMap line{{"time", Engine::Clock::UtcNow().to_string("O")}};
    // Entries are copied over the stamp, so an entry with a key "time" of its own would replace
    // it.
    for (auto& [key, value] : entry) line[key] = std::move(value);
    const auto status =
        Engine::Files::append((folder / file).string(), Engine::Json::write(Value(std::move(line))) + "\n");
    // A failed append ends in a warning only, so a full disk cannot disturb the game code that
    // made the call.
    if (!status) Engine::Console::warning("The stand-in analytics could not record: " + status.error);
}

// Absent properties become an empty value, since dereferencing them would not be valid.
Value properties_of(const Ostrik::EmbraceSdk::Properties& properties) {
    if (!properties) return {};
    return Value::map_of(*properties);
}

void app_health(std::string call, ValueMap entry = {}) {
    // Set after the entry is filled, so the call's name wins over a "call" key already in it.
    entry["call"] = std::move(call);
    record("app_health.jsonl", std::move(entry));
}

void attribution(std::string call, ValueMap entry) {
    entry["call"] = std::move(call);
    record("attribution.jsonl", std::move(entry));
}

}  // namespace

void DesktopDeltaDNA::start_sdk(const Ostrik::DeltaDNASdkConfiguration& configuration, const std::string& user_id) {
    m_has_started = true;
    m_user_id = user_id;
    // Two-way choice: every environment other than Live is written as "development".
    const bool live = configuration.environment == Ostrik::DeltaDNASdkConfiguration::Environment::Live;
    record("analytics.jsonl", {{"call", "start"}, {"environment", live ? "live" : "development"}, {"userID", user_id}});
    // Installed plug-ins live as long as the process.
    Ostrik::MainThreadDispatcher::call_on_main([this] {
        // The connection is read when the queued call runs, not when start_sdk was called. Waiting
        // also lets the caller subscribe after start_sdk returns and still get the event. One of
        // the two events is raised, not both.
        if (Ostrik::NetworkStateManager::isConnected()) {
            on_session_configured_event.raise(false);
        } else {
            on_session_configuration_failed_event.raise();
        }
    });
}

void DesktopDeltaDNA::stop_sdk() {
    // The user id stays, so UserID() still answers after a stop.
    m_has_started = false;
    record("analytics.jsonl", {{"call", "stop"}});
}

void DesktopDeltaDNA::clear_persistent_data() {
    // Only the id in memory goes; lines already written stay in the files. Later events carry an
    // empty userID until start_sdk sets one again.
    m_user_id.clear();
}

void DesktopDeltaDNA::record_event(const std::string& name, const ValueMap& parameters) {
    // The event's parameters stay nested under their own key, so a parameter named "userID" or
    // "call" cannot overwrite the line's fields.
    record("analytics.jsonl",
           {{"call", "event"}, {"userID", m_user_id}, {"eventName", name}, {"parameters", parameters}});
}

void DesktopEmbrace::start_sdk() {
    app_health("start");
}

void DesktopEmbrace::set_user_identifier(const std::string& id) {
    app_health("user", {{"userID", id}});
}

void DesktopEmbrace::start_view(const std::string& name) {
    app_health("startView", {{"name", name}});
}

void DesktopEmbrace::end_view(const std::string& name) {
    app_health("endView", {{"name", name}});
}

void DesktopEmbrace::log_breadcrumb(const std::string& message) {
    app_health("breadcrumb", {{"message", message}});
}

void DesktopEmbrace::end_app_startup() {
    app_health("appLoaded");
}

void DesktopEmbrace::start_moment(const std::string& name, const std::string& identifier, bool screenshot,
                                  const Properties& properties) {
    app_health("startMoment", {{"name", name},
                               {"identifier", identifier},
                               {"screenshot", screenshot},
                               {"properties", properties_of(properties)}});
}

void DesktopEmbrace::end_moment(const std::string& name, const std::string& identifier, const Properties& properties) {
    app_health("endMoment", {{"name", name}, {"identifier", identifier}, {"properties", properties_of(properties)}});
}

void DesktopEmbrace::log_message(const std::string& message, Ostrik::EmbraceSeverity severity,
                                 const Properties& properties, bool screenshot) {
    app_health("message", {{"message", message},
                           {"severity", severity},
                           {"screenshot", screenshot},
                           {"properties", properties_of(properties)}});
}

void DesktopEmbrace::log_network_request(const std::string& url, Ostrik::EmbraceNetworkMethod method,
                                         std::int64_t start_ms, std::int64_t end_ms, int bytes_in, int bytes_out,
                                         int code, const std::optional<std::string>& error) {
    app_health("network", {{"url", url},
                           {"method", method},
                           {"startMs", start_ms},
                           {"endMs", end_ms},
                           {"bytesIn", bytes_in},
                           {"bytesOut", bytes_out},
                           {"code", code},
                           {"error", error}});
}

// The first argument, the developer key, is left unnamed and out of the line, so it does not reach
// the file.
void DesktopAppsFlyer::initialize(const std::string&, const std::string& customer_id) {
    attribution("initialize", {{"customerID", customer_id}});
}

void DesktopAppsFlyer::set_customer_id(const std::string& id) {
    attribution("setCustomerID", {{"customerID", id}});
}

void DesktopAppsFlyer::track_event(const std::string& event_name, const std::string& parameters_json) {
    // The parameters arrive as JSON text and are stored as text, not parsed. A reader has to parse
    // twice: {"a":1} appears in the line as "{\"a\":1}".
    attribution("event", {{"eventName", event_name}, {"parameters", parameters_json}});
}

}  // namespace Standins
