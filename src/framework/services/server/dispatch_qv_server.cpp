/*
 * Turns each sent dictionary into one `QVServerCall` against a URL fixed at connect time. Both
 * `send` forms build the call through `create_call`, subscribe to its finish event and only then
 * connect it. They differ in how the answer finds its way: a callback travels inside the
 * subscription, while a channel name waits in `m_server_calls` until `on_call_finished_listener`
 * looks it up.
 */
#include "framework/services/server/dispatch_qv_server.h"

#include "engine/core/data/json.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/qv_server_call.h"

namespace Ostrik {

std::shared_ptr<Dispatch> DispatchQVServer::clone_and_connect(const Engine::Uri& uri, std::string_view network_name) {
    if (uri.scheme != "qv" && uri.scheme != "qvs") return nullptr;
    Engine::Uri http = uri;
    http.scheme = uri.scheme == "qv" ? "http" : "https";
    auto dispatcher = std::make_shared<DispatchQVServer>();
    dispatcher->m_network_name = std::string(network_name);
    dispatcher->m_server_url = http.to_string();
    return dispatcher;
}

// Settings come from the controls at the moment of sending, so a later change does not touch calls
// already made. A control of the wrong type falls back: no encryption, `SYSTEM_VERSION`, or an
// empty nonce.
std::shared_ptr<QVServerCall> DispatchQVServer::create_call(const Engine::Value& data) const {
    const Engine::Value& query = m_controls.value_or(std::string(QUERY_PARAMS_CONTROL));
    const Engine::Value& version = m_controls.value_or(std::string(SYSTEM_VERSION_CONTROL));
    const Engine::Value& encrypted = m_controls.value_or(std::string(ENCRYPTION_FLAG_CONTROL));
    const Engine::Value& nonce = m_controls.value_or(std::string(SECURE_CALL_NONCE_CONTROL));
    return std::make_shared<QVServerCall>(m_server_url, query.as_map(), data.as_map(),
                                          encrypted.as_bool().value_or(false),
                                          static_cast<int>(version.as_int64().value_or(QVServerCall::SYSTEM_VERSION)),
                                          nonce.as_text() ? *nonce.as_text() : std::string());
}

void DispatchQVServer::send(const Engine::Value& data, ReceiveCallback receive_callback) {
    const auto call = create_call(data);
    call->on_call_finished_event.subscribe(
        [receive_callback](const std::shared_ptr<QVServerCall>&, const Engine::Value& result) {
            receive_callback(result);
        });
    call->connect();
}

void DispatchQVServer::send(const Engine::Value& data, std::string_view target_channel) {
    const auto call = create_call(data);
    // Recorded before `connect`, so the listener finds the channel however early the call
    // finishes.
    m_server_calls.push_back({std::string(target_channel), call});
    call->on_call_finished_event.subscribe(std::static_pointer_cast<DispatchQVServer>(shared_from_this()),
                                           &DispatchQVServer::on_call_finished_listener);
    call->connect();
}

void DispatchQVServer::on_call_finished_listener(const std::shared_ptr<QVServerCall>& call,
                                                 const Engine::Value& result) {
    // Matches by pointer identity, so two calls with equal contents stay apart.
    const auto found = std::ranges::find(m_server_calls, call, &ServerCallRecord::ServerCall);
    if (found == m_server_calls.end())
        return DebugManager::log_error("DispatchQVServer: Couldn't find matching QVServerCall object!");
    // The channel is copied and the record erased before the handler runs: `erase` ends the life
    // of `found`, and a handler may send again and grow the vector.
    const std::string channel = found->Channel;
    m_server_calls.erase(found);
    if (!Dispatch::call(result, channel))
        DebugManager::log_error("DispatchQVServer: No system registered to handle messages for system: " + channel);
}

}  // namespace Ostrik
