/*
 * Runs at most one token repair at a time and settles the relays that wait for it. Both entry
 * points go to start, which opens a repair or joins the active one; on_repair_finished then sends
 * each waiting relay again or finishes it with its own error. The active repair is shared static
 * state without a lock.
 */
#include "framework/services/server/qv_fix_token_then_resend.h"

#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

using ErrorCode = QVServerCall::ErrorCode;

void QVFixTokenThenResend::renew(const std::shared_ptr<QVAccount>& account,
                                 const std::shared_ptr<QVServerRelay>& relay) {
    start(account, relay, ErrorCode::ClientTokenExpired);
}

void QVFixTokenThenResend::relogin(const std::shared_ptr<QVAccount>& account,
                                   const std::shared_ptr<QVServerRelay>& relay) {
    start(account, relay, ErrorCode::ClientTokenInvalid);
}

// A server that keeps refusing would otherwise have the caller repair and resend for ever.
void QVFixTokenThenResend::start(const std::shared_ptr<QVAccount>& account, const std::shared_ptr<QVServerRelay>& relay,
                                 ErrorCode final_error) {
    if (!relay) return;
    if (relay->HasBeenRepaired() || !s_service) {
        if (!s_service) DebugManager::log_error("QVFixTokenThenResend: no account service can repair the token.");
        return finish_with_error(relay, final_error);
    }
    relay->set_has_been_repaired(true);
    // The first relay decides between renewal and login. A later one only joins the queue,
    // whichever entry point it used, but keeps its own final error.
    if (s_active_instance) {
        s_active_instance->m_relays.push_back({relay, final_error});
        return;
    }
    // The instance and its first relay must be in place before the service is called, because a
    // `done` raised inside that call would otherwise find no active repair and return.
    s_active_instance = std::make_unique<QVFixTokenThenResend>();
    s_active_instance->m_final_error = final_error;
    s_active_instance->m_relays.push_back({relay, final_error});
    const ITokenRepairService::Done done(&on_repair_finished);
    if (final_error == ErrorCode::ClientTokenExpired) {
        s_service->renew_token(account, done);
    } else {
        s_service->relogin(account, done);
    }
}

void QVFixTokenThenResend::on_repair_finished(ErrorCode code, const std::string& message) {
    if (!s_active_instance) return;
    // Taking the instance out first leaves the static pointer null. A relay that fails during the
    // loop can then open a new repair without changing the list being walked.
    const auto repair = std::move(s_active_instance);
    if (code != ErrorCode::None) {
        DebugManager::log_warning(
            fmt::format("QVFixTokenThenResend: the repair failed: ({}) {}", Engine::enum_name(code), message));
    }
    for (const Waiting& waiting : repair->m_relays) {
        if (code == ErrorCode::None) {
            waiting.Relay->send();
        } else {
            finish_with_error(waiting.Relay, waiting.FinalError);
        }
    }
}

void QVFixTokenThenResend::finish_with_error(const std::shared_ptr<QVServerRelay>& relay, ErrorCode final_error) {
    relay->set_response_error_code(final_error);
    relay->invoke_on_call_finished_event();
}

}  // namespace Ostrik
