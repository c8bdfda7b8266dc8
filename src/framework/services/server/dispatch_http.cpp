#include "framework/services/server/dispatch_http.h"

#include "engine/core/text/strings.h"
#include "engine/core/time/clock.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/services/server/http_call.h"

namespace Ostrik {
namespace {

using namespace Engine;

constexpr std::string_view METHOD_KEY = "method";
constexpr std::string_view BODY_KEY = "body";

}  // namespace

std::shared_ptr<Dispatch> DispatchHttp::clone_and_connect(const Uri& uri, std::string_view network_name) {
    if (!serves(uri.scheme)) return nullptr;
    auto dispatcher = std::make_shared<DispatchHttp>();
    dispatcher->m_network_name = to_lower_ascii(network_name);
    dispatcher->m_server_url = uri.to_string();
    return dispatcher;
}

std::string DispatchHttp::query_string(const ValueMap& contents) {
    std::string query = "?";
    for (const auto& [name, value] : contents) {
        if (name == METHOD_KEY || name == BODY_KEY) continue;
        query += "&" + name + "=" + percent_encode(value.to_string());
    }
    return query;
}

void DispatchHttp::send(const Value& contents, ReceiveCallback receive_callback) {
    const double send_time = Clock::RealSeconds();
    auto request = std::make_shared<HttpCallRequest>();
    for (const auto& [name, value] : m_controls) request->set_header(name, value.to_string());

    const ValueMap& members = contents.Members();
    const std::string method = members.value_or(std::string(METHOD_KEY)).to_string();
    if (method.empty() || method == "POST") {
        request->HttpMethod = HttpMethods::POST;
        request->set_url_str(m_server_url);
        if (const Value* body = members.get(BODY_KEY); body && body->as_text()) request->set_data_str(*body->as_text());
    } else if (method == "GET" || method == "HEAD") {
        request->HttpMethod = method == "GET" ? HttpMethods::GET : HttpMethods::HEAD;
        request->set_url_str(m_server_url + query_string(members));
    } else {
        request->HttpMethod = enum_from_name<HttpMethods>(method).value_or(HttpMethods::PUT);
    }

    m_server_calls.push_back({{}, request, std::move(receive_callback), send_time});
    const auto self = std::static_pointer_cast<DispatchHttp>(shared_from_this());
    request->on_call_succeeded_event.subscribe(self, &DispatchHttp::on_server_call_succeeded);
    request->on_call_failed_event.subscribe(self, &DispatchHttp::on_server_call_failed);
    request->Connect();
}

void DispatchHttp::on_server_call_succeeded(const std::shared_ptr<HttpCallResponse>& response) {
    if (!response) return server_call_failed(response, static_cast<int>(ErrorCode::EmptyResponse));
    const int status = static_cast<int>(response->StatusCode);
    if (status >= static_cast<int>(HttpStatus::NotFound)) {
        ValueMap failure{{"code", status},
                         {"msg", "Server returned a failed status code of: " + enum_name(response->StatusCode)}};
        return send_response(response->Request, failure);
    }
    ValueMap header;
    for (const auto& [name, value] : response->Headers()) header.insert_or_assign(name, value);
    ValueMap reply{{"data", response->Data() ? Value(*response->Data()) : Value()},
                   {"code", 0},
                   {"msg", ""},
                   {"header", std::move(header)}};
    send_response(response->Request, reply);
}

void DispatchHttp::on_server_call_failed(const std::shared_ptr<HttpCallResponse>& response) {
    server_call_failed(response, static_cast<int>(ErrorCode::CallFailed));
}

void DispatchHttp::server_call_failed(const std::shared_ptr<HttpCallResponse>& response, int code) {
    if (!response) {
        // Without a response no waiting call can be found to hear of it.
        return DebugManager::log_error(SYSTEM_LOG_ID, "server_call_failed: HttpCallResponse object was null!");
    }
    if (code == static_cast<int>(ErrorCode::CallFailed) && response->ErrorCode != 0) code = response->ErrorCode;
    send_response(response->Request, ValueMap{{"code", code}, {"msg", response->ErrorStr}});
}

void DispatchHttp::send_response(const std::shared_ptr<HttpCallRequest>& request, const Value& reply) {
    const auto found = std::ranges::find(m_server_calls, request, &ServerCallRecord::Request);
    if (found == m_server_calls.end())
        return DebugManager::log_error(SYSTEM_LOG_ID, "send_response: no call is waiting for this reply.");
    const ServerCallRecord record = *found;
    m_server_calls.erase(found);
    if (!record.Channel.empty() && !call(reply, record.Channel)) {
        DebugManager::log_error(SYSTEM_LOG_ID, "send_response: no callback for the channel " + record.Channel);
    }
    record.Callback(reply);
}

}  // namespace Ostrik
