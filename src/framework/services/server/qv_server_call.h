#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "engine/core/named_enum.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

class HttpCallRequest;
class HttpCallResponse;

/// One request to the studio server and the handling of its reply. A plain call is JSON signed with a keyed hash in
/// the query member "key"; an encrypted call is an AES body with an HMAC and the session token in "Authorization".
class QVServerCall : public std::enable_shared_from_this<QVServerCall> {
public:
    // clang-format off
    ENGINE_NESTED_ENUM(ErrorCode,
        None = 0, ServerError = 1, ServerMissingNonce = 2, ServerMissingKey = 3, ServerMissingAppId = 4,
        ServerInvalidJson = 5, ServerInvalidKey = 6, ServerInvalidNonce = 7, ServerInvalidAppId = 8,
        ServerMissingDeviceId = 9, ServerDatabaseError = 10, ServerMissingData = 11, ServerInvalidData = 12,
        ServerNotAllowed = 13, ServerUserExists = 14, ServerUserDoesntExist = 15, ServerTokenExpired = 16,
        ServerTokenInvalid = 17, ServerIdAlreadyAssociated = 18, ServerLastRemainingAccount = 19,
        ServerMultipleZandricAccounts = 20, ServerProfaneDisplayName = 24, ServerOmbrixError = 26,
        ServerDocuSignError = 27, ServerInvalidHash = 28, ServerFailedToDecrypt = 29, ServerUnknownError = 100,
        ServerUsedEntry = 1001, ServerMaxedEntries = 1002, ServerExpiredEntry = 1003, ServerExpiredSweepstake = 1004,
        ServerAccountMergeConflict = 1005, ServerW9Missing = 1006, ServerW9AlreadySent = 1007,
        ServerUpdateRequired = 1008, ServerSystemDisabled = 2000, ServerSystemInaccessible = 2001,
        ServerAcknowledgeFailed = 2002,
        ClientMissingAppId = 60001, ClientInvalidKey = 60002, ClientMissingDeviceId = 60003,
        ClientMissingData = 60004, ClientInvalidData = 60005, ClientNotAllowed = 60006, ClientUserExists = 60007,
        ClientUserDoesntExist = 60008, ClientTokenExpired = 60009, ClientTokenInvalid = 60010,
        ClientSystemBusy = 60011, ClientInvalidCall = 60012, ClientUnknownError = 60100,
        ClientSocialLoginFailed = 60101, ClientNotConnected = 61001, ClientInvalidOperation = 61004,
        ClientInvalidUser = 61005, ClientInvalidFilterTag = 61006, ClientSystemDisabled = 61007,
        ClientAcknowledgeFailed = 61008, ClientTimedOut = 61009,
        InvalidSessionToken = 80001, CallFailed = 80002, EmptyResponse = 80003, DataMissing = 80004,
        DecryptionVersionMismatch = 80005, DecryptionFailed = 80006, DataParseFailed = 80007,
        MissingErrorCode = 80008, ErrorParseFailed = 80009, UnknownServerError = 80010, DataKeyMissing = 80011,
        HashKeyMissing = 80012, TypeMismatch = 80013, KeyMismatch = 80014, UnknownError = 80100);
    // clang-format on

    /// (call, result dictionary): "success", "code", "msg" and, on success, "data" and maybe "server_time".
    using FinishedEvent = Engine::Event<std::shared_ptr<QVServerCall>, Engine::Value>;

    static constexpr std::string_view SYSTEM_LOG_ID = "QVServerCall";
    static constexpr std::string_view NETWORK_FILE_LOG_NAME = "Ostrik.Network";
    static constexpr int SYSTEM_VERSION = 2;
    static constexpr float MAX_SESSION_RENEWED_DELAY = 10.0f;
    static constexpr float SESSION_RENEW_DELAY_CHECK_TIME = 1.0f;
    static constexpr std::size_t KEY_STR_REMAIN_LEN = 16;
    static constexpr std::uint16_t ENCRYPTION_VERSION = 1;

    /// The dictionaries are kept by reference: `connect` adds its members to the caller's objects. A missing one
    /// becomes a new empty dictionary; an empty URL leaves the default of the setting "server.url".
    QVServerCall(std::string server_url, std::shared_ptr<Engine::ValueMap> query_params,
                 std::shared_ptr<Engine::ValueMap> server_data, bool encrypt_data = false,
                 int system_version = SYSTEM_VERSION, std::string secure_call_nonce = {});

    /// Builds and sends the request; the result arrives through `on_call_finished_event`, always on a later frame or
    /// inside this call for a failure found before sending.
    void connect();

    FinishedEvent on_call_finished_event;

    const std::string& Action() const { return m_action; }
    void set_action(std::string action) { m_action = std::move(action); }
    const std::string& Source() const { return m_source; }
    void set_source(std::string source) { m_source = std::move(source); }
    double SendTime() const { return m_send_time; }
    void set_send_time(double seconds) { m_send_time = seconds; }
    const std::string& SecureCallNonce() const { return m_secure_call_nonce; }
    void set_secure_call_nonce(std::string nonce) { m_secure_call_nonce = std::move(nonce); }
    const std::shared_ptr<Engine::ValueMap>& QueryParams() const { return m_query_params; }
    void set_query_params(std::shared_ptr<Engine::ValueMap> params);
    const std::shared_ptr<Engine::ValueMap>& Data() const { return m_server_data; }
    void set_data(std::shared_ptr<Engine::ValueMap> data);
    const std::string& BaseUrl() const { return m_base_server_url; }
    void set_base_url(std::string url) { m_base_server_url = std::move(url); }
    bool IsEncrypted() const { return m_encrypt_data; }
    int SystemVersion() const { return m_system_version; }

    static const std::string& SessionToken() { return s_session_token; }
    static void set_session_token(std::string token) { s_session_token = std::move(token); }
    static bool SessionTokenRenewPending() { return s_session_token_renew_pending; }
    static void set_session_token_renew_pending(bool pending) { s_session_token_renew_pending = pending; }

    /// `key` cut out of a reply text, as the server's signature leaves it: every copy of the first `,"key"` (or
    /// `"key"`) member with its value. Nothing when the member is too short to hold a whole key.
    static std::optional<std::string> extract_key(std::string_view reply_text);
    /// The value with every member whose name holds "token" or "password" left out, at any depth.
    static Engine::Value without_secrets(const Engine::Value& value);

    /// What the reply handler makes of an answer.
    struct ReplyReading {
        /// The result dictionary.
        Engine::Value result;
        /// The reply as text, decrypted; for the traffic log only, which masks it.
        std::string reply_text;
        bool was_binary = false;
    };

    /// Reads an answer with the session keys of the moment; never throws. Public for the fuzz target and the tests.
    static ReplyReading read_reply(int status, std::string_view content_type, Engine::ByteView body);

private:
    static Engine::Routine delayed_call_coroutine(std::shared_ptr<QVServerCall> call);

    void add_query_params();
    void sign_plain_body(const std::string& json);
    bool prepare_encrypted_body(HttpCallRequest& request, const std::string& json);
    std::string build_url() const;

    void on_server_call_succeeded(const std::shared_ptr<HttpCallResponse>& response);
    void on_server_call_failed(const std::shared_ptr<HttpCallResponse>& response);
    void server_call_failed(const std::shared_ptr<HttpCallResponse>& response, ErrorCode code);
    void early_fail_server_connect(std::shared_ptr<HttpCallRequest> request, std::string text, ErrorCode code);
    void finish(const ReplyReading& reading);

    void log_send_record() const;
    void log_receive_record(const ReplyReading& reading) const;

    std::shared_ptr<Engine::ValueMap> m_query_params;
    std::shared_ptr<Engine::ValueMap> m_server_data;
    int m_system_version = SYSTEM_VERSION;
    bool m_encrypt_data = false;
    std::string m_base_server_url;
    std::string m_secure_call_nonce;
    std::string m_action = "Unknown";
    std::string m_source;
    double m_send_time = 0;
    bool m_has_finished = false;
    std::shared_ptr<HttpCallRequest> m_request;

    static inline std::string s_session_token;
    static inline bool s_session_token_renew_pending = false;
};

}  // namespace Ostrik
