#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/services/server/dispatch.h"

namespace Ostrik {

class HttpCallRequest;
class HttpCallResponse;

/// Sends each dictionary as a plain HTTP request: "method" (POST when missing), "body", and for GET and HEAD the
/// other members as the query. The reply comes back raw: "data" (bytes), "code", "msg" and "header".
class DispatchHttp : public Dispatch {
public:
    static constexpr std::string_view SYSTEM_LOG_ID = "DispatchHttp";
    /// Headers that the plain HTTP callers read or send.
    static constexpr std::string_view LAST_MODIFIED_HEADER = "Last-Modified";
    static constexpr std::string_view VERSION_ID_HEADER = "x-amz-version-id";

    DispatchHttp() : Dispatch({"http", "https"}) {}

    std::shared_ptr<Dispatch> clone_and_connect(const Engine::Uri& uri, std::string_view network_name) override;
    std::shared_ptr<Dispatch> clone_and_listen(const Engine::Uri&) override { return nullptr; }
    bool is_connected() const override { return !m_server_url.empty(); }
    void disconnect(std::string_view) override {}
    void send(const Engine::Value&, std::string_view) override {}
    void send(const Engine::Value& contents, ReceiveCallback receive_callback) override;
    void update() override {}

    const std::string& ServerUrl() const { return m_server_url; }

    /// The query that GET and HEAD append: "?" then "&name=value" for each member but "method" and "body", the values
    /// percent-encoded.
    static std::string query_string(const Engine::ValueMap& contents);

private:
    struct ServerCallRecord {
        std::string Channel;
        std::shared_ptr<HttpCallRequest> Request;
        ReceiveCallback Callback;
        double SendTime = 0;
    };

    void on_server_call_succeeded(const std::shared_ptr<HttpCallResponse>& response);
    void on_server_call_failed(const std::shared_ptr<HttpCallResponse>& response);
    void server_call_failed(const std::shared_ptr<HttpCallResponse>& response, int code);
    void send_response(const std::shared_ptr<HttpCallRequest>& request, const Engine::Value& reply);

    std::string m_server_url;
    std::vector<ServerCallRecord> m_server_calls;
};

}  // namespace Ostrik
