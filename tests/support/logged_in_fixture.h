#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/services/server/qv_fix_token_then_resend.h"
#include "support/stand_in_fixture.h"

namespace Testing {

/// Our server started, the device online towards it, and the token repairs of the accounts stood in for; a player
/// logs in with `sign_in`, through the accounts manager, creating the account on the server at its first login.
class LoggedInFixture : public StandInFixture {
protected:
    /// Stands for the accounts: a renewal gives the session a new token on the server. Held until `finish`.
    struct TokenRepair : Ostrik::ITokenRepairService {
        std::shared_ptr<Ostrik::QVAccount> MainAccount() const override { return nullptr; }
        void renew_token(const std::shared_ptr<Ostrik::QVAccount>&, Done done) override;
        void relogin(const std::shared_ptr<Ostrik::QVAccount>&, Done done) override;
        /// Renews on the server unless told to leave the session expired, and reports.
        void finish();

        Standins::ServerSessions* sessions = nullptr;
        bool renews_on_server = true;
        Done pending;
        int repairs = 0;
    };

    explicit LoggedInFixture(Standins::ServerOptions options = {});

    /// Logs in as the account of this user name, the accounts manager's main account, and gives its server id.
    std::string sign_in(const std::string& username);
    /// Forgets the main account's token, so that nobody is logged in.
    static void sign_out();
    void expire_session();
    std::int64_t now() const { return m_now; }
    void set_now(std::int64_t now) { m_now = now; }

    std::shared_ptr<TokenRepair> repair = std::make_shared<TokenRepair>();

private:
    Standins::ServerOptions with_clock(Standins::ServerOptions options);

    /// The server reads it on its own threads.
    std::atomic<std::int64_t> m_now = 1'800'000'000;
};

}  // namespace Testing
