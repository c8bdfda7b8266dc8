#include "support/logged_in_fixture.h"

#include "framework/services/server/qv_server_call.h"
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
    std::exchange(pending, nullptr)(QVServerCall::ErrorCode::None, "");
}

// The clock reads this object's member, which is ready before the server starts.
LoggedInFixture::LoggedInFixture(Standins::ServerOptions options) : StandInFixture(with_clock(std::move(options))) {
    start();
    repair->sessions = &Sessions();
    Ostrik::QVFixTokenThenResend::set_service(repair);
    start_network_state();
}

Standins::ServerOptions LoggedInFixture::with_clock(Standins::ServerOptions options) {
    if (!options.now) options.now = [this] { return m_now.load(); };
    options.time_port = -1;
    return options;
}

void LoggedInFixture::expire_session() {
    Sessions().expire(QVServerCall::SessionToken());
}

}  // namespace Testing
