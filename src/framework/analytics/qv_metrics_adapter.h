#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/core/event.h"
#include "framework/analytics/metrics_adapter_base.h"
#include "framework/analytics/metrics_http.h"

namespace Ostrik {

class CircularFilesBuffer;

/// Sends every event to the studio's metrics server: records gather in memory, are flushed into a ring of cache
/// files, and the oldest file goes up as one bulk request once the session handler has a token and a session.
class QVMetricsAdapter : public MetricsAdapterBase {
public:
    static constexpr std::string_view ADAPTER_NAME = "QVMetricsAdapter";
    static constexpr std::string_view ENVIRONMENT_EVENT_SEND_IDENTIFIER = "QVMetricsEvents";
    static constexpr std::string_view ENVIRONMENT_EVENT_SEND_BULK_EVENTS_POSTFIX = "bulk";
    static constexpr std::string_view CACHE_DIRECTORY_NAME = "QVMetricsCache";
    static constexpr std::string_view CACHE_FILE_NAME = "Events";
    static constexpr std::string_view CACHE_FILE_HEADER = "[";
    static constexpr std::string_view CACHE_FILE_DATA_SEPARATOR = ",";
    static constexpr std::string_view CACHE_FILE_FOOTER = "]";
    static constexpr std::string_view JSON_DATA_KEY_TIMESTAMP = "timestamp";
    static constexpr std::string_view JSON_DATA_KEY_SESSION_NUMBER = "sessionNumber";
    static constexpr std::string_view JSON_DATA_KEY_EVENT_NAME = "eventName";
    static constexpr std::string_view JSON_DATA_KEY_EVENT_PARAMETERS = "eventParam";
    static constexpr std::string_view TIMESTAMP_FORMAT = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view HEADER_KEY_ACCEPT = "Accept";
    static constexpr std::string_view HEADER_KEY_CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view HEADER_KEY_AUTHORIZATION = "Authorization";
    static constexpr std::string_view HEADER_VALUE_JSON = "application/json";
    static constexpr std::string_view HEADER_VALUE_AUTHORIZATION_PREFIX = "Bearer ";
    static constexpr std::string_view PARAM_KEY_BODY = "body";
    static constexpr std::string_view PARAM_KEY_USER_ID = "userID";
    static constexpr std::string_view PARAM_KEY_SESSION_ID = "sessionID";
    static constexpr std::string_view PARAM_KEY_EVENTS = "events";
    static constexpr std::string_view SAVE_KEY_CONFIG_SYSTEM_ACTIVE = "QVMetrics::SystemActive";
    static constexpr std::string_view SAVE_KEY_CONFIG_MAX_FILE_SIZE = "QVMetrics::MaxFileSize";
    static constexpr std::string_view SAVE_KEY_CONFIG_MAX_FILE_COUNT = "QVMetrics::MaxFileCount";
    static constexpr std::string_view SAVE_KEY_CONFIG_TIMED_CACHE_FLUSH_SECONDS = "QVMetrics::TimedCacheFlushSeconds";
    static constexpr int ERROR_CODE_UNPROCESSABLE = 422;
    static constexpr int MAX_SEND_RETRIES = 5;
    static constexpr std::string_view MEMORY_FLUSH_COROUTINE_NAME = "QVMetricsAdapter.memory_flush_poll_coroutine";
    static constexpr std::string_view PACKET_SEND_COROUTINE_NAME = "QVMetricsAdapter.packet_send_poll_coroutine";

    static void describe(Engine::TypeInfo<QVMetricsAdapter>& type);

    Engine::Event<std::string> OnInitFinishedEvent;
    const Engine::Wait SEND_PACKET_QUEUE_POLL_YIELD = Engine::Wait::seconds(5);

    void subscribe_on_init_finished(InitFinishedListener listener) override;
    void unsubscribe_on_init_finished(const InitFinishedListener& listener) override;
    std::string AdapterName() const override { return std::string(ADAPTER_NAME); }
    bool IsInitialized() const override { return s_initialized; }
    void init(const std::string& advertising_id, bool new_player, bool test_mode) override;
    void track_event(MetricEventData& event_data) override;
    bool can_send_event() const override { return s_initialized; }
    void set_user_id(const std::string& user_id) override;

    static void set_configuration(std::optional<bool> system_active, std::optional<int> max_cache_file_size_bytes,
                                  std::optional<int> max_cache_file_count,
                                  std::optional<int> timed_cache_flush_seconds);
    static void load_configuration();
    static void flush_event_buffer_to_disk();

    static bool SystemActive() { return s_system_active; }
    static int MaxFileBytes() { return s_max_file_bytes; }
    static int MaxFileCount() { return s_max_file_count; }
    static int TimedCacheFlushSeconds() { return s_timed_cache_flush_seconds; }
    static bool IsSendingToServer() { return s_is_sending_to_server; }
    static const std::string& CurrentEventsJsonBuffer() { return s_current_events_json_buffer; }
    /// Null before `init`.
    static CircularFilesBuffer* CacheBuffer() { return s_cache_buffer.get(); }

private:
    struct Listener;

    static void create_cache_buffer();
    static void restart_memory_flush_coroutine();
    static Engine::Routine memory_flush_poll_coroutine();
    static Engine::Routine packet_send_poll_coroutine();
    static void send_packet_to_server();
    static void on_packet_send_call_finished_listener(MetricsCallResult result);
    static void on_pre_buffer_overflow_delete_listener(std::string path);
    static void on_session_pause_listener(bool is_paused);
    static void on_session_quit_listener();
    static Listener& listener();

    static inline bool s_configuration_loaded = false;
    static inline bool s_system_active = true;
    static inline int s_max_file_bytes = 1'048'576;
    static inline int s_max_file_count = 20;
    static inline int s_timed_cache_flush_seconds = 120;
    static inline Engine::Wait s_cache_event_buffer_poll_yield = Engine::Wait::seconds(120);
    static inline bool s_initialized = false;
    static inline std::unique_ptr<CircularFilesBuffer> s_cache_buffer;
    static inline std::string s_current_events_json_buffer;
    static inline char s_coroutine_object = 0;
    static inline std::string s_user_id;
    static inline bool s_is_sending_to_server = false;
    static inline int s_current_send_sequence_number = 0;
    static inline int s_unprocessable_send_count = 0;
};

}  // namespace Ostrik
