#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

class MetricsAdapterBase;

/// The one entry point for analytics events: holds them until start-up, filters, numbers and stamps them, and hands
/// each to every adapter.
class Metrics : public Singleton<Metrics> {
public:
    static constexpr std::string_view SAVE_KEY_FIRST_RUN_VERSION = "RZ.Leanplum.FirstRunVersion";
    static constexpr std::string_view SAVE_KEY_SEQUENCE_ID_NUMBER = "Ostrik.Metrics.SequenceIDNumber";
    static constexpr std::string_view SYSTEM_IDENTIFIER = "RZ.Metrics";
    static constexpr std::string_view VERBOSE_EVENT_DATA_IDENTIFIER = "RZ.Metrics.verbose_event_data";
    static constexpr std::string_view FILE_LOG_TYPE = "Ostrik.Metrics.FileLog";

    static void initialize(const std::string& advertising_id, bool new_player, bool test_mode,
                           const Engine::ValueMap* options_values = nullptr,
                           std::span<const MetricEventData> blacklisted_metrics = {},
                           std::span<const std::string> offline_blacklisted_parameters = {},
                           std::span<const std::string> filter_tag_ban_list = {});

    /// Features pass both flags false; the third has no effect here.
    static void track_event(MetricEventData& event_data, bool was_queued = false,
                            bool force_ignore_blacklisted_parameters = false);
    static void track_event(MetricEventData&& event_data) { track_event(event_data); }

    static void add_global_event_data(const std::string& key, Engine::Value data);
    static void remove_global_event_data(std::string_view key);
    static void set_user_id(const std::string& user_id);

    /// Runs a handler at once when initialized already, else once initialization finishes.
    struct InitializedEvent {
        void subscribe(Engine::Action<> handler) const { subscribe_on_initialized(std::move(handler)); }
        void unsubscribe(const Engine::Action<>& handler) const { unsubscribe_on_initialized(handler); }
    };
    static InitializedEvent OnInitializedEvent() { return {}; }
    static void subscribe_on_initialized(Engine::Action<> handler);
    static void unsubscribe_on_initialized(const Engine::Action<>& handler);

    static const std::vector<Engine::Ref<MetricsAdapterBase>>& MetricsAdapters();
    /// Takes the next number.
    static int SequenceID();
    static const std::vector<std::string>& OfflineParameterBlacklist() { return s_offline_parameters_blacklist; }

    bool Initialized() const { return m_initialized; }
    /// Null until `initialize`.
    const Engine::ValueMap* GlobalEventData() const { return m_global_event_data_view; }
    const std::string& GlobalEventDataJsonString();
    void disable_metric_event(std::span<const MetricEventData> event_type);
    void disable_parameter_when_offline(std::span<const std::string> parameters);

    /// The indented text form of a value, as the QA event log shows it.
    static std::string object_to_formatted_json_string(const Engine::Value& value, std::string_view indent = {});
    static std::string ilist_to_string(const Engine::ValueList& list, std::string_view indent);
    static std::string idictionary_to_string(const Engine::ValueMap& map, std::string_view indent);

private:
    void on_adapter_init_finished_listener(std::string adapter_name);
    void finish_initialization();
    void send_base_options_event();

    std::vector<Engine::Action<>> m_on_initialized_action;
    Engine::ValueMap m_global_event_data;
    std::string m_global_event_data_json_string;
    const Engine::ValueMap* m_global_event_data_view = nullptr;
    bool m_initialized = false;
    bool m_initializing = false;

    static inline bool m_is_global_event_data_dirty = false;
    static inline std::optional<std::vector<Engine::Ref<MetricsAdapterBase>>> s_metrics_adapters;
    static inline std::unordered_set<MetricEventData> s_disabled_metrics;
    static inline std::optional<int> s_cached_sequence_id;
    static inline std::string s_cached_client_version;
    static inline std::optional<Engine::ValueMap> s_initial_options_values;
    static inline std::vector<std::string> s_offline_parameters_blacklist;
    static inline std::vector<std::string> s_filter_tag_ban_list;
    static inline std::vector<MetricEventData> s_uninitialized_events;
};

}  // namespace Ostrik
