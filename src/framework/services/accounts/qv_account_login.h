#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/accounts/account_component.h"

namespace Ostrik {

/// Creates the studio account ("account/create") or logs it in ("account/login"), which gives the device a session
/// token, then starts the exchange of session keys.
class QVAccountLogin : public Singleton<QVAccountLogin>, public AccountComponent {
public:
    using AccountEvent = Engine::Event<ErrorCode, std::string, std::shared_ptr<QVAccount>>;

    static constexpr std::string_view KEY_ACTION = "action";
    static constexpr std::string_view KEY_QV_ID = "qv_id";
    static constexpr std::string_view KEY_SESSION_TOKEN = "session_token";
    static constexpr std::string_view KEY_PUBLIC_KEY = "public_key";
    static constexpr std::string_view KEY_SUGGESTED_USERNAME = "suggested";
    static constexpr std::string_view KEY_USERNAME = "username";
    static constexpr std::string_view KEY_PASSWORD_HASH = "password_hash";
    static constexpr std::string_view KEY_DISPLAY_NAME = "player_name";
    static constexpr std::string_view KEY_INSTALL_ID = "install_id";
    static constexpr std::string_view KEY_PLAYER_ID = "player_id";
    static constexpr std::string_view ACTION_ACCOUNT_CREATE = "account/create";
    static constexpr std::string_view ACTION_ACCOUNT_LOGIN = "account/login";
    static constexpr std::string_view SYSTEM_LOG_ID = "AccountsManager";

    static inline AccountEvent on_qv_account_login_event;
    static inline AccountEvent on_qv_account_create_event;
    static inline Engine::Event<std::shared_ptr<QVAccount>> on_create_user_exists_fail_event;

    void initialize(const std::shared_ptr<QVAccount>& account);
    void create_qv_account(const std::shared_ptr<QVAccount>& account);
    void login_qv_account(const std::shared_ptr<QVAccount>& account);

    /// Reads a create or login reply into the account; on success the key exchange has been started.
    std::pair<ErrorCode, std::string> create_or_login_parse_response(const Engine::ValueMap& data,
                                                                     const std::shared_ptr<QVAccount>& account);

private:
    void send_create_or_login(const std::shared_ptr<QVAccount>& account, bool create);
    void create_finished_listener(const Relay& relay);
    void login_finished_listener(const Relay& relay);
    std::pair<ErrorCode, std::string> read_result(const Relay& relay);
    void create_result(ErrorCode code, const std::string& message);
    void login_result(ErrorCode code, const std::string& message);
    void send_metric(ErrorCode code, const std::string& message, std::string_view action) const;

    std::string m_previous_player_id;
};

}  // namespace Ostrik
