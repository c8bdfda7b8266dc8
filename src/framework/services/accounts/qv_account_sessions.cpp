#include "framework/services/accounts/qv_account_sessions.h"

#include "engine/core/data/json.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/social/social_connect_metric.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

std::pair<Code, std::string> relay_result(const AccountComponent::Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return {Code::ClientMissingData, "Server object missing"};
    return {endpoints->ResponseErrorCode(), endpoints->ResponseErrorMessage()};
}

}  // namespace

Engine::Bytes QVAccountSessions::session_keys_payload() {
    const Engine::Bytes aes_key = DataEncryptor::AesKey();
    const Engine::Bytes& hmac_key = MessageAuth::SigningKey();
    const auto length = static_cast<std::uint32_t>(aes_key.size());
    Engine::Bytes payload{static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                          static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    payload.insert(payload.end(), aes_key.begin(), aes_key.end());
    payload.insert(payload.end(), hmac_key.begin(), hmac_key.end());
    return payload;
}

void QVAccountSessions::send_session_cypher_keys(const std::shared_ptr<QVAccount>& account) {
    qv_account = account;
    if (!account || !account->IsLoggedIn()) return;
    m_keys_account = account;

    std::optional<Engine::Bytes> wrapped;
    std::string failure = "no server key is held";
    try {
        if (DataEncryptor::ServerRSA()) wrapped = DataEncryptor::ServerRSA()->encrypt(session_keys_payload());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!wrapped) {
        DebugManager::log_error("AccountsManager: Failed to process keys: " + failure);
        return on_cypher_keys_sent_event.raise(Code::ClientInvalidData, "Failed to process cypher keys.", account);
    }
    send({{std::string(KEY_ACTION), ACTION_SESSION_KEYS},
          {std::string(KEY_SESSION_TOKEN), account->SessionToken()},
          {std::string(KEY_ENCRYPTION_KEYS), CryptoUtilities::hexify_bytes(*wrapped, true)},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         false, {this, &QVAccountSessions::cypher_keys_sent_listener});
}

void QVAccountSessions::cypher_keys_sent_listener(const Relay& relay) {
    if (!std::dynamic_pointer_cast<EndpointsRelay>(relay)) {
        DebugManager::log_error("AccountsManager: cypher_keys_sent_listener: object passed was not an EndpointsRelay!");
    }
    const auto [code, message] = relay_result(relay);
    on_cypher_keys_sent_event.raise(code, message, m_keys_account);
}

void QVAccountSessions::start_session_chain_listener(ErrorCode code, const std::string&,
                                                     const std::shared_ptr<QVAccount>& account) {
    if (code == Code::None) start_session(account);
}

void QVAccountSessions::start_session(const std::shared_ptr<QVAccount>& account) {
    qv_account = account;
    m_session_account = account;
    if (!account || !account->IsLoggedIn()) {
        return on_session_started_event.raise(Code::ClientNotAllowed, "user is not logged in.", account);
    }
    send({{std::string(KEY_ACTION), ACTION_SESSION_START},
          {std::string(KEY_SESSION_TOKEN), account->SessionToken()},
          {std::string(KEY_QV_ID), account->QVID},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         true, {this, &QVAccountSessions::session_started_listener});
}

void QVAccountSessions::session_started_listener(const Relay& relay) {
    const auto [code, message] = relay_result(relay);
    on_session_started_event.raise(code, message, m_session_account);
}

void QVAccountSessions::renew_token(const std::shared_ptr<QVAccount>& account) {
    qv_account = account;
    if (!account || account->RenewTokenPending) return;
    m_renew_account = account;
    account->RenewTokenPending = true;
    on_account_renew_token_started_event.raise();

    const std::string old_token = account->SessionToken();
    account->set_session_token({});
    DataEncryptor::clear_server_keys();
    send({{std::string(KEY_ACTION), ACTION_ACCOUNT_RENEW_TOKEN},
          {std::string(KEY_SESSION_TOKEN), old_token},
          {std::string(KEY_QV_ID), account->QVID},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         false, {this, &QVAccountSessions::renew_token_finished_listener});
}

void QVAccountSessions::renew_token_finished_listener(const Relay& relay) {
    auto [code, message] = relay_result(relay);
    if (code != Code::None) return renew_token_result(code, message);
    const auto data = relay->ResponseData();
    const Engine::Value* token = data ? data->get(KEY_SESSION_TOKEN) : nullptr;
    if (!token || !token->as_text() || token->as_text()->empty()) {
        return renew_token_result(Code::ClientMissingData, "Session Token missing");
    }
    const Engine::Value* key = data->get(KEY_PUBLIC_KEY);
    if (!key || !key->as_text() || !DataEncryptor::set_server_public_key(*key->as_text())) {
        return renew_token_result(Code::ClientInvalidKey, "Failed to get authorization data from server");
    }
    m_renew_account->set_session_token(*token->as_text());
    if (m_renew_account->SaveToPrefs) m_renew_account->save();
    send_session_cypher_keys(m_renew_account);
    renew_token_result(Code::None, {});
}

void QVAccountSessions::renew_token_result(ErrorCode code, const std::string& message) {
    m_renew_account->RenewTokenPending = false;
    on_account_renew_token_finished_event.raise(code, message, m_renew_account);
    const Engine::ValueMap additional{{"errorMessage", message}};
    send_social_connect_metric(MetricsKeysAccountsManager::TAG_SYSTEM_NAME,
                               {{"socialPlatform", "AcctMgr"},
                                {"errorCode", error_code_text(code)},
                                {"action", "RenewToken"},
                                {"connectedUserID", UserIDs::get_user_id(UserIDType::PlayerID)},
                                {"additionalData", Engine::Json::write(additional)}});
}

}  // namespace Ostrik
