#include "framework/services/accounts/qv_account_social_link.h"

#include <fmt/format.h>

#include "engine/core/named_enum.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/social/social_manager.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

}  // namespace

void QVAccountSocialLink::validate_all_social_accounts(const std::shared_ptr<QVAccount>& account) {
    qv_account = account;
    m_validate_account = account;
    if (!account) return;
    for (const auto& [adapter_id, link] : account->LinkedSocialAccounts())
        m_account_ids_to_validate.push_back(adapter_id);
    validate_all_social_accounts_listener(Code::None, {});
}

void QVAccountSocialLink::validate_all_social_accounts_listener(ErrorCode, const std::string&) {
    while (!m_account_ids_to_validate.empty() && m_validate_account) {
        const std::string adapter_id = std::move(m_account_ids_to_validate.front());
        m_account_ids_to_validate.pop_front();
        // A link removed while it waited is skipped.
        const auto& links = m_validate_account->LinkedSocialAccounts();
        const auto link = links.find(adapter_id);
        if (link == links.end()) continue;
        const QVAccountSocialLinkData data = link->second;
        return link_social_account(m_validate_account, adapter_id, data.ServerKey, data.UserID, data.SessionToken);
    }
}

void QVAccountSocialLink::link_social_account(const std::shared_ptr<QVAccount>& account, const std::string& adapter_id,
                                              const std::string& server_key, const std::string& social_id,
                                              const std::string& social_token) {
    qv_account = account;
    m_pending_adapter_id = adapter_id;
    send({{std::string(KEY_ACTION), ACTION_ATTACH_ACCOUNT},
          {std::string(KEY_SESSION_TOKEN), account ? account->SessionToken() : std::string()},
          {std::string(KEY_TARGET_ACCOUNTS),
           Engine::ValueMap{{server_key + "_id", social_id}, {server_key + "_session_token", social_token}}},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         true, {this, &QVAccountSocialLink::link_account_finished_listener});
}

void QVAccountSocialLink::link_account_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return link_social_account_result(Code::ClientMissingData, "Server object missing");
    if (repair_token(qv_account, endpoints)) return;
    const ErrorCode code = endpoints->ResponseErrorCode();
    if (code == Code::ServerUserExists) {
        const std::string adapter_id = m_pending_adapter_id;
        if (qv_account) qv_account->unlink_social_account(adapter_id);
        SocialManager::Instance().logout(adapter_id);
    }
    link_social_account_result(code, code == Code::None ? std::string() : endpoints->ResponseErrorMessage());
}

void QVAccountSocialLink::link_social_account_result(ErrorCode code, const std::string& message) {
    if (code != Code::None && code != Code::ServerUserExists) {
        DebugManager::log_error(
            fmt::format("AccountsManager: link_social_account: {0} - {1}", Engine::enum_name(code), message));
    }
    m_pending_adapter_id.clear();
    on_account_link_event.raise(code, message);
}

void QVAccountSocialLink::debug_detach_adapter_from_current_account(const std::shared_ptr<QVAccount>& account,
                                                                    const std::string& adapter_id, bool force_detach) {
    qv_account = account;
    if (!account || account->ChangeInProgress) return;
    if (!account->IsLoggedIn() || account->RenewTokenPending) return;
    m_removal_account = account;
    account->ChangeInProgress = true;
    m_pending_adapter_id = adapter_id;
    if (!SocialManager::Instance().get_adapter(adapter_id)) return end_removal();
    send({{std::string(KEY_ACTION), ACTION_REMOVE_SOCIAL_LINK},
          {std::string(KEY_SESSION_TOKEN), account->SessionToken()},
          {std::string(KEY_TARGET_ACCOUNTS), Engine::ValueList{adapter_id}},
          {std::string(KEY_FORCE_DETACH), force_detach},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()}},
         true, {this, &QVAccountSocialLink::remove_social_link_call_finished_listener});
}

void QVAccountSocialLink::remove_social_link_call_finished_listener(const Relay& relay) {
    const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay);
    if (!endpoints) return end_removal();
    if (repair_token(m_removal_account, endpoints)) return;
    if (endpoints->ResponseErrorCode() == Code::None && endpoints->ResponseData()) {
        if (const auto adapter = SocialManager::Instance().get_adapter(m_pending_adapter_id)) adapter->logout();
    }
    end_removal();
}

void QVAccountSocialLink::end_removal() {
    if (m_removal_account) m_removal_account->ChangeInProgress = false;
    m_pending_adapter_id.clear();
}

void QVAccountSocialLink::debug_erase_social_id_from_all_accounts(const std::shared_ptr<QVAccount>& account,
                                                                  const std::string& server_key,
                                                                  const std::string& social_id) {
    if (server_key.empty()) return;
    qv_account = account;
    send({{std::string(KEY_ACTION), ACTION_DETACH_SOCIAL_ACCOUNT},
          {std::string(KEY_ERASE_ACCOUNT_ID), social_id},
          {std::string(KEY_INSTALL_ID), UserIDs::InstallID()},
          {std::string(KEY_SESSION_TOKEN), account ? account->SessionToken() : std::string()}},
         false, {this, &QVAccountSocialLink::erase_social_id_finished_listener});
}

void QVAccountSocialLink::erase_social_id_finished_listener(const Relay& relay) {
    if (const auto endpoints = std::dynamic_pointer_cast<EndpointsRelay>(relay)) repair_token(qv_account, endpoints);
}

}  // namespace Ostrik
