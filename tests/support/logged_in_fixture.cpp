#include "support/logged_in_fixture.h"

#include "framework/services/accounts/accounts_manager.h"
#include "framework/services/accounts/qv_account.h"
#include "framework/services/server/qv_server_call.h"
#include "support/frames.h"
#include "support/time_server.h"

namespace Testing {

using Ostrik::QVServerCall;

void LoggedInFixture::TokenRepair::renew_token(const std::shared_ptr<Ostrik::QVAccount>&, Done done) {
    ++repairs;
    pending = std::move(done);
}

void LoggedInFixture::TokenRepair::relogin(const std::shared_ptr<Ostrik::QVAccount>&, Done done) {
    ++repairs;
    pending = std::move(done);
}

void LoggedInFixture::TokenRepair::finish() {
    if (renews_on_server) {
        if (const auto token = sessions->renew(QVServerCall::SessionToken())) QVServerCall::set_session_token(*token);
    }
    // `pending` is emptied before the call, so a repair requested from inside the callback is
    // kept. The report is `None` even when nothing was renewed.
    std::exchange(pending, nullptr)(QVServerCall::ErrorCode::None, "");
}

// The clock reads this object's member, which is ready before the server starts.
LoggedInFixture::LoggedInFixture(Standins::ServerOptions options) : StandInFixture(with_clock(std::move(options))) {
    start();
    repair->sessions = &Sessions();
    Ostrik::QVFixTokenThenResend::set_service(repair);
    start_network_state();
}

// Runs before `m_now` is initialised, so it may only capture `this` and must not read the time. A
// clock that the caller supplies wins, and `set_now` then no longer moves the server's time.
Standins::ServerOptions LoggedInFixture::with_clock(Standins::ServerOptions options) {
    if (!options.now) options.now = [this] { return m_now.load(); };
    options.time_port = -1;
    return options;
}

std::string LoggedInFixture::sign_in(const std::string& username) {
    settle_network();  // a logout that is under way clears the account when it ends
    Ostrik::AccountsManager& accounts = Ostrik::AccountsManager::Instance();
    accounts.initialize();
    // The fixture's repairs stay in charge, so that a test can hold one.
    Ostrik::QVFixTokenThenResend::set_service(repair);
    const auto& account = Ostrik::QVAccount::Instance();
    account->clear_login_credentials();
    account->QVUsername = username;
    bool done = false;
    struct Listener : Engine::Tracked {
    } listener;
    Ostrik::AccountsManager::on_login_complete_event.subscribe(
        &listener, [&done](const Ostrik::AccountsManager::AccountPtr&) { done = true; });
    Ostrik::AccountsManager::on_login_failed_event.subscribe(
        &listener, [](QVServerCall::ErrorCode code, const std::string& message) {
            ADD_FAILURE() << "the login failed: " << Engine::enum_name(code) << " " << message;
        });
    accounts.login_with_credentials(account);
    // Settles at most twenty times; after that the checks below fail the test, but the id is still
    // returned.
    for (int round = 0; round < 20 && !done; ++round) settle_network();
    EXPECT_TRUE(done) << "the login never completed";
    EXPECT_TRUE(accounts.IsLoggedIn());
    return accounts.QVID();
}

void LoggedInFixture::sign_out() {
    Ostrik::QVAccount::Instance()->set_session_token({});
}

void LoggedInFixture::expire_session() {
    Sessions().expire(QVServerCall::SessionToken());
}

}  // namespace Testing
