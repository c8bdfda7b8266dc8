#include "framework/analytics/qv_metrics_adapter.h"

#include <fmt/format.h>

#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/text/number_text.h"
#include "engine/core/time/clock.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/qv_metrics_session_handler.h"
#include "framework/foundation/logging/circular_files_buffer.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {
namespace {

using Engine::Preferences;

void log_error(std::string_view text) {
    DebugManager::log_error("RZ.Metrics", text);
}

int sequence_number_of(std::string_view path) {
    std::string name(path);
    if (name.ends_with(CircularFilesBuffer::FINALIZED_FILE_EXTENSION))
        name.resize(name.size() - CircularFilesBuffer::FINALIZED_FILE_EXTENSION.size());
    return Engine::parse_int(name.substr(name.rfind('_') + 1)).value_or(-1);
}

}  // namespace

/// Holds the class-wide listeners, which need an object to be removed by.
struct QVMetricsAdapter::Listener : Engine::Tracked {
    void on_pause(bool is_paused) { on_session_pause_listener(is_paused); }
    void on_quit() { on_session_quit_listener(); }
    void on_overflow(std::string path) { on_pre_buffer_overflow_delete_listener(std::move(path)); }
    void on_sent(MetricsCallResult result) { on_packet_send_call_finished_listener(std::move(result)); }
};

QVMetricsAdapter::Listener& QVMetricsAdapter::listener() {
    static Listener s_listener;
    return s_listener;
}

void QVMetricsAdapter::describe(Engine::TypeInfo<QVMetricsAdapter>& type) {
    type.base<MetricsAdapterBase>();
}

void QVMetricsAdapter::subscribe_on_init_finished(InitFinishedListener listener) {
    OnInitFinishedEvent.subscribe(std::move(listener));
}

void QVMetricsAdapter::unsubscribe_on_init_finished(const InitFinishedListener& listener) {
    OnInitFinishedEvent.unsubscribe(listener);
}

void QVMetricsAdapter::load_configuration() {
    s_configuration_loaded = true;
    s_system_active = Preferences::get_int(SAVE_KEY_CONFIG_SYSTEM_ACTIVE, s_system_active ? 1 : 0) == 1;
    s_max_file_bytes = Preferences::get_int(SAVE_KEY_CONFIG_MAX_FILE_SIZE, s_max_file_bytes);
    s_max_file_count = Preferences::get_int(SAVE_KEY_CONFIG_MAX_FILE_COUNT, s_max_file_count);
    s_timed_cache_flush_seconds =
        Preferences::get_int(SAVE_KEY_CONFIG_TIMED_CACHE_FLUSH_SECONDS, s_timed_cache_flush_seconds);
    s_cache_event_buffer_poll_yield = Engine::Wait::seconds(static_cast<float>(s_timed_cache_flush_seconds));
}

void QVMetricsAdapter::init(const std::string&, bool, bool) {
    s_user_id = UserIDs::get_user_id(UserIDType::PlayerID);
    auto& events = listener();
    SessionManager::OnApplicationPauseEvent().subscribe(&events, &Listener::on_pause);
    SessionManager::OnApplicationQuitEvent().subscribe(&events, &Listener::on_quit);
    if (!s_configuration_loaded) load_configuration();
    create_cache_buffer();
    restart_memory_flush_coroutine();
    CoroutineManager::Instance().start_coroutine(&s_coroutine_object, PACKET_SEND_COROUTINE_NAME,
                                                 packet_send_poll_coroutine());
    auto& session = QVMetricsSessionHandler::Instance();
    session.initialize(s_user_id);
    if (s_system_active) session.start();
    s_initialized = true;
    OnInitFinishedEvent.raise(std::string(ADAPTER_NAME));
}

void QVMetricsAdapter::create_cache_buffer() {
    const std::string folder = (Engine::Folders::Data() / CACHE_DIRECTORY_NAME).string();
    s_cache_buffer =
        std::make_unique<CircularFilesBuffer>(folder, std::string(CACHE_FILE_NAME), s_max_file_count, s_max_file_bytes,
                                              CACHE_FILE_HEADER, CACHE_FILE_DATA_SEPARATOR, CACHE_FILE_FOOTER);
    s_cache_buffer->on_pre_buffer_overflow_delete_event.subscribe(&listener(), &Listener::on_overflow);
}

void QVMetricsAdapter::restart_memory_flush_coroutine() {
    auto& routines = CoroutineManager::Instance();
    routines.stop_coroutine(&s_coroutine_object, MEMORY_FLUSH_COROUTINE_NAME);
    routines.start_coroutine(&s_coroutine_object, MEMORY_FLUSH_COROUTINE_NAME, memory_flush_poll_coroutine());
}

void QVMetricsAdapter::track_event(MetricEventData& event_data) {
    Engine::ValueMap record;
    record[std::string(JSON_DATA_KEY_TIMESTAMP)] = Engine::Clock::UtcNow().to_string(TIMESTAMP_FORMAT);
    record[std::string(JSON_DATA_KEY_SESSION_NUMBER)] = SessionManager::get_num_sessions_played();
    record[std::string(JSON_DATA_KEY_EVENT_NAME)] = event_data.EventName();
    record[std::string(JSON_DATA_KEY_EVENT_PARAMETERS)] = event_data.EventData();
    const std::string json = Engine::Json::write(Engine::Value(std::move(record)));
    if (std::ssize(json) + std::ssize(s_current_events_json_buffer) > s_max_file_bytes) flush_event_buffer_to_disk();
    if (!s_current_events_json_buffer.empty()) s_current_events_json_buffer += CACHE_FILE_DATA_SEPARATOR;
    s_current_events_json_buffer += json;
}

void QVMetricsAdapter::set_user_id(const std::string& user_id) {
    s_user_id = user_id;
    QVMetricsSessionHandler::Instance().set_user_id(user_id);
}

void QVMetricsAdapter::flush_event_buffer_to_disk() {
    if (s_cache_buffer && !s_current_events_json_buffer.empty())
        s_cache_buffer->write_data(s_current_events_json_buffer);
    s_current_events_json_buffer.clear();
}

Engine::Routine QVMetricsAdapter::memory_flush_poll_coroutine() {
    while (true) {
        co_await s_cache_event_buffer_poll_yield;
        flush_event_buffer_to_disk();
    }
}

Engine::Routine QVMetricsAdapter::packet_send_poll_coroutine() {
    const Engine::Wait poll = Engine::Wait::seconds(5);
    while (true) {
        send_packet_to_server();
        co_await poll;
    }
}

void QVMetricsAdapter::send_packet_to_server() {
    const auto& session = QVMetricsSessionHandler::Instance();
    if (!s_system_active || s_is_sending_to_server || !NetworkStateManager::isConnected()) return;
    if (session.IsBusy() || session.AuthToken().empty() || !session.HasActiveSession()) return;
    if (!s_cache_buffer || !s_cache_buffer->HasFiles()) return;

    // Records flushed while the request is out must go to a file of their own, or they would leave with this one.
    if (s_cache_buffer->OldestSequenceNumber() == s_cache_buffer->CurrentSequenceNumber())
        s_cache_buffer->finalize_current_file();
    const auto events = s_cache_buffer->get_file_data_as_bytes();
    if (!events) return;

    s_is_sending_to_server = true;
    s_current_send_sequence_number = s_cache_buffer->OldestSequenceNumber();
    std::string body = "{\"userID\":" + Engine::Json::quote(s_user_id) +
                       ",\"sessionID\":" + Engine::Json::quote(session.CurrentSessionID()) + ",\"events\":";
    body += Engine::as_text(*events);
    body += "}";
    Engine::WebHeaders headers = {
        {std::string(HEADER_KEY_ACCEPT), std::string(HEADER_VALUE_JSON)},
        {std::string(HEADER_KEY_CONTENT_TYPE), std::string(HEADER_VALUE_JSON)},
        {std::string(HEADER_KEY_AUTHORIZATION), std::string(HEADER_VALUE_AUTHORIZATION_PREFIX) + session.AuthToken()}};
    const std::string url = MetricsHttp::resolve(std::string(ENVIRONMENT_EVENT_SEND_IDENTIFIER)) +
                            std::string(ENVIRONMENT_EVENT_SEND_BULK_EVENTS_POSTFIX);
    MetricsHttp::post(url, std::move(body), std::move(headers), {&listener(), &Listener::on_sent});
}

void QVMetricsAdapter::on_packet_send_call_finished_listener(MetricsCallResult result) {
    s_is_sending_to_server = false;
    if (!result.HasRelay)
        return log_error("QVMetricsAdapter: on_packet_send_call_finished_listener: Null relay returned");
    const bool same_file = s_cache_buffer && s_cache_buffer->HasFiles() &&
                           s_cache_buffer->OldestSequenceNumber() == s_current_send_sequence_number;
    if (result.ErrorCode != 0) {
        log_error(fmt::format("QVMetricsAdapter: on_packet_send_call_finished_listener: Relay returned error {} {}",
                              result.ErrorMessage, result.ErrorCode));
        if (result.ErrorCode == 401) {
            QVMetricsSessionHandler::Instance().refresh_session();
        } else if (result.ErrorCode == ERROR_CODE_UNPROCESSABLE) {
            if (++s_unprocessable_send_count >= MAX_SEND_RETRIES && same_file) {
                log_error(
                    "QVMetricsAdapter: on_packet_send_call_finished_listener: Clearing cached packet after too many "
                    "failed attempts returning ("
                    "422"
                    ")UnprocessableEntity");
                s_cache_buffer->remove_oldest_file();
                s_unprocessable_send_count = 0;
            }
        }
        return;
    }
    s_unprocessable_send_count = 0;
    if (same_file) s_cache_buffer->remove_oldest_file();
}

void QVMetricsAdapter::on_pre_buffer_overflow_delete_listener(std::string path) {
    if (sequence_number_of(path) == s_current_send_sequence_number) s_unprocessable_send_count = 0;
}

void QVMetricsAdapter::on_session_pause_listener(bool) {
    flush_event_buffer_to_disk();
}

void QVMetricsAdapter::on_session_quit_listener() {
    flush_event_buffer_to_disk();
}

void QVMetricsAdapter::set_configuration(std::optional<bool> system_active,
                                         std::optional<int> max_cache_file_size_bytes,
                                         std::optional<int> max_cache_file_count,
                                         std::optional<int> timed_cache_flush_seconds) {
    if (!s_configuration_loaded) load_configuration();
    if (system_active) {
        s_system_active = *system_active;
        Preferences::set_int(SAVE_KEY_CONFIG_SYSTEM_ACTIVE, *system_active ? 1 : 0);
    }
    if (max_cache_file_size_bytes) {
        s_max_file_bytes = *max_cache_file_size_bytes;
        Preferences::set_int(SAVE_KEY_CONFIG_MAX_FILE_SIZE, s_max_file_bytes);
    }
    if (max_cache_file_count) {
        s_max_file_count = *max_cache_file_count;
        Preferences::set_int(SAVE_KEY_CONFIG_MAX_FILE_COUNT, s_max_file_count);
    }
    if (timed_cache_flush_seconds) {
        s_timed_cache_flush_seconds = *timed_cache_flush_seconds;
        Preferences::set_int(SAVE_KEY_CONFIG_TIMED_CACHE_FLUSH_SECONDS, s_timed_cache_flush_seconds);
        s_cache_event_buffer_poll_yield = Engine::Wait::seconds(static_cast<float>(s_timed_cache_flush_seconds));
    }
    if (!s_initialized) return;
    if (max_cache_file_size_bytes || max_cache_file_count) create_cache_buffer();
    restart_memory_flush_coroutine();
    auto& session = QVMetricsSessionHandler::Instance();
    if (s_system_active) {
        session.start();
    } else {
        session.stop();
    }
}

}  // namespace Ostrik
