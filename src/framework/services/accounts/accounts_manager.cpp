#include "framework/services/accounts/accounts_manager.h"

#include <fmt/format.h>

#include "framework/foundation/diagnostics/status_report.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/accounts/accounts_token_repair.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/accounts/qv_account_settings.h"
#include "framework/services/accounts/qv_account_social_link.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/qv_fix_token_then_resend.h"
#include "framework/services/social/social_manager.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

}  // namespace

void AccountsManager::initialize() {
    if (m_is_initialized) return;
    login_impl = &QVAccountLogin::Instance();
    logout_impl = &QVAccountLogout::Instance();
    sessions_impl = &QVAccountSessions::Instance();
    settings_impl = &QVAccountSettings::Instance();
    social_impl = &QVAccountSocialLink::Instance();

    QVAccountLogin::on_qv_account_login_event.subscribe(this, &AccountsManager::on_qv_account_login_listener);
    QVAccountLogin::on_qv_account_create_event.subscribe(this, &AccountsManager::on_qv_account_create_listener);
    QVAccountLogin::on_create_user_exists_fail_event.subscribe(this,
                                                               &AccountsManager::on_create_user_exists_fail_listener);
    QVAccountLogout::on_qv_account_logout_event.subscribe(this, &AccountsManager::on_qv_account_logout_listener);
    QVAccountSessions::on_cypher_keys_sent_event.subscribe(this, &AccountsManager::on_cypher_keys_sent_listener);
    QVAccountSessions::on_session_started_event.subscribe(this, &AccountsManager::on_session_started_listener);
    QVAccountSessions::on_account_renew_token_started_event.subscribe(
        this, &AccountsManager::on_account_renew_token_started_listener);
    QVAccountSessions::on_account_renew_token_finished_event.subscribe(
        this, &AccountsManager::on_account_renew_token_finished_listener);
    QVAccountSettings::on_account_exists_event.subscribe(this, &AccountsManager::on_account_exists_listener);
    QVAccountSettings::on_display_name_change_event.subscribe(this, &AccountsManager::on_display_name_change_listener);
    QVAccountSettings::on_accounts_check_event.subscribe(this, &AccountsManager::on_accounts_check_listener);

    QVAccountSessions::on_cypher_keys_sent_event.subscribe(sessions_impl,
                                                           &QVAccountSessions::start_session_chain_listener);
    QVAccountSocialLink::on_account_link_event.subscribe(social_impl,
                                                         &QVAccountSocialLink::validate_all_social_accounts_listener);
    NetworkEnvironmentManager::on_network_environment_change_pending_event.subscribe(
        this, &AccountsManager::on_network_environment_change_pending_listener);
    QVFixTokenThenResend::set_service(std::make_shared<AccountsTokenRepair>());

    DataEncryptor::generate_new_client_rsa_keys();
    account_main = QVAccount::Instance();
    account_main->SaveToPrefs = true;
    account_main->load();

    SocialManager::on_all_logins_resolved_event.subscribe(this, &AccountsManager::on_all_logins_resolved_listener);
    SocialManager::on_login_event.subscribe(this, &AccountsManager::on_social_login_listener);
    SocialManager::on_all_sessions_renewed_event.subscribe(this, &AccountsManager::on_all_sessions_renewed_listener);
    SocialManager::on_session_renewed_event.subscribe(this, &AccountsManager::on_session_renewed_listener);
    SocialManager::Instance().initialize();

    const StatusReport::request_status_delegate status(this, &AccountsManager::on_request_status_listener);
    StatusReport::unsubscribe(status);
    StatusReport::subscribe(status);
    m_is_initialized = true;
}

void AccountsManager::login_if_no_session_token() {
    if (!account_main) return;
    if (account_main->SessionToken().empty()) return login_with_credentials(account_main);
    // A saved token counts as a login: no call is made.
    on_login_complete_event.raise(account_main);
}

void AccountsManager::login_with_credentials(const AccountPtr& account_in) {
    if (!account_in) return;
    if (!account_in->QVID.empty()) return QVAccountLogin::Instance().login_qv_account(account_in);
    if (account_in->QVUsername.empty()) account_in->QVUsername = UserIDs::get_user_id(UserIDType::PlayerID);
    if (account_in->QVPasswordHash.empty()) {
        account_in->QVPasswordHash = QVAccount::generate_password_hash(account_in->QVUsername);
    }
    for (const auto& adapter : SocialAdapterConfig::Adapters()) {
        account_in->link_social_account(adapter->AdapterID(), adapter->QVServerKey(), adapter->UserID(),
                                        adapter->SessionToken());
    }
    QVAccountLogin::Instance().create_qv_account(account_in);
}

void AccountsManager::logout() {
    QVAccountLogout::Instance().logout_qv_account(account_main);
}

void AccountsManager::renew_token() {
    QVAccountSessions::Instance().renew_token(account_main);
}

void AccountsManager::set_display_name(const std::string& display_name) {
    QVAccountSettings::Instance().set_display_name(account_main, display_name);
}

void AccountsManager::check_if_username_is_available(const std::string& username) {
    QVAccountSettings::Instance().check_username(account_main, username);
}

void AccountsManager::renew_social_tokens_then_login(const AccountPtr& account) {
    // A login asked for while the social accounts are being validated would be lost: it waits for that renewal.
    if (s_on_session_renew_action == SessionRenewAction::ValidateSocial) {
        s_queued_relogin_account = account;
        return;
    }
    start_social_renewal(account, SessionRenewAction::Login);
}

void AccountsManager::renew_session_tokens_then_validate_social(const AccountPtr& account) {
    start_social_renewal(account, SessionRenewAction::ValidateSocial);
}

void AccountsManager::start_social_renewal(const AccountPtr& account, SessionRenewAction action) {
    if (s_on_session_renew_action != SessionRenewAction::None) return;
    s_on_session_renew_action = action;
    s_on_session_renew_account = account;
    SocialManager::Instance().renew_all_session_tokens();
}

void AccountsManager::on_session_renewed_listener(const std::string& adapter_id) {
    const auto adapter = SocialManager::Instance().get_adapter(adapter_id);
    if (!adapter) return;
    const std::string token = adapter->SessionToken();
    MainThreadDispatcher::call_on_main({this, [adapter_id, token] {
                                            if (s_on_session_renew_account) {
                                                s_on_session_renew_account->update_social_token(adapter_id, token);
                                            }
                                        }});
}

void AccountsManager::on_all_sessions_renewed_listener() {
    if (m_is_sync_mode) return on_social_sessions_renewed_action();
    MainThreadDispatcher::call_on_main({this, &AccountsManager::on_social_sessions_renewed_action});
}

void AccountsManager::on_social_sessions_renewed_action() {
    const SessionRenewAction action = s_on_session_renew_action;
    s_on_session_renew_action = SessionRenewAction::None;
    if (action == SessionRenewAction::Login) {
        QVAccountLogin::Instance().login_qv_account(s_on_session_renew_account);
    } else if (action == SessionRenewAction::ValidateSocial) {
        QVAccountSocialLink::Instance().validate_all_social_accounts(s_on_session_renew_account);
    }
    if (auto queued = std::move(s_queued_relogin_account)) renew_social_tokens_then_login(queued);
}

void AccountsManager::on_qv_account_login_listener(ErrorCode code, const std::string& message, const AccountPtr&) {
    if (code != Code::None) on_login_failed_event.raise(code, message);
}

void AccountsManager::on_qv_account_create_listener(ErrorCode code, const std::string& message,
                                                    const AccountPtr& account) {
    if (code != Code::None) return on_login_failed_event.raise(code, message);
    if (account && account->SaveToPrefs) account->save();
}

void AccountsManager::on_create_user_exists_fail_listener(const AccountPtr& account) {
    renew_social_tokens_then_login(account);
}

void AccountsManager::on_cypher_keys_sent_listener(ErrorCode code, const std::string& message,
                                                   const AccountPtr& account) {
    if (code != Code::None) on_login_failed_event.raise(code, message);
    if (account) account_main->set(*account);
    if (account_main->SaveToPrefs) account_main->save();
}

void AccountsManager::on_session_started_listener(ErrorCode code, const std::string&, const AccountPtr& account) {
    if (code != Code::None) renew_session_tokens_then_validate_social(account);
    on_login_complete_event.raise(account);
}

void AccountsManager::on_account_renew_token_started_listener() {}

void AccountsManager::on_account_renew_token_finished_listener(ErrorCode, const std::string&, const AccountPtr&) {}

void AccountsManager::on_qv_account_logout_listener(ErrorCode, const std::string&, const AccountPtr&) {
    on_logout_event.raise();
}

void AccountsManager::on_account_exists_listener(ErrorCode code, const std::string&, const std::string& suggested) {
    on_username_is_available_event.raise(code == Code::None, suggested);
}

void AccountsManager::on_display_name_change_listener(ErrorCode code, const std::string& display_name) {
    on_display_name_changed_event.raise(code, display_name);
}

void AccountsManager::on_accounts_check_listener(ErrorCode code, const std::string&,
                                                 const std::vector<AccountPtr>& list) {
    if (code == Code::None) return login_with_credentials(account_main);
    on_credential_choice_needed.raise(list);
}

void AccountsManager::on_network_environment_change_pending_listener(EnvironmentType) {
    logout();
    QVAccount::Instance()->clear_login_credentials();
}

void AccountsManager::on_all_logins_resolved_listener() {
    login_if_no_session_token();
}

void AccountsManager::on_social_login_listener(const std::string&, ErrorCode, const std::string&) {}

bool AccountsManager::IsLoggedIn() const {
    return account_main && account_main->IsLoggedIn();
}

std::string AccountsManager::QVID() const {
    return account_main ? account_main->QVID : std::string();
}

std::string AccountsManager::QVSessionToken() const {
    return account_main ? account_main->SessionToken() : std::string();
}

std::string AccountsManager::QVDisplayName() const {
    return account_main ? account_main->QVDisplayName : std::string();
}

std::string AccountsManager::QVUsername() const {
    return account_main ? account_main->QVUsername : std::string();
}

std::string AccountsManager::QVPasswordHash() const {
    return account_main ? account_main->QVPasswordHash : std::string();
}

StatusAnswer AccountsManager::on_request_status_listener() {
    const auto yes_no = [](bool value) { return value ? "True" : "False"; };
    return {.reporting_system_name = "Ostrik",
            .reporting_subsystem_name = "AccountsManager",
            .status_report = fmt::format("\tIsLoggedIn {}\n\tQVSessionToken {}\n\tQVDisplayName {}\n",
                                         yes_no(IsLoggedIn()), yes_no(!QVSessionToken().empty()), QVDisplayName())};
}

}  // namespace Ostrik
