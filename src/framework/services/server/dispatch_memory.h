#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/server/dispatch.h"

namespace Ostrik {

/// An in-process message bus between named dispatchers, for the scheme "mem". A send reaches every named one, the
/// sender too, on its next `update`.
class DispatchMemory : public Dispatch {
public:
    DispatchMemory() : Dispatch({"mem"}) {}

    std::shared_ptr<Dispatch> clone_and_connect(const Engine::Uri& uri, std::string_view network_name) override;
    std::shared_ptr<Dispatch> clone_and_listen(const Engine::Uri& uri) override;
    bool is_connected() const override { return !m_connections.empty(); }
    void disconnect(std::string_view uri = {}) override;
    void send(const Engine::Value& data, std::string_view target_channel) override;
    void send(const Engine::Value& data, ReceiveCallback receive_callback) override;
    void update() override;

private:
    struct Message {
        std::string Channel;
        ReceiveCallback Callback;
        Engine::Value Contents;
    };

    void queue_everywhere(const Message& message);
    static std::vector<std::weak_ptr<DispatchMemory>>& Dispatchers();

    std::deque<Message> m_messages;
    std::vector<std::weak_ptr<DispatchMemory>> m_connections;
};

}  // namespace Ostrik
