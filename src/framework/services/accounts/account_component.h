#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/lifeline.h"
#include "framework/services/server/qv_server_relay.h"

namespace Ostrik {

class QVAccount;

/// What every account component shares: the queue of canned replies, and the sending of one action through a new
/// relay under the accounts' URL key.
class AccountComponent {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    using Relay = std::shared_ptr<QVServerRelay>;
    using Listener = Engine::Action<Relay>;

    static constexpr std::string_view URL_ID = "AccountsManager";

    /// Decodes the JSON text into a dictionary and queues it; the next request answers with it, without traffic.
    void set_unit_test_response(std::string_view json);
    void set_unit_test_response(Engine::ValueMap dictionary);

protected:
    /// Sends `body` with the next canned reply, if any; `finished` hears of the relay, also after a resend.
    std::shared_ptr<EndpointsRelay> send(Engine::ValueMap body, bool encrypted, Listener finished);

    /// Hands a refused token to the repair, which resends the relay once or finishes it with 60009 or 60010.
    /// False for other codes.
    static bool repair_token(const std::shared_ptr<QVAccount>& account, const std::shared_ptr<EndpointsRelay>& relay);

    std::shared_ptr<QVAccount> qv_account;
    std::deque<Engine::Value> m_unit_test_response;
};

}  // namespace Ostrik
