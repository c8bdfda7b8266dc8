#include "framework/analytics/metrics.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/data/json.h"
#include "engine/core/text/culture.h"
#include "engine/device/preferences.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/diagnostics/qa/qa_toolkit.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/services/app/app_info.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

using Engine::Preferences;
using Engine::Value;
using Engine::ValueMap;

void add_once(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void Metrics::initialize(const std::string& advertising_id, bool new_player, bool test_mode,
                         const ValueMap* options_values, std::span<const MetricEventData> blacklisted_metrics,
                         std::span<const std::string> offline_blacklisted_parameters,
                         std::span<const std::string> filter_tag_ban_list) {
    auto& hub = Instance();
    if (hub.m_initialized || hub.m_initializing) return;
    hub.m_initializing = true;
    s_cached_client_version = AppInfo::VersionString() + "." + AppInfo::RevisionString();
    if (options_values) s_initial_options_values = *options_values;
    DebugManager::set_per_system_logging_level(VERBOSE_EVENT_DATA_IDENTIFIER, LogLevel::LogNone);
    hub.disable_metric_event(blacklisted_metrics);
    hub.disable_parameter_when_offline(offline_blacklisted_parameters);
    for (const auto& tag : filter_tag_ban_list) add_once(s_filter_tag_ban_list, tag);
    hub.m_global_event_data_view = &hub.m_global_event_data;
    m_is_global_event_data_dirty = true;
    hub.GlobalEventDataJsonString();

    const auto& adapters = MetricsAdapters();
    if (adapters.empty()) return hub.finish_initialization();
    for (const auto& adapter : adapters) {
        if (!adapter) continue;
        adapter->subscribe_on_init_finished({&hub, &Metrics::on_adapter_init_finished_listener});
        adapter->init(advertising_id, new_player, test_mode);
    }
}

void Metrics::on_adapter_init_finished_listener(std::string) {
    if (m_initialized) return;
    const auto& adapters = MetricsAdapters();
    const bool all_done = std::all_of(adapters.begin(), adapters.end(),
                                      [](const auto& adapter) { return !adapter || adapter->IsInitialized(); });
    if (all_done) finish_initialization();
}

void Metrics::finish_initialization() {
    if (m_initialized) return;
    m_initialized = true;
    const auto handlers = std::move(m_on_initialized_action);
    m_on_initialized_action.clear();
    for (const auto& handler : handlers) {
        if (handler) handler();
    }
    send_base_options_event();
    auto held = std::move(s_uninitialized_events);
    s_uninitialized_events.clear();
    for (auto& event : held) track_event(event, true);
}

void Metrics::send_base_options_event() {
    if (!Preferences::has_key(SAVE_KEY_FIRST_RUN_VERSION)) {
        Preferences::set_float(SAVE_KEY_FIRST_RUN_VERSION, AppInfo::Version());
        Preferences::flush();
    }
    ValueMap parameters;
    parameters[std::string(MetricsKeys::PARAM_OPTION)] = "PlayerMetrics";
    parameters[std::string(MetricsKeys::PARAM_ACTION)] = "Set";
    parameters[std::string(MetricsKeys::PARAM_OPTION_TYPE)] = "Client";
    parameters[std::string(MetricsKeys::PARAM_FIRST_RUN_VERSION)] =
        Value(Preferences::get_float(SAVE_KEY_FIRST_RUN_VERSION)).to_string();
    parameters[std::string(MetricsKeys::PARAM_INSTALL_ID)] = UserIDs::InstallID();
    if (s_initial_options_values) {
        for (const auto& [key, value] : *s_initial_options_values) {
            if (parameters.contains(key)) parameters[key] = value;
        }
    }
    MetricEventData event(std::string(MetricsKeys::EVENT_OPTIONS), parameters);
    track_event(event);
}

void Metrics::track_event(MetricEventData& event_data, bool was_queued, bool) {
    auto& hub = Instance();
    if (!hub.m_initialized) {
        s_uninitialized_events.push_back(event_data);
        return;
    }
    if (s_disabled_metrics.contains(event_data)) return;
    if (event_data.FilterTags() && !s_filter_tag_ban_list.empty()) {
        for (const auto& tag : s_filter_tag_ban_list) {
            if (event_data.FilterTags()->contains(tag)) return;
        }
    }
    auto& data = event_data.EventData();
    data[std::string(MetricsKeys::PARAM_TIME_IN_APP)] = SessionManager::TotalSecondsInGame();
    data[std::string(MetricsKeys::PARAM_SEQUENCE_ID)] = SequenceID();
    data[std::string(MetricsKeys::PARAM_CLIENT_VERSION)] = s_cached_client_version;
    if (QAToolkit::Instance().IsAvailable()) FileLogger::log(event_data.ToString(), FILE_LOG_TYPE);
    for (const auto& adapter : MetricsAdapters()) {
        if (adapter && (!was_queued || adapter->AcceptsQueuedEvents())) adapter->track_event(event_data);
    }
}

int Metrics::SequenceID() {
    if (!s_cached_sequence_id) s_cached_sequence_id = Preferences::get_int(SAVE_KEY_SEQUENCE_ID_NUMBER, 0);
    *s_cached_sequence_id += 1;
    Preferences::set_int(SAVE_KEY_SEQUENCE_ID_NUMBER, *s_cached_sequence_id);
    return *s_cached_sequence_id;
}

void Metrics::add_global_event_data(const std::string& key, Value data) {
    if (MetricsKeys::RESERVED_KEYS().contains(key)) {
        DebugManager::log_error(
            SYSTEM_IDENTIFIER,
            fmt::format("Metrics: add_global_event_data: '{0}' is a reserved key, and cannot be a global key name",
                        key));
        return;
    }
    Instance().m_global_event_data[key] = std::move(data);
    m_is_global_event_data_dirty = true;
}

void Metrics::remove_global_event_data(std::string_view key) {
    auto& map = Instance().m_global_event_data;
    const auto found = map.find(key);
    if (found == map.end()) return;
    map.erase(found);
    m_is_global_event_data_dirty = true;
}

const std::string& Metrics::GlobalEventDataJsonString() {
    if (m_is_global_event_data_dirty) {
        m_is_global_event_data_dirty = false;
        m_global_event_data_json_string =
            m_global_event_data.empty() ? std::string() : Engine::Json::write(Value(m_global_event_data));
    }
    return m_global_event_data_json_string;
}

void Metrics::set_user_id(const std::string& user_id) {
    for (const auto& adapter : MetricsAdapters()) {
        if (adapter) adapter->set_user_id(user_id);
    }
}

void Metrics::subscribe_on_initialized(Engine::Action<> handler) {
    if (!handler) return;
    auto& hub = Instance();
    if (hub.m_initialized) return handler();
    hub.m_on_initialized_action.push_back(std::move(handler));
}

void Metrics::unsubscribe_on_initialized(const Engine::Action<>& handler) {
    auto& handlers = Instance().m_on_initialized_action;
    const auto found = std::find_if(handlers.rbegin(), handlers.rend(),
                                    [&](const Engine::Action<>& each) { return each.ID() == handler.ID(); });
    if (found != handlers.rend()) handlers.erase(std::next(found).base());
}

const std::vector<Engine::Ref<MetricsAdapterBase>>& Metrics::MetricsAdapters() {
    if (!s_metrics_adapters) s_metrics_adapters = MetricsAdapterConfig::MetricsAdapters();
    return *s_metrics_adapters;
}

void Metrics::disable_metric_event(std::span<const MetricEventData> event_type) {
    for (const auto& event : event_type) s_disabled_metrics.insert(event);
}

void Metrics::disable_parameter_when_offline(std::span<const std::string> parameters) {
    for (const auto& parameter : parameters) add_once(s_offline_parameters_blacklist, parameter);
}

std::string Metrics::object_to_formatted_json_string(const Value& value, std::string_view indent) {
    switch (value.Kind()) {
        case Value::Type::List: return fmt::format("[\n{0}\n{1}]", ilist_to_string(value.Items(), indent), indent);
        case Value::Type::Map:
            return fmt::format("{{\n{0}\n{1}}}", idictionary_to_string(value.Members(), indent), indent);
        case Value::Type::Text: return "\"" + *value.as_text() + "\"";
        case Value::Type::Bool: return *value.as_bool() ? "true" : "false";
        case Value::Type::Null: return "null";
        // The QA log is read on the device, so numbers follow its culture.
        default: return value.to_string({}, Engine::Culture::Current());
    }
}

std::string Metrics::ilist_to_string(const Engine::ValueList& list, std::string_view indent) {
    const std::string inner = std::string(indent) + "  ";
    std::string text;
    for (const auto& item : list) text += inner + object_to_formatted_json_string(item, inner) + ",\n";
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

std::string Metrics::idictionary_to_string(const ValueMap& map, std::string_view indent) {
    const std::string inner = std::string(indent) + "  ";
    std::string text;
    for (const auto& [key, value] : map) {
        text += inner + "\"" + key + "\": " + object_to_formatted_json_string(value, inner) + ",\n";
    }
    if (text.size() >= 2) text.resize(text.size() - 2);
    return text;
}

}  // namespace Ostrik
