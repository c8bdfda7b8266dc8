#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/accounts/account_component.h"

namespace Ostrik {

/// Turns a session token into a working encrypted channel: sends the session keys wrapped with the server's public key
/// ("session/keys"), opens the session ("session/start"), and renews an expired token ("account/token_renew").
class QVAccountSessions : public Singleton<QVAccountSessions>, public AccountComponent {
public:
    using AccountEvent = Engine::Event<ErrorCode, std::string, std::shared_ptr<QVAccount>>;

    static constexpr std::string_view ACTION_SESSION_KEYS = "session/keys";
    static constexpr std::string_view ACTION_SESSION_START = "session/start";
    static constexpr std::string_view ACTION_ACCOUNT_RENEW_TOKEN = "account/token_renew";
    static constexpr std::string_view KEY_ACTION = "action";
    static constexpr std::string_view KEY_QV_ID = "qv_id";
    static constexpr std::string_view KEY_SESSION_TOKEN = "session_token";
    static constexpr std::string_view KEY_INSTALL_ID = "install_id";
    static constexpr std::string_view KEY_PUBLIC_KEY = "public_key";
    static constexpr std::string_view KEY_ENCRYPTION_KEYS = "keys";

    static inline AccountEvent on_cypher_keys_sent_event;
    static inline AccountEvent on_session_started_event;
    static inline Engine::Event<> on_account_renew_token_started_event;
    static inline AccountEvent on_account_renew_token_finished_event;

    /// The length of the AES key (32-bit big-endian), the AES key and the HMAC key.
    static Engine::Bytes session_keys_payload();

    void send_session_cypher_keys(const std::shared_ptr<QVAccount>& account);
    void start_session_chain_listener(ErrorCode code, const std::string& message,
                                      const std::shared_ptr<QVAccount>& account);
    void start_session(const std::shared_ptr<QVAccount>& account);
    void renew_token(const std::shared_ptr<QVAccount>& account);

private:
    void cypher_keys_sent_listener(const Relay& relay);
    void session_started_listener(const Relay& relay);
    void renew_token_finished_listener(const Relay& relay);
    void renew_token_result(ErrorCode code, const std::string& message);

    std::shared_ptr<QVAccount> m_keys_account;
    std::shared_ptr<QVAccount> m_session_account;
    std::shared_ptr<QVAccount> m_renew_account;
};

}  // namespace Ostrik
