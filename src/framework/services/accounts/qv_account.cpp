#include "framework/services/accounts/qv_account.h"

#include <fmt/format.h>

#include "engine/core/text/strings.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "engine/device/settings.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "framework/services/server/qv_server_call.h"
#include "framework/services/social/social_adapter_base.h"

namespace Ostrik {
namespace {

using Engine::Preferences;
using Engine::ProtectedStore;

std::string link_key(std::string_view adapter_id, std::string_view suffix) {
    return fmt::format("{}{}{}", QVAccount::SAVE_KEY_PREFIX, adapter_id, suffix);
}

}  // namespace

const std::shared_ptr<QVAccount>& QVAccount::Instance() {
    static const auto s_instance = std::make_shared<QVAccount>();
    return s_instance;
}

std::string QVAccount::OBFUSCATION_KEY() {
    return Engine::Settings::get(OBFUSCATION_KEY_SETTING);
}

std::string QVAccount::generate_password_hash(std::string_view initial_value) {
    return CryptoUtilities::hash_sha256(CryptoUtilities::qv_rc4_encrypt(OBFUSCATION_KEY(), initial_value));
}

void QVAccount::link_social_account(const std::string& adapter_id, const std::string& server_id,
                                    const std::string& social_user_id, const std::string& social_session_token) {
    if (adapter_id.empty() || social_user_id.empty()) return;
    m_linked_social_accounts[adapter_id] = {server_id, social_user_id, social_session_token};
}

void QVAccount::link_logged_in_social_accounts() {
    m_linked_social_accounts.clear();
    for (const auto& adapter : SocialAdapterConfig::get_logged_in_social_services()) {
        link_social_account(adapter->AdapterID(), adapter->QVServerKey(), adapter->UserID(), adapter->SessionToken());
    }
}

void QVAccount::unlink_social_account(const std::string& adapter_id) {
    m_linked_social_accounts.erase(adapter_id);
    if (SaveToPrefs) save();
}

bool QVAccount::is_social_account_linked(const std::string& adapter_id) const {
    return m_linked_social_accounts.contains(adapter_id);
}

void QVAccount::update_social_token(const std::string& adapter_id, const std::string& social_session_token) {
    const auto link = m_linked_social_accounts.find(adapter_id);
    if (link == m_linked_social_accounts.end()) return;
    link->second.SessionToken = social_session_token;
    if (SaveToPrefs) save();
}

void QVAccount::set(const QVAccount& account_in) {
    QVID = account_in.QVID;
    QVDisplayName = account_in.QVDisplayName;
    QVUsername = account_in.QVUsername;
    QVPasswordHash = account_in.QVPasswordHash;
    set_session_token(account_in.m_session_token);
    if (&account_in != this) m_linked_social_accounts = account_in.m_linked_social_accounts;
    RenewTokenPending = false;
}

void QVAccount::clear_login_credentials() {
    QVID.clear();
    QVDisplayName.clear();
    QVUsername.clear();
    QVPasswordHash.clear();
    set_session_token({});
    DataEncryptor::clear_server_keys();
    RenewTokenPending = false;
    if (SaveToPrefs) save();
    UserIDs::set_user_id(UserIDType::QVID, {});
}

void QVAccount::set_session_token(std::string token) {
    m_session_token = std::move(token);
    QVServerCall::set_session_token(m_session_token);
}

void QVAccount::save() const {
    std::vector<std::string> ids;
    for (const auto& [adapter_id, link] : m_linked_social_accounts) {
        Preferences::set_string(link_key(adapter_id, "server_id"), link.ServerKey);
        Preferences::set_string(link_key(adapter_id, "user_id"), link.UserID);
        ProtectedStore::set_string(link_key(adapter_id, "session_token"), link.SessionToken);
        ids.push_back(adapter_id);
    }
    Preferences::set_string(SAVE_KEY_SOCIAL_LIST, fmt::format("{}", fmt::join(ids, ",")));
    Preferences::set_string(SAVE_KEY_QV_ID, QVID);
    ProtectedStore::set_string(SAVE_KEY_SESSION_TOKEN, m_session_token);
    Preferences::set_string(SAVE_KEY_DISPLAY_NAME, QVDisplayName);
    Preferences::set_string(SAVE_KEY_USERNAME, QVUsername);
    ProtectedStore::set_string(SAVE_KEY_PASSWORD, QVPasswordHash);
    ProtectedStore::set_string(SAVE_KEY_CLIENT_RSA, DataEncryptor::get_client_key_as_xml());
    Preferences::set_string(SAVE_KEY_SERVER_RSA, DataEncryptor::get_server_key_as_xml());
    ProtectedStore::set_string(SAVE_KEY_AES, DataEncryptor::get_aes_key_as_string());
    ProtectedStore::set_string(SAVE_KEY_HMAC, Engine::to_base64(MessageAuth::SigningKey()));
    Preferences::flush();
}

void QVAccount::load() {
    QVID = Preferences::get_string(SAVE_KEY_QV_ID);
    std::string token = ProtectedStore::get_string(SAVE_KEY_SESSION_TOKEN);
    QVDisplayName = Preferences::get_string(SAVE_KEY_DISPLAY_NAME);
    QVUsername = Preferences::get_string(SAVE_KEY_USERNAME);
    QVPasswordHash = ProtectedStore::get_string(SAVE_KEY_PASSWORD);

    DataEncryptor::generate_new_client_rsa_keys(ProtectedStore::get_string(SAVE_KEY_CLIENT_RSA));
    DataEncryptor::set_server_key_from_xml(Preferences::get_string(SAVE_KEY_SERVER_RSA));
    DataEncryptor::set_aes_key_from_string(ProtectedStore::get_string(SAVE_KEY_AES));
    if (Preferences::has_key(SAVE_KEY_HMAC)) {
        if (auto key = Engine::from_base64(ProtectedStore::get_string(SAVE_KEY_HMAC)); key && !key->empty()) {
            MessageAuth::set_signing_key(std::move(*key));
        }
    }
    // Without a password the next start has to log in again.
    if (QVPasswordHash.empty()) token.clear();
    set_session_token(std::move(token));
    if (!QVID.empty()) UserIDs::set_user_id(UserIDType::QVID, QVID);

    m_linked_social_accounts.clear();
    for (const auto& adapter_id : Engine::split(Preferences::get_string(SAVE_KEY_SOCIAL_LIST), ",")) {
        const std::string id(adapter_id);
        link_social_account(id, Preferences::get_string(link_key(id, "server_id")),
                            Preferences::get_string(link_key(id, "user_id")),
                            ProtectedStore::get_string(link_key(id, "session_token")));
    }
}

}  // namespace Ostrik
