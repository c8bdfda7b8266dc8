/*
 * Declares the client side of the server calls: a connected clone holds only a URL and the calls
 * still waiting for a channel answer. Answers arrive through each call's event, so `update` has
 * nothing to do.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/services/server/dispatch.h"

namespace Ostrik {

class QVServerCall;

/// Sends each dictionary as one studio server call, for the schemes "qv" (over http) and "qvs" (over https).
class DispatchQVServer : public Dispatch {
public:
    // The four control names that `create_call` looks up in `m_controls`; they set up the call and
    // are not added to its data.
    static constexpr std::string_view QUERY_PARAMS_CONTROL = "QVServerCallQueryParams";
    static constexpr std::string_view SYSTEM_VERSION_CONTROL = "QVServerCallSystemVersion";
    static constexpr std::string_view ENCRYPTION_FLAG_CONTROL = "QVServerCallEncryptionFlag";
    static constexpr std::string_view SECURE_CALL_NONCE_CONTROL = "QVServerCallSecureCallNonceFlag";

    DispatchQVServer() : Dispatch({"qv", "qvs"}) {}

    std::shared_ptr<Dispatch> clone_and_connect(const Engine::Uri& uri, std::string_view network_name) override;
    std::shared_ptr<Dispatch> clone_and_listen(const Engine::Uri&) override { return nullptr; }
    // True once a URL is set; it says nothing about whether the server answers.
    bool is_connected() const override { return !m_server_url.empty(); }
    void disconnect(std::string_view) override {}
    void send(const Engine::Value& data, std::string_view target_channel) override;
    void send(const Engine::Value& data, ReceiveCallback receive_callback) override;
    void update() override {}

    const std::string& ServerUrl() const { return m_server_url; }

private:
    // Pairs a running call with the channel its answer goes to. Calls sent with a callback get no
    // record.
    struct ServerCallRecord {
        std::string Channel;
        std::shared_ptr<QVServerCall> ServerCall;
    };

    std::shared_ptr<QVServerCall> create_call(const Engine::Value& data) const;
    void on_call_finished_listener(const std::shared_ptr<QVServerCall>& call, const Engine::Value& result);

    std::string m_server_url;
    std::vector<ServerCallRecord> m_server_calls;
};

}  // namespace Ostrik
