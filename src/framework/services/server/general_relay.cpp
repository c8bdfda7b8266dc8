/*
 * Runs one HTTP exchange through a `Dispatch` and keeps the reply for the getters. The first
 * `send` opens the connection, and later ones reuse it. Failed connections, canned replies and
 * real answers all end by raising `on_call_finished_event`, the first two before `send` returns,
 * so subscribe first. The relay must be owned by a `shared_ptr`, as it passes itself to the event.
 */
#include "framework/services/server/general_relay.h"

#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/dispatch.h"
#include "framework/services/server/network_environment_manager.h"

namespace Ostrik {
namespace {

using namespace Engine;

}  // namespace

void GeneralRelay::send(std::string_view url_key_or_url, const ValueMap& call_params, const Table& header_params,
                        std::optional<Table> test_response_header, std::optional<Bytes> test_response_body) {
    // `process_server_response` writes the error only when the reply has a "code", so an old error
    // has to be cleared here.
    m_response_error_code = static_cast<int>(ErrorCode::None);
    m_response_error_message.clear();
    if (!m_dispatch) {
        const bool is_url = std::regex_search(url_key_or_url.begin(), url_key_or_url.end(), m_rex_url_prefix);
        const std::string url =
            is_url ? std::string(url_key_or_url) : NetworkEnvironmentManager::get_current_url(url_key_or_url);
        m_dispatch = Dispatch::connect(url, url_key_or_url);
    }
    if (!m_dispatch) {
        m_response_error_code = static_cast<int>(ErrorCode::CallFailed);
        m_response_error_message = "send: Failed to create Dispatch connection!";
        DebugManager::log_error(RZ_SYSTEM_IDENTIFIER, m_response_error_message);
        return on_call_finished_event.raise(shared_from_this());
    }
    for (const auto& [name, value] : header_params) m_dispatch->set_control(name, value);
    if (test_response_body) {
        ValueMap reply;
        for (const auto& [name, value] : test_response_header.value_or(Table{})) reply.insert_or_assign(name, value);
        // Written last, so the canned body wins over a header pair named "data".
        reply.insert_or_assign("data", *test_response_body);
        return process_server_response(reply);
    }
    const auto self = shared_from_this();
    m_dispatch->send(call_params, Dispatch::ReceiveCallback(self, &GeneralRelay::process_server_response));
}

void GeneralRelay::process_server_response(const Value& response) {
    m_response_data = response["data"].as_bytes();
    m_response_header.clear();
    if (const auto header = response["header"].as_map()) {
        for (const auto& [name, value] : *header) {
            // Header values that are not text are left out.
            if (value.as_text()) m_response_header[name] = *value.as_text();
        }
    }
    // No "code" means success and keeps `None`. A "code" of 404 is stored as 404, and one that is
    // not an integer becomes `CallFailed`.
    if (const Value& code = response["code"]; !code.IsNull()) {
        m_response_error_code = static_cast<int>(code.as_int64().value_or(static_cast<int>(ErrorCode::CallFailed)));
        const Value& msg = response["msg"];
        m_response_error_message = msg.as_text() ? *msg.as_text() : std::string("Could not parse error message");
    }
    on_call_finished_event.raise(shared_from_this());
}

}  // namespace Ostrik
