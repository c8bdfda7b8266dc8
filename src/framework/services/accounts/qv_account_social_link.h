#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/accounts/account_component.h"

namespace Ostrik {

/// Attaches the player's social accounts to the studio account on the server, one at a time, and offers the two
/// developer actions that undo links.
class QVAccountSocialLink : public Singleton<QVAccountSocialLink>, public AccountComponent {
public:
    static constexpr std::string_view ACTION_ATTACH_ACCOUNT = "account/add_social_link";
    static constexpr std::string_view ACTION_REMOVE_SOCIAL_LINK = "debug/account/remove_social_link";
    static constexpr std::string_view ACTION_DETACH_SOCIAL_ACCOUNT = "debug/account/detach_social_account";
    static constexpr std::string_view KEY_ACTION = "action";
    static constexpr std::string_view KEY_SESSION_TOKEN = "session_token";
    static constexpr std::string_view KEY_INSTALL_ID = "install_id";
    static constexpr std::string_view KEY_FORCE_DETACH = "force_detach";
    static constexpr std::string_view KEY_ERASE_ACCOUNT_ID = "social_account_id";
    static constexpr std::string_view KEY_TARGET_ACCOUNTS = "target_accounts";

    static inline Engine::Event<ErrorCode, std::string> on_account_link_event;

    void validate_all_social_accounts(const std::shared_ptr<QVAccount>& account);
    /// Attaches the next queued link; also runs after every attach result.
    void validate_all_social_accounts_listener(ErrorCode code, const std::string& message);
    void link_social_account(const std::shared_ptr<QVAccount>& account, const std::string& adapter_id,
                             const std::string& server_key, const std::string& social_id,
                             const std::string& social_token);
    void debug_detach_adapter_from_current_account(const std::shared_ptr<QVAccount>& account,
                                                   const std::string& adapter_id, bool force_detach);
    void debug_erase_social_id_from_all_accounts(const std::shared_ptr<QVAccount>& account,
                                                 const std::string& server_key, const std::string& social_id);

    const std::string& PendingAdapterID() const { return m_pending_adapter_id; }

private:
    void link_account_finished_listener(const Relay& relay);
    void link_social_account_result(ErrorCode code, const std::string& message);
    void remove_social_link_call_finished_listener(const Relay& relay);
    void end_removal();
    void erase_social_id_finished_listener(const Relay& relay);

    std::string m_pending_adapter_id;
    std::deque<std::string> m_account_ids_to_validate;
    std::shared_ptr<QVAccount> m_validate_account;
    std::shared_ptr<QVAccount> m_removal_account;
};

}  // namespace Ostrik
