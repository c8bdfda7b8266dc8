#include "framework/services/accounts/account_component.h"

#include "engine/core/data/json.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/qv_fix_token_then_resend.h"

namespace Ostrik {

void AccountComponent::set_unit_test_response(std::string_view json) {
    const auto reply = Engine::Json::parse(json);
    if (!reply || !reply.value.IsMap()) {
        return DebugManager::log_error("AccountsManager: set_unit_test_response: the reply is not a JSON object.");
    }
    m_unit_test_response.push_back(reply.value);
}

void AccountComponent::set_unit_test_response(Engine::ValueMap dictionary) {
    m_unit_test_response.push_back(std::move(dictionary));
}

std::shared_ptr<EndpointsRelay> AccountComponent::send(Engine::ValueMap body, bool encrypted, Listener finished) {
    std::optional<Engine::Value> canned;
    if (!m_unit_test_response.empty()) {
        canned = std::move(m_unit_test_response.front());
        m_unit_test_response.pop_front();
    }
    auto relay = std::make_shared<EndpointsRelay>();
    relay->on_call_finished_event.subscribe(std::move(finished));
    relay->send(URL_ID, std::make_shared<Engine::ValueMap>(std::move(body)), encrypted, std::move(canned));
    return relay;
}

bool AccountComponent::repair_token(const std::shared_ptr<QVAccount>& account,
                                    const std::shared_ptr<EndpointsRelay>& relay) {
    if (relay->should_renew_token()) {
        QVFixTokenThenResend::renew(account, relay);
        return true;
    }
    if (relay->should_relogin()) {
        QVFixTokenThenResend::relogin(account, relay);
        return true;
    }
    return false;
}

}  // namespace Ostrik
