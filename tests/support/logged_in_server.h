#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/services/server/qv_fix_token_then_resend.h"
#include "standins/server/stand_in_server.h"
#include "support/sandbox.h"

namespace Testing {

/// Our server on loopback, the device online towards it, and a player whose session was opened directly in the
/// server's sessions, as a login would have left it.
class LoggedInServer {
public:
    /// Stands for the accounts: a renewal gives the session a new token on the server. Held until `finish`.
    struct TokenRepair : Ostrik::ITokenRepairService {
        std::shared_ptr<Ostrik::QVAccount> MainAccount() const override { return nullptr; }
        void renew_token(const std::shared_ptr<Ostrik::QVAccount>&, Done done) override;
        void relogin(const std::shared_ptr<Ostrik::QVAccount>&, Done done) override;
        /// Renews on the server unless told to leave the session expired, and reports.
        void finish();

        LoggedInServer* server = nullptr;
        bool renews_on_server = true;
        Done pending;
        int repairs = 0;
    };

    explicit LoggedInServer(Standins::ServerOptions options = {});
    ~LoggedInServer();

    /// Opens a session of that account with the device's keys and makes it the device's.
    std::string log_in(const std::string& account_id);
    void expire_session();

    Standins::StandInServer& Server() { return *m_server; }
    Standins::ServerContext& Context() { return m_server->Context(); }
    std::int64_t now() const { return m_now; }
    void set_now(std::int64_t now) { m_now = now; }

    std::shared_ptr<TokenRepair> repair = std::make_shared<TokenRepair>();

private:
    Sandbox m_sandbox;
    /// The server reads it on its own threads.
    std::atomic<std::int64_t> m_now = 1'800'000'000;
    std::unique_ptr<Standins::StandInServer> m_server;
};

}  // namespace Testing
