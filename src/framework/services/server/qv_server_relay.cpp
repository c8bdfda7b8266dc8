/*
 * Sends a request to the server, reads the reply into the relay's response fields and raises the
 * finished event. When an EndpointsRelay needs a nonce and holds none, it hands over to the base
 * class, which runs a GetNonce relay, stores the nonce it brings back and calls the virtual send
 * again. GetNonce is itself a relay, so its finished event drives both the success path and the
 * retries. A relay must be owned by a shared_ptr, because raising the event and subscribing to it
 * both use shared_from_this.
 */
#include "framework/services/server/qv_server_relay.h"

#include "engine/core/text/number_text.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/server/dispatch.h"
#include "framework/services/server/dispatch_qv_server.h"
#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::string_view NO_MESSAGE = "Could not parse error message";

// When as_int64 yields nothing, the text form is parsed and kept only if it is whole: "12.0" gives
// 12, while "12.5" or unparsable text gives nullopt, which read_reply turns into UnknownError.
std::optional<int> code_of(const Value& code) {
    if (const auto number = code.as_int64()) return static_cast<int>(*number);
    if (const auto whole = parse_double(code.to_string()); whole && *whole == std::floor(*whole))
        return static_cast<int>(*whole);
    return std::nullopt;
}

}  // namespace

void QVServerRelay::invoke_on_call_finished_event() {
    on_call_finished_event.raise(shared_from_this());
}

// Leaves m_response_data non-null whatever the reply holds, so callers may dereference it
// afterwards. The message changes only when the reply has a code.
void QVServerRelay::read_reply(const Value& response_data, bool code_required) {
    const ValueMap& reply = response_data.Members();
    if (const Value* data = reply.get(DATA_KEY)) {
        // Data that is not a map becomes an empty map; a reply with no data at all keeps the map
        // from an earlier reply.
        m_response_data = data->IsMap() ? data->as_map() : std::make_shared<ValueMap>();
    } else if (!m_response_data) {
        m_response_data = std::make_shared<ValueMap>();
    }
    if (const Value* code = reply.get(CODE_KEY)) {
        m_response_error_code =
            static_cast<ErrorCode>(code_of(*code).value_or(static_cast<int>(ErrorCode::UnknownError)));
        const Value* msg = reply.get(MSG_KEY);
        // A missing message gives NO_MESSAGE, but one that is present and not text gives an empty
        // string.
        m_response_error_message = !msg ? std::string(NO_MESSAGE) : msg->as_text() ? *msg->as_text() : std::string();
    } else if (code_required) {
        // Without a code, the old one is cleared only on request; otherwise the value set before
        // sending stands.
        m_response_error_code = ErrorCode::None;
    }
}

// Restarts the attempt count, so each call gets the full number of tries; retries go through
// request_nonce, which leaves the count alone.
void QVServerRelay::get_nonce(std::string action) {
    m_action_for_nonce = std::move(action);
    m_get_nonce_current_attempts = 0;
    request_nonce();
}

void QVServerRelay::request_nonce() {
    auto nonce = std::make_shared<GetNonce>(m_action_for_nonce);
    // Subscribing has to come before send, which can finish within the call itself, for example
    // with a canned reply or no connection.
    nonce->on_call_finished_event.subscribe(shared_from_this(), &QVServerRelay::on_nonce_call_finished);
    nonce->send();
}

void QVServerRelay::on_nonce_call_finished(const std::shared_ptr<QVServerRelay>& finisher) {
    const auto nonce = std::dynamic_pointer_cast<GetNonce>(finisher);
    if (!nonce) {
        // An empty nonce counts as a failure even when the code is None. Accepting it would make
        // send_body ask for a nonce again with a fresh attempt count.
        DebugManager::log_error(
            "QVServerRelay: on_nonce_call_finished: object passed to m_call_finished was not a GetNonce!");
    } else if (nonce->ResponseErrorCode() == ErrorCode::None && !nonce->Nonce().empty()) {
        m_nonce = nonce->Nonce();
        return send();
    }
    // With a limit of 3, the first and second failures raise the count to 1 and 2 and ask again;
    // the third makes it 3 and falls through to the error.
    if (++m_get_nonce_current_attempts < m_num_get_nonce_attempts_allowed) return request_nonce();
    // The failure is fed in as if the server had replied, so it reaches listeners through the same
    // path as a real answer.
    process_server_response(ValueMap{{std::string(CODE_KEY), static_cast<int>(ErrorCode::ServerMissingNonce)},
                                     {std::string(MSG_KEY), "Could not get a nonce for secure server call."}});
}

void EndpointsRelay::send(std::string_view url_key, std::shared_ptr<ValueMap> server_data,
                          std::optional<bool> encrypted, std::optional<Value> test_response_data) {
    m_response_error_code = ErrorCode::None;
    m_response_error_message.clear();
    // Omitted arguments keep the values of the previous send. The map is shared with the caller,
    // not copied, and send_body writes the install id into it.
    if (server_data) m_server_data = std::move(server_data);
    if (encrypted) m_is_encrypted = *encrypted;
    if (!url_key.empty()) m_url_key = std::string(url_key);
    // A new request may be repaired again; only its resend may not.
    m_has_been_repaired = false;
    send_body(test_response_data);
}

void EndpointsRelay::send() {
    // A reply without a code leaves this field untouched, so an error from the previous try must
    // be cleared here or it would look like the result of the new one.
    m_response_error_code = ErrorCode::None;
    m_response_error_message.clear();
    send_body(std::nullopt);
}

void EndpointsRelay::send_body(const std::optional<Value>& test_response_data) {
    // The connection is made on the first send and reused by later ones, including the send that
    // follows a nonce fetch.
    if (!m_dispatch) m_dispatch = Dispatch::connect(NetworkEnvironmentManager::get_current_url(m_url_key), m_url_key);
    if (!m_dispatch) {
        m_response_error_code = ErrorCode::CallFailed;
        m_response_error_message = "EndpointsRelay: send: Failed to create Dispatch connection!";
        DebugManager::log_error(RZ_SYSTEM_IDENTIFIER, m_response_error_message);
        return invoke_on_call_finished_event();
    }
    m_dispatch->set_control(DispatchQVServer::SYSTEM_VERSION_CONTROL, QVServerCall::SYSTEM_VERSION);
    m_dispatch->set_control(DispatchQVServer::ENCRYPTION_FLAG_CONTROL, m_is_encrypted);
    m_dispatch->set_control(DispatchQVServer::SECURE_CALL_NONCE_CONTROL, m_nonce.empty() ? Value() : Value(m_nonce));
    m_server_data->insert_or_assign(std::string(INSTALL_ID_KEY), UserIDs::InstallID());

    const Value action_value = m_server_data->value_or(std::string(ACTION_KEY));
    // The request pauses here and send_body runs again from the top once the nonce arrives;
    // m_nonce is then filled, so this branch is passed over. Canned replies need no nonce.
    if (m_requires_nonce && action_value.as_text() && !test_response_data && m_nonce.empty()) {
        return get_nonce(*action_value.as_text());
    }
    if (test_response_data) return process_server_response(*test_response_data);

    const auto self = std::static_pointer_cast<EndpointsRelay>(shared_from_this());
    m_dispatch->send(Value(m_server_data), Dispatch::ReceiveCallback(self, &EndpointsRelay::process_server_response));
}

void EndpointsRelay::process_server_response(const Value& response_data) {
    read_reply(response_data, false);
    invoke_on_call_finished_event();
}

GetNonce::GetNonce(std::string_view secure_action) {
    m_server_data->insert_or_assign(std::string(INSTALL_ID_KEY), UserIDs::InstallID());
    // The token is read at construction, and as every retry builds a new GetNonce, each try
    // carries the token current at that moment.
    m_server_data->insert_or_assign(std::string(SESSION_TOKEN_KEY), QVServerCall::SessionToken());
    m_server_data->insert_or_assign(std::string(QV_ID_KEY), UserIDs::get_user_id(UserIDType::QVID));
    m_server_data->insert_or_assign(std::string(ACTION_KEY), ACTION);
    m_server_data->insert_or_assign(std::string(SECURE_SERVER_ACTION_KEY), secure_action);
}

std::string GetNonce::get_url() {
    // Only a non-empty address is cached, so an empty result is looked up again on the next call.
    if (s_url.empty()) {
        s_url = NetworkEnvironmentManager::get_current_url(CORE_ROUTE_SYSTEM_IDENTIFIER);
        if (!s_url.empty()) s_dispatch = Dispatch::connect(s_url, CORE_ROUTE_SYSTEM_IDENTIFIER);
    }
    return s_url;
}

std::shared_ptr<Dispatch> GetNonce::get_dispatch() {
    if (!s_dispatch) s_dispatch = Dispatch::connect(get_url(), CORE_ROUTE_SYSTEM_IDENTIFIER);
    return s_dispatch;
}

void GetNonce::set_dispatch_controls(Dispatch& dispatch) {
    dispatch.set_control(DispatchQVServer::SYSTEM_VERSION_CONTROL, QVServerCall::SYSTEM_VERSION);
    dispatch.set_control(DispatchQVServer::ENCRYPTION_FLAG_CONTROL, true);
    // The nonce request cannot itself carry a nonce, so the control is set to an empty Value.
    dispatch.set_control(DispatchQVServer::SECURE_CALL_NONCE_CONTROL, Value());
}

void GetNonce::send() {
    const auto dispatch = get_dispatch();
    if (!dispatch) {
        DebugManager::log_error("GetNonce: send: Failed to create Dispatch connection!");
        // The code is still None here; the waiting relay recognises the failure by the empty nonce
        // and counts it as an attempt.
        return invoke_on_call_finished_event();
    }
    if (m_unit_test_response_data) return process_server_response(*m_unit_test_response_data);
    set_dispatch_controls(*dispatch);
    const auto self = std::static_pointer_cast<GetNonce>(shared_from_this());
    dispatch->send(Value(m_server_data), Dispatch::ReceiveCallback(self, &GetNonce::process_server_response));
}

void GetNonce::process_server_response(const Value& response_data) {
    NetworkStateManager::DebugConnectedState.reset();
    read_reply(response_data, true);
    const Value& success = response_data[SUCCESS_KEY];
    // A success flag that is missing or not a boolean counts as failure, and the generic error
    // then replaces whatever code and message the reply gave.
    if (!success.as_bool().value_or(false)) {
        m_response_error_code = ErrorCode::UnknownError;
        m_response_error_message = "Unknown Error";
    } else if (const std::string* nonce = (*m_response_data)[NONCE_KEY].as_text()) {
        m_nonce = *nonce;
    }
    invoke_on_call_finished_event();
}

}  // namespace Ostrik
