#include "framework/services/accounts/accounts_token_repair.h"

#include "engine/core/lifeline.h"
#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/accounts/qv_account_login.h"
#include "framework/services/accounts/qv_account_sessions.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;
using AccountPtr = std::shared_ptr<QVAccount>;

/// Hears the end of one repair: success once the new keys are sent, or the failure of the renewal or login. Says so
/// once, then stops listening.
class RepairWatch : public Engine::Tracked {
public:
    explicit RepairWatch(ITokenRepairService::Done done, bool is_login) : m_done(std::move(done)) {
        QVAccountSessions::on_cypher_keys_sent_event.subscribe(this, &RepairWatch::on_keys_sent);
        if (is_login) {
            QVAccountLogin::on_qv_account_login_event.subscribe(this, &RepairWatch::on_failure);
        } else {
            QVAccountSessions::on_account_renew_token_finished_event.subscribe(this, &RepairWatch::on_failure);
        }
    }

    static void start(ITokenRepairService::Done done, bool is_login) {
        s_watches.push_back(std::make_unique<RepairWatch>(std::move(done), is_login));
    }

private:
    void on_keys_sent(Code code, const std::string& message, const AccountPtr&) { finish(code, message); }

    void on_failure(Code code, const std::string& message, const AccountPtr&) {
        if (code != Code::None) finish(code, message);
    }

    void finish(Code code, const std::string& message) {
        if (m_finished) return;
        m_finished = true;
        QVAccountSessions::on_cypher_keys_sent_event.unsubscribe(this, &RepairWatch::on_keys_sent);
        QVAccountLogin::on_qv_account_login_event.unsubscribe(this, &RepairWatch::on_failure);
        QVAccountSessions::on_account_renew_token_finished_event.unsubscribe(this, &RepairWatch::on_failure);
        const auto done = m_done;
        std::erase_if(s_watches, [](const auto& watch) { return watch->m_finished; });
        done(code, message);
    }

    ITokenRepairService::Done m_done;
    bool m_finished = false;

    static inline std::vector<std::unique_ptr<RepairWatch>> s_watches;
};

}  // namespace

std::shared_ptr<QVAccount> AccountsTokenRepair::MainAccount() const {
    return AccountsManager::Instance().Account();
}

void AccountsTokenRepair::renew_token(const AccountPtr& account, Done done) {
    RepairWatch::start(std::move(done), false);
    QVAccountSessions::Instance().renew_token(account);
}

void AccountsTokenRepair::relogin(const AccountPtr& account, Done done) {
    RepairWatch::start(std::move(done), true);
    if (!account) return;
    account->set_session_token({});
    account->link_logged_in_social_accounts();
    AccountsManager::renew_social_tokens_then_login(account);
}

}  // namespace Ostrik
