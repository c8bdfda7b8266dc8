#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/server/network_environment_manager.h"
#include "framework/services/server/qv_server_call.h"

namespace Ostrik {

class QVAccount;
class QVAccountLogin;
class QVAccountLogout;
class QVAccountSessions;
class QVAccountSettings;
class QVAccountSocialLink;
struct StatusAnswer;

ENGINE_ENUM(SessionRenewAction, None, Login, ValidateSocial);

/// The one entry point to the player's studio account: it ties the account to the platform sign-ins and re-raises
/// the results of the account components as its own events.
class AccountsManager : public Singleton<AccountsManager> {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    using AccountPtr = std::shared_ptr<QVAccount>;

    static constexpr std::string_view SYSTEM_LOG_ID = "AccountsManager";
    static constexpr std::string_view URL_ID = "AccountsManager";
    static constexpr std::string_view EMS_IDENTIFIER = "AcctMgr";

    static inline Engine::Event<AccountPtr> on_login_complete_event;
    static inline Engine::Event<ErrorCode, std::string> on_login_failed_event;
    static inline Engine::Event<std::vector<AccountPtr>> on_credential_choice_needed;
    static inline Engine::Event<> on_logout_event;
    static inline Engine::Event<bool, std::string> on_username_is_available_event;
    static inline Engine::Event<ErrorCode, std::string> on_display_name_changed_event;

    void initialize();
    void login_if_no_session_token();
    void login_with_credentials(const AccountPtr& account_in);
    void logout();
    void renew_token();
    void set_display_name(const std::string& display_name);
    void check_if_username_is_available(const std::string& username);

    /// Renews every social session token, then logs the account in.
    static void renew_social_tokens_then_login(const AccountPtr& account);
    /// Renews every social session token, then links every linked social account again.
    static void renew_session_tokens_then_validate_social(const AccountPtr& account);

    bool IsInitialized() const { return m_is_initialized; }
    bool IsSyncMode() const { return m_is_sync_mode; }
    void set_is_sync_mode(bool value) { m_is_sync_mode = value; }

    bool IsLoggedIn() const;
    const AccountPtr& Account() const { return account_main; }
    std::string QVID() const;
    std::string QVSessionToken() const;
    std::string QVDisplayName() const;
    std::string QVUsername() const;
    std::string QVPasswordHash() const;

    static SessionRenewAction PendingSessionRenewAction() { return s_on_session_renew_action; }

private:
    static void start_social_renewal(const AccountPtr& account, SessionRenewAction action);
    void on_social_sessions_renewed_action();

    void on_qv_account_login_listener(ErrorCode code, const std::string& message, const AccountPtr& account);
    void on_qv_account_create_listener(ErrorCode code, const std::string& message, const AccountPtr& account);
    void on_create_user_exists_fail_listener(const AccountPtr& account);
    void on_cypher_keys_sent_listener(ErrorCode code, const std::string& message, const AccountPtr& account);
    void on_session_started_listener(ErrorCode code, const std::string& message, const AccountPtr& account);
    void on_account_renew_token_started_listener();
    void on_account_renew_token_finished_listener(ErrorCode code, const std::string& message,
                                                  const AccountPtr& account);
    void on_qv_account_logout_listener(ErrorCode code, const std::string& message, const AccountPtr& account);
    void on_account_exists_listener(ErrorCode code, const std::string& message, const std::string& suggested);
    void on_display_name_change_listener(ErrorCode code, const std::string& display_name);
    void on_accounts_check_listener(ErrorCode code, const std::string& message, const std::vector<AccountPtr>& list);
    void on_network_environment_change_pending_listener(EnvironmentType environment);
    void on_all_logins_resolved_listener();
    void on_social_login_listener(const std::string& adapter_id, ErrorCode code, const std::string& message);
    void on_all_sessions_renewed_listener();
    void on_session_renewed_listener(const std::string& adapter_id);
    StatusAnswer on_request_status_listener();

    AccountPtr account_main;
    QVAccountLogin* login_impl = nullptr;
    QVAccountLogout* logout_impl = nullptr;
    QVAccountSessions* sessions_impl = nullptr;
    QVAccountSettings* settings_impl = nullptr;
    QVAccountSocialLink* social_impl = nullptr;
    bool m_is_initialized = false;
    bool m_is_sync_mode = false;

    static inline SessionRenewAction s_on_session_renew_action = SessionRenewAction::None;
    static inline AccountPtr s_on_session_renew_account;
    /// A login asked for while the social accounts were being validated: it runs once that renewal ends.
    static inline AccountPtr s_queued_relogin_account;
};

}  // namespace Ostrik
