#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ostrik {

/// One social account linked to the studio account.
struct QVAccountSocialLinkData {
    /// The adapter's server key, the prefix of its request keys.
    std::string ServerKey;
    std::string UserID;
    std::string SessionToken;
};

/// The player's studio account as this device knows it, kept in the preferences with the keys of the encrypted
/// channel. The credentials among them are stored protected.
class QVAccount {
public:
    using Links = std::map<std::string, QVAccountSocialLinkData>;

    static constexpr std::string_view SAVE_KEY_QV_ID = "AccountsManager::qv_id";
    static constexpr std::string_view SAVE_KEY_SESSION_TOKEN = "AccountsManager::session_token";
    static constexpr std::string_view SAVE_KEY_DISPLAY_NAME = "AccountsManager::display_name";
    static constexpr std::string_view SAVE_KEY_USERNAME = "AccountsManager::username";
    static constexpr std::string_view SAVE_KEY_PASSWORD = "AccountsManager::password_hash";
    static constexpr std::string_view SAVE_KEY_SOCIAL_LIST = "AccountsManager::social_list";
    static constexpr std::string_view SAVE_KEY_PREFIX = "AccountsManager::";
    static constexpr std::string_view SAVE_KEY_CLIENT_RSA = "AccountsManager::de_c";
    static constexpr std::string_view SAVE_KEY_SERVER_RSA = "AccountsManager::de_s";
    static constexpr std::string_view SAVE_KEY_AES = "AccountsManager::de_a";
    static constexpr std::string_view SAVE_KEY_HMAC = "AccountsManager::de_h";
    /// The setting that holds the account-hash key.
    static constexpr std::string_view OBFUSCATION_KEY_SETTING = "accounts.hash_key";

    /// The shared record, which the accounts manager makes its main account.
    static const std::shared_ptr<QVAccount>& Instance();

    /// The account-hash key: one value for every install, which can never change once accounts exist.
    static std::string OBFUSCATION_KEY();
    /// SHA-256, as lower-case hex, of the username encrypted under the account-hash key.
    static std::string generate_password_hash(std::string_view initial_value);

    void link_social_account(const std::string& adapter_id, const std::string& server_id,
                             const std::string& social_user_id, const std::string& social_session_token);
    void link_logged_in_social_accounts();
    void unlink_social_account(const std::string& adapter_id);
    bool is_social_account_linked(const std::string& adapter_id) const;
    void update_social_token(const std::string& adapter_id, const std::string& social_session_token);
    void set(const QVAccount& account_in);
    void clear_login_credentials();
    void save() const;
    void load();

    /// A session token is held, or a renewal is pending.
    bool IsLoggedIn() const { return !m_session_token.empty() || RenewTokenPending; }
    const std::string& SessionToken() const { return m_session_token; }
    /// Also the server call's token, which the encrypted calls use.
    void set_session_token(std::string token);
    const Links& LinkedSocialAccounts() const { return m_linked_social_accounts; }

    std::string QVID;
    std::string QVDisplayName;
    std::string QVUsername;
    std::string QVPasswordHash;
    bool SaveToPrefs = false;
    bool RenewTokenPending = false;
    bool ChangeInProgress = false;

private:
    Links m_linked_social_accounts;
    std::string m_session_token;
};

}  // namespace Ostrik
