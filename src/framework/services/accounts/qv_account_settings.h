#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/accounts/account_component.h"

namespace Ostrik {

/// Changes the display name, checks whether a username is free, and asks which studio accounts the device's
/// credentials belong to.
class QVAccountSettings : public Singleton<QVAccountSettings>, public AccountComponent {
public:
    using Accounts = std::vector<std::shared_ptr<QVAccount>>;

    static constexpr std::string_view ACTION_CHANGE_DISPLAY_NAME = "account/change_display_name";
    static constexpr std::string_view ACTION_ACCOUNT_USERNAME_CHECK = "account/username_check";
    static constexpr std::string_view ACTION_ACCOUNT_CHECK = "account/account_discrepancy";
    static constexpr std::string_view KEY_ACTION = "action";
    static constexpr std::string_view KEY_SESSION_TOKEN = "session_token";
    static constexpr std::string_view KEY_INSTALL_ID = "install_id";
    static constexpr std::string_view KEY_DISPLAY_NAME = "player_name";
    static constexpr std::string_view KEY_PASSWORD_HASH = "password_hash";
    static constexpr std::string_view KEY_SUGGESTED_USERNAME = "suggested";
    static constexpr std::string_view KEY_USERNAME = "username";
    static constexpr std::string_view KEY_VALID_USERNAME = "valid_user";
    static constexpr std::string_view KEY_ACCOUNTS = "accounts";
    static constexpr std::string_view KEY_LINKED_ACCOUNTS = "linked_accounts";
    static constexpr std::string_view KEY_TARGET_ACCOUNTS = "third_party_accounts";

    static inline Engine::Event<ErrorCode, std::string> on_display_name_change_event;
    static inline Engine::Event<ErrorCode, std::string, std::string> on_account_exists_event;
    static inline Engine::Event<ErrorCode, std::string, Accounts> on_accounts_check_event;

    static std::string string_or_empty(const Engine::ValueMap& reply, std::string_view key);
    static bool bool_or_false(const Engine::ValueMap& reply, std::string_view key);

    void set_display_name(const std::shared_ptr<QVAccount>& account, const std::string& display_name);
    void check_username(const std::shared_ptr<QVAccount>& account, const std::string& username);
    void perform_accounts_check(const std::shared_ptr<QVAccount>& account, bool social_required);

private:
    void display_name_finished_listener(const Relay& relay);
    void on_display_name_change_result(ErrorCode code, const std::string& display_name);
    void username_check_finished_listener(const Relay& relay);
    void accounts_check_finished_listener(const Relay& relay);

    std::shared_ptr<QVAccount> m_display_name_account;
};

/// Ends the session ("account/logout") and clears the device's credentials, whatever the server says.
class QVAccountLogout : public Singleton<QVAccountLogout>, public AccountComponent {
public:
    static constexpr std::string_view ACTION_ACCOUNT_LOGOUT = "account/logout";
    static constexpr std::string_view KEY_ACTION = "action";
    static constexpr std::string_view KEY_SESSION_TOKEN = "session_token";
    static constexpr std::string_view KEY_INSTALL_ID = "install_id";

    static inline Engine::Event<ErrorCode, std::string, std::shared_ptr<QVAccount>> on_qv_account_logout_event;

    void logout_qv_account(const std::shared_ptr<QVAccount>& account);

private:
    void logout_finished_listener(const Relay& relay);
    void qv_account_logout_result(ErrorCode code, const std::string& message);
};

}  // namespace Ostrik
