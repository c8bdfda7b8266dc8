#include "framework/services/accounts/qv_account_login.h"

#include "engine/core/data/json.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_sessions.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/social/social_connect_metric.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

std::string text_of(const Engine::ValueMap& data, std::string_view key) {
    const Engine::Value* value = data.get(key);
    return value && value->as_text() ? *value->as_text() : std::string();
}

}  // namespace

void QVAccountLogin::initialize(const std::shared_ptr<QVAccount>& account) {
    if (account) account->load();
}

void QVAccountLogin::create_qv_account(const std::shared_ptr<QVAccount>& account) {
    send_create_or_login(account, true);
}

void QVAccountLogin::login_qv_account(const std::shared_ptr<QVAccount>& account) {
    send_create_or_login(account, false);
}

void QVAccountLogin::send_create_or_login(const std::shared_ptr<QVAccount>& account, bool create) {
    qv_account = account;
    const auto result = create ? &QVAccountLogin::create_result : &QVAccountLogin::login_result;
    if (!account) return (this->*result)(Code::ClientMissingData, "Account missing");
    if (account->IsLoggedIn()) return (this->*result)(Code::ClientNotAllowed, "User is already logged in.");
    m_previous_player_id = UserIDs::get_user_id(UserIDType::PlayerID);

    Engine::ValueMap body;
    body[std::string(KEY_ACTION)] = create ? ACTION_ACCOUNT_CREATE : ACTION_ACCOUNT_LOGIN;
    body[std::string(KEY_PUBLIC_KEY)] = DataEncryptor::get_client_public_key();
    if (create || !account->QVUsername.empty()) {
        body[std::string(KEY_USERNAME)] = account->QVUsername;
        body[std::string(KEY_PASSWORD_HASH)] = account->QVPasswordHash;
    }
    body[std::string(KEY_INSTALL_ID)] = UserIDs::InstallID();
    body[std::string(KEY_PLAYER_ID)] = m_previous_player_id;
    for (const auto& [adapter_id, link] : account->LinkedSocialAccounts()) {
        if (link.ServerKey.empty() || link.UserID.empty()) continue;
        body[link.ServerKey + "_id"] = link.UserID;
        body[link.ServerKey + "_session_token"] = link.SessionToken;
    }
    const auto listener = create ? &QVAccountLogin::create_finished_listener : &QVAccountLogin::login_finished_listener;
    send(std::move(body), false, {this, listener});
}

void QVAccountLogin::create_finished_listener(const Relay& relay) {
    const auto [code, message] = read_result(relay);
    create_result(code, message);
}

void QVAccountLogin::login_finished_listener(const Relay& relay) {
    const auto [code, message] = read_result(relay);
    login_result(code, message);
}

std::pair<QVAccountLogin::ErrorCode, std::string> QVAccountLogin::read_result(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return {Code::ClientMissingData, "Server object missing"};
    if (endpoints->ResponseErrorCode() != Code::None) {
        return {endpoints->ResponseErrorCode(), endpoints->ResponseErrorMessage()};
    }
    if (!endpoints->ResponseData()) return {Code::ClientMissingData, "ResponseData missing"};
    return create_or_login_parse_response(*endpoints->ResponseData(), qv_account);
}

std::pair<QVAccountLogin::ErrorCode, std::string> QVAccountLogin::create_or_login_parse_response(
    const Engine::ValueMap& data, const std::shared_ptr<QVAccount>& account) {
    if (data.contains(KEY_SUGGESTED_USERNAME)) {
        return {Code::ServerUserExists, "Server suggested username because given one already exists"};
    }
    const std::string qv_id = text_of(data, KEY_QV_ID);
    const std::string username = text_of(data, KEY_USERNAME);
    const std::string token = text_of(data, KEY_SESSION_TOKEN);
    const std::string display_name = text_of(data, KEY_DISPLAY_NAME);
    const std::string public_key = text_of(data, KEY_PUBLIC_KEY);
    const std::string player_id = text_of(data, KEY_PLAYER_ID);
    if (qv_id.empty()) return {Code::ClientMissingData, "Missing UserId"};
    if (token.empty()) return {Code::ClientMissingData, "Missing SessionToken"};
    if (!DataEncryptor::set_server_public_key(public_key)) {
        return {Code::ClientInvalidKey, "Failed to get authorization data from server"};
    }

    account->QVID = qv_id;
    account->set_session_token(token);
    account->QVDisplayName = display_name;
    UserIDs::set_user_id(UserIDType::PlayerID, player_id);
    UserIDs::set_user_id(UserIDType::QVID, qv_id);
    if (!username.empty()) account->QVUsername = username;
    account->QVPasswordHash = QVAccount::generate_password_hash(account->QVUsername);
    if (!account->QVUsername.empty()) UserIDs::set_user_id(UserIDType::Username, account->QVUsername);
    QVAccountSessions::Instance().send_session_cypher_keys(account);
    return {Code::None, {}};
}

void QVAccountLogin::create_result(ErrorCode code, const std::string& message) {
    if (code == Code::ServerUserExists) return on_create_user_exists_fail_event.raise(qv_account);
    send_metric(code, message, "Create");
    on_qv_account_create_event.raise(code, message, qv_account);
}

void QVAccountLogin::login_result(ErrorCode code, const std::string& message) {
    send_metric(code, message, "Login");
    on_qv_account_login_event.raise(code, message, qv_account);
}

void QVAccountLogin::send_metric(ErrorCode code, const std::string& message, std::string_view action) const {
    const Engine::ValueMap additional{{"previousID", m_previous_player_id}, {"errorMessage", message}};
    send_social_connect_metric(MetricsKeysAccountsManager::TAG_SYSTEM_NAME,
                               {{"socialPlatform", "AcctMgr"},
                                {"errorCode", error_code_text(code)},
                                {"action", action},
                                {"connectedUserID", UserIDs::get_user_id(UserIDType::PlayerID)},
                                {"additionalData", Engine::Json::write(additional)}});
}

}  // namespace Ostrik
