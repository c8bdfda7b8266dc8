#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/services/server/qv_server_call.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

class EndpointsRelay;
class QVServerRelay;
struct StatusAnswer;

/// One save that the server holds for the player.
struct CloudSaveInfo {
    std::string SaveType;
    /// Seconds since 1970, always above 0.
    std::int64_t Timestamp = 0;
    std::string SaveId;
    std::string AppVersion;
};

/// The player's saves on the server: their headers, posting one and fetching one. The text is scrambled and
/// checksummed on the way up and checked on the way down. Posts wait while offline or while another is in flight.
class QVCloudSaveManager {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    using HeaderInfo = std::map<std::string, std::vector<std::shared_ptr<const CloudSaveInfo>>, std::less<>>;

    static constexpr std::string_view SYSTEM_IDENTIFIER = "Ostrik.CloudSave";
    static constexpr std::string_view URL_ID = "Ostrik.CloudSave";
    static constexpr std::string_view EMS_IDENTIFIER = "CloudSave";
    static constexpr std::string_view ACTION_GET_HEADER = "get_header";
    static constexpr std::string_view ACTION_POST_SAVE_DATA = "post_data";
    static constexpr std::string_view ACTION_GET_SAVE_DATA = "get_data";
    static constexpr int MAX_HEADER_GET_RETRY_ATTEMPTS = 1;
    static constexpr int MAX_STATE_POST_RETRY_ATTEMPTS = 3;
    static constexpr float RETRY_POST_DELAY = 5;
    /// The setting that holds the key which scrambles the save text. Saves of every version must share it.
    static constexpr std::string_view DATA_OBFUSCATION_KEY_SETTING = "cloud.save_key";
    /// 26 letters and underscores, from the setting.
    static std::string DATA_OBFUSCATION_KEY();

    static inline Engine::Event<> OnHeaderInfoLoadSuccessEvent;
    static inline Engine::Event<ErrorCode> OnHeaderInfoLoadFailedEvent;
    static inline Engine::Event<> OnSaveStatePostSuccessEvent;
    static inline Engine::Event<ErrorCode> OnSaveStatePostFailedEvent;
    static inline Engine::Event<std::shared_ptr<const CloudSaveInfo>, std::string> OnSaveStateLoadSuccessEvent;
    static inline Engine::Event<ErrorCode> OnSaveStateLoadFailedEvent;

    static void initialize();
    static bool IsInitialized() { return m_is_initialized; }

    static void load_header();
    static void post_state(const std::string& save_type, const std::string& save_data);
    /// Without a header, the newest save of that type.
    static void load_save_state(const std::string& save_type, std::shared_ptr<const CloudSaveInfo> info = nullptr);
    static void load_latest_save_state(const std::string& save_type) { load_save_state(save_type, nullptr); }

    /// Newest first.
    static std::vector<std::shared_ptr<const CloudSaveInfo>> get_available_save_states(std::string_view save_type);
    static const HeaderInfo& get_header() { return s_save_state_header_info; }
    /// Replaces the header with that of a reply's "return_data": the usable saves of each type, newest first.
    static void read_header(const Engine::ValueMap& return_data);

    static std::string string_or_empty(const Engine::ValueMap& data, std::string_view key);
    static std::int64_t long_or_zero(const Engine::ValueMap& data, std::string_view key);
    static Engine::ValueMap dictionary_or_empty(const Engine::ValueMap& data, std::string_view key);
    static Engine::ValueList list_or_empty(const Engine::ValueMap& data, std::string_view key);

    static Engine::ValueMap get_base_server_data_dictionary();

    /// Whether a post is sent and not yet settled: answered, or given up after its retries.
    static bool IsPostingData() { return s_is_posting_data; }
    static std::size_t QueuedPostCount() { return s_post_data_queue.size(); }

private:
    using RelayListener = Engine::Action<std::shared_ptr<QVServerRelay>>;

    static void send(std::shared_ptr<EndpointsRelay> relay, const Engine::ValueMap& body, RelayListener listener);
    static bool repair_token(const std::shared_ptr<EndpointsRelay>& relay);
    static bool start_retry(std::string_view name_prefix, std::shared_ptr<EndpointsRelay> relay);
    static Engine::Routine retry_coroutine(std::shared_ptr<EndpointsRelay> relay);

    static void load_header_result(std::shared_ptr<QVServerRelay> relay);
    static void fail_header(ErrorCode code, const std::string& message);

    static void start_post(Engine::ValueMap body);
    static void post_state_result(std::shared_ptr<QVServerRelay> relay);
    static void settle_post();
    static void send_next_post();
    static void on_connected_listener(bool connected);

    static void load_state_result(std::shared_ptr<QVServerRelay> relay, std::shared_ptr<const CloudSaveInfo> requested);
    static void fail_load(ErrorCode code, const std::string& message);

    static void track_debug_metric(std::string_view action, ErrorCode code, const std::string& message);
    static void track_external_request_metric(ErrorCode code, const std::string& message);
    static void track_metric(std::string_view name, const Engine::ValueMap& parameters);
    static StatusAnswer on_request_status_listener();

    static inline HeaderInfo s_save_state_header_info;
    static inline std::deque<Engine::ValueMap> s_post_data_queue;
    static inline bool s_is_posting_data = false;
    static inline int s_load_header_retry_attempts = 0;
    static inline int s_post_state_retry_attempts = 0;
    static inline const char s_coroutine_object = 0;
    static inline bool m_is_initialized = false;
};

}  // namespace Ostrik
