#include "framework/services/accounts/qv_account_settings.h"

#include "engine/core/data/json.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/social/social_connect_metric.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

}  // namespace

std::string QVAccountSettings::string_or_empty(const Engine::ValueMap& reply, std::string_view key) {
    const Engine::Value* value = reply.get(key);
    return value && value->as_text() ? *value->as_text() : std::string();
}

bool QVAccountSettings::bool_or_false(const Engine::ValueMap& reply, std::string_view key) {
    const Engine::Value* value = reply.get(key);
    return value && value->as_bool().value_or(false);
}

void QVAccountSettings::set_display_name(const std::shared_ptr<QVAccount>& account, const std::string& display_name) {
    qv_account = account;
    if (!account) return on_display_name_change_event.raise(Code::ClientMissingData, {});
    if (account->ChangeInProgress)
        return on_display_name_change_event.raise(Code::ClientSystemBusy, account->QVDisplayName);
    m_display_name_account = account;
    account->ChangeInProgress = true;
    if (!account->IsLoggedIn()) return on_display_name_change_result(Code::ClientNotAllowed, {});
    if (account->RenewTokenPending) return on_display_name_change_result(Code::ClientSystemBusy, {});
    if (display_name.empty()) return on_display_name_change_result(Code::ClientMissingData, {});
    send({{std::string(KEY_ACTION), ACTION_CHANGE_DISPLAY_NAME},
          {std::string(KEY_SESSION_TOKEN), account->SessionToken()},
          {std::string(KEY_DISPLAY_NAME), display_name},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         true, {this, &QVAccountSettings::display_name_finished_listener});
}

void QVAccountSettings::display_name_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return on_display_name_change_result(Code::ClientMissingData, {});
    if (repair_token(m_display_name_account, endpoints)) return;
    if (endpoints->ResponseErrorCode() != Code::None)
        return on_display_name_change_result(endpoints->ResponseErrorCode(), {});
    const auto data = endpoints->ResponseData();
    on_display_name_change_result(Code::None, data ? string_or_empty(*data, KEY_DISPLAY_NAME) : std::string());
}

void QVAccountSettings::on_display_name_change_result(ErrorCode code, const std::string& display_name) {
    const auto account = m_display_name_account;
    if (code == Code::None && !display_name.empty()) {
        account->QVDisplayName = display_name;
        if (account->SaveToPrefs) account->save();
    }
    account->ChangeInProgress = false;
    on_display_name_change_event.raise(code, account->QVDisplayName);
}

void QVAccountSettings::check_username(const std::shared_ptr<QVAccount>& account, const std::string& username) {
    qv_account = account;
    if (username.empty()) return on_account_exists_event.raise(Code::ClientMissingData, "Username missing", {});
    send({{std::string(KEY_ACTION), ACTION_ACCOUNT_USERNAME_CHECK},
          {std::string(KEY_USERNAME), username},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         false, {this, &QVAccountSettings::username_check_finished_listener});
}

void QVAccountSettings::username_check_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return on_account_exists_event.raise(Code::ClientMissingData, "Server object missing", {});
    if (repair_token(qv_account, endpoints)) return;
    const ErrorCode code = endpoints->ResponseErrorCode();
    if (code != Code::None && code != Code::ServerUserExists) {
        return on_account_exists_event.raise(code, endpoints->ResponseErrorMessage(), {});
    }
    const auto data = endpoints->ResponseData() ? *endpoints->ResponseData() : Engine::ValueMap();
    if (bool_or_false(data, KEY_VALID_USERNAME)) return on_account_exists_event.raise(Code::None, {}, {});
    const std::string suggested = string_or_empty(data, KEY_SUGGESTED_USERNAME);
    if (!suggested.empty()) return on_account_exists_event.raise(Code::ClientUserExists, {}, suggested);
    on_account_exists_event.raise(Code::ClientMissingData, "No valid data found in response", {});
}

void QVAccountSettings::perform_accounts_check(const std::shared_ptr<QVAccount>& account, bool social_required) {
    qv_account = account;
    if (!account) return on_accounts_check_event.raise(Code::ClientMissingData, "Account missing", {});
    Engine::ValueList targets;
    for (const auto& [adapter_id, link] : account->LinkedSocialAccounts()) {
        targets.push_back(Engine::ValueMap{{link.ServerKey + "_id", link.UserID},
                                           {link.ServerKey + "_session_token", link.SessionToken}});
    }
    if (social_required && targets.empty()) return on_accounts_check_event.raise(Code::None, {}, {});

    Engine::ValueMap body{{std::string(KEY_ACTION), ACTION_ACCOUNT_CHECK},
                          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}};
    if (!account->QVUsername.empty()) {
        body[std::string(KEY_USERNAME)] = account->QVUsername;
        if (!account->QVPasswordHash.empty()) body[std::string(KEY_PASSWORD_HASH)] = account->QVPasswordHash;
    }
    body[std::string(KEY_TARGET_ACCOUNTS)] = std::move(targets);
    send(std::move(body), false, {this, &QVAccountSettings::accounts_check_finished_listener});
}

void QVAccountSettings::accounts_check_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return on_accounts_check_event.raise(Code::ClientMissingData, "Server object missing", {});
    if (repair_token(qv_account, endpoints)) return;
    const auto data = endpoints->ResponseData();
    if (!data) return on_accounts_check_event.raise(Code::ClientMissingData, "ResponseData missing", {});
    const Engine::Value* linked = data->get(KEY_LINKED_ACCOUNTS);
    if (!linked) {
        return on_accounts_check_event.raise(Code::ClientMissingData, "ResponseData missing linked accounts field.",
                                             {});
    }
    if (!linked->IsList() || linked->Items().empty()) {
        return on_accounts_check_event.raise(Code::ClientMissingData, "ResponseData missing linked accounts data.", {});
    }
    for (const Engine::Value& entry : linked->Items()) {
        for (const Engine::Value& item : entry[KEY_ACCOUNTS].Items()) {
            DebugManager::log_debug("AccountsManager", "accounts check: " + item.to_string());
        }
    }
    on_accounts_check_event.raise(Code::None, {}, {});
}

void QVAccountLogout::logout_qv_account(const std::shared_ptr<QVAccount>& account) {
    qv_account = account;
    if (!account) return;
    if (!account->IsLoggedIn()) return qv_account_logout_result(Code::ClientNotAllowed, {});
    send({{std::string(KEY_ACTION), ACTION_ACCOUNT_LOGOUT},
          {std::string(KEY_SESSION_TOKEN), account->SessionToken()},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         false, {this, &QVAccountLogout::logout_finished_listener});
}

void QVAccountLogout::logout_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return qv_account_logout_result(Code::ClientMissingData, "Server object missing");
    qv_account_logout_result(endpoints->ResponseErrorCode(), endpoints->ResponseErrorMessage());
}

void QVAccountLogout::qv_account_logout_result(ErrorCode code, const std::string& message) {
    qv_account->clear_login_credentials();
    on_qv_account_logout_event.raise(code, message, qv_account);
    const Engine::ValueMap additional{{"errorMessage", message}};
    send_social_connect_metric(MetricsKeysAccountsManager::TAG_SYSTEM_NAME,
                               {{"socialPlatform", "AcctMgr"},
                                {"errorCode", error_code_text(code)},
                                {"action", "Logout"},
                                {"additionalData", Engine::Json::write(additional)}});
}

}  // namespace Ostrik
