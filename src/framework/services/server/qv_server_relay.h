#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/services/server/qv_server_call.h"

namespace Ostrik {

class Dispatch;

/// The object through which a feature sends one request to the studio server and reads the answer: `ResponseData`,
/// `ResponseErrorCode` (`None` on success) and `ResponseErrorMessage`, then `on_call_finished_event`.
class QVServerRelay : public std::enable_shared_from_this<QVServerRelay> {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    using FinishedEvent = Engine::Event<std::shared_ptr<QVServerRelay>>;

    static constexpr int NUM_GET_NONCE_ATTEMPTS = 3;
    static constexpr std::string_view DATA_KEY = "data";
    static constexpr std::string_view SUCCESS_KEY = "success";
    static constexpr std::string_view NONCE_KEY = "nonce";
    static constexpr std::string_view CODE_KEY = "code";
    static constexpr std::string_view MSG_KEY = "msg";
    static constexpr std::string_view ERROR_STR_KEY = "errorstr";
    static constexpr std::string_view CORE_ROUTE_SYSTEM_IDENTIFIER = "CoreServer";
    static constexpr std::string_view SECURE_ROUTE_SYSTEM_IDENTIFIER = "SecureServer";

    virtual ~QVServerRelay() = default;

    FinishedEvent on_call_finished_event;

    virtual void invoke_on_call_finished_event();
    virtual void send() = 0;
    virtual void process_server_response(const Engine::Value& response_data) = 0;

    /// Fetches a one-time nonce for `action`, then sends again; three failed attempts finish with
    /// `ServerMissingNonce`.
    void get_nonce(std::string action);

    bool RequiresNonce() const { return m_requires_nonce; }
    void set_requires_nonce(bool requires_nonce) { m_requires_nonce = requires_nonce; }
    const std::string& Nonce() const { return m_nonce; }
    void set_nonce(std::string nonce) { m_nonce = std::move(nonce); }

    const std::shared_ptr<Engine::ValueMap>& ResponseData() const { return m_response_data; }
    void set_response_data(std::shared_ptr<Engine::ValueMap> data) { m_response_data = std::move(data); }
    ErrorCode ResponseErrorCode() const { return m_response_error_code; }
    void set_response_error_code(ErrorCode code) { m_response_error_code = code; }
    const std::string& ResponseErrorMessage() const { return m_response_error_message; }
    void set_response_error_message(std::string message) { m_response_error_message = std::move(message); }

    /// Set once a token repair has resent this relay: a request is repaired at most once.
    bool HasBeenRepaired() const { return m_has_been_repaired; }
    void set_has_been_repaired(bool repaired) { m_has_been_repaired = repaired; }

protected:
    /// Reads "data", "code" and "msg" of a reply dictionary into the response properties.
    void read_reply(const Engine::Value& response_data, bool code_required);

    int m_num_get_nonce_attempts_allowed = NUM_GET_NONCE_ATTEMPTS;
    int m_get_nonce_current_attempts = 0;
    std::string m_action_for_nonce;
    bool m_requires_nonce = false;
    std::string m_nonce;
    std::shared_ptr<Engine::ValueMap> m_response_data;
    ErrorCode m_response_error_code = ErrorCode::None;
    std::string m_response_error_message;
    bool m_has_been_repaired = false;

private:
    void request_nonce();
    void on_nonce_call_finished(const std::shared_ptr<QVServerRelay>& finisher);
};

/// The studio-server relay of the accounts, cloud save, packets, geo-location and attribution features.
class EndpointsRelay : public QVServerRelay {
public:
    static constexpr std::string_view RZ_SYSTEM_IDENTIFIER = "EndpointsRelay";
    static constexpr std::string_view ACTION_KEY = "action";
    static constexpr std::string_view INSTALL_ID_KEY = "install_id";

    /// A given `server_data` replaces the body and a given `encrypted` the flag; a canned reply answers at once,
    /// without traffic.
    void send(std::string_view url_key, std::shared_ptr<Engine::ValueMap> server_data = nullptr,
              std::optional<bool> encrypted = {}, std::optional<Engine::Value> test_response_data = {});
    /// Sends the same body again through the same connection.
    void send() override;
    void process_server_response(const Engine::Value& response_data) override;

    bool should_renew_token() const { return m_response_error_code == ErrorCode::ServerTokenExpired; }
    bool should_relogin() const {
        return m_response_error_code == ErrorCode::ServerTokenInvalid ||
               m_response_error_code == ErrorCode::ServerFailedToDecrypt;
    }

    const std::shared_ptr<Engine::ValueMap>& ServerData() const { return m_server_data; }
    bool IsEncrypted() const { return m_is_encrypted; }

private:
    void send_body(const std::optional<Engine::Value>& test_response_data);

    std::string m_url_key;
    bool m_is_encrypted = false;
    std::shared_ptr<Dispatch> m_dispatch;
    std::shared_ptr<Engine::ValueMap> m_server_data = std::make_shared<Engine::ValueMap>();
};

/// Fetches a one-time nonce for a secure action, through one connection that every nonce request shares.
class GetNonce : public QVServerRelay {
public:
    static constexpr std::string_view ACTION = "secure_system/get_nonce";
    static constexpr std::string_view INSTALL_ID_KEY = "install_id";
    static constexpr std::string_view SESSION_TOKEN_KEY = "session_token";
    static constexpr std::string_view QV_ID_KEY = "qv_id";
    static constexpr std::string_view ACTION_KEY = "action";
    static constexpr std::string_view SECURE_SERVER_ACTION_KEY = "secure_server_action";

    explicit GetNonce(std::string_view secure_action);

    void send() override;
    void process_server_response(const Engine::Value& response_data) override;

    static std::string get_url();
    static std::shared_ptr<Dispatch> get_dispatch();
    static void set_dispatch_controls(Dispatch& dispatch);

    /// A canned reply used in place of the network while set.
    static const std::optional<Engine::Value>& UnitTestResponseData() { return m_unit_test_response_data; }
    static void set_unit_test_response_data(std::optional<Engine::Value> reply) {
        m_unit_test_response_data = std::move(reply);
    }

    const std::shared_ptr<Engine::ValueMap>& ServerData() const { return m_server_data; }

private:
    std::shared_ptr<Engine::ValueMap> m_server_data = std::make_shared<Engine::ValueMap>();

    static inline std::string s_url;
    static inline std::shared_ptr<Dispatch> s_dispatch;
    static inline std::optional<Engine::Value> m_unit_test_response_data;
};

}  // namespace Ostrik
