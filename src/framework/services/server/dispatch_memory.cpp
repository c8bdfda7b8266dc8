/*
 * Delivers messages between dispatchers of one process through a static list that
 * `clone_and_listen` and `clone_and_connect` fill. Both `send` forms copy a message into the queue
 * of each listed dispatcher, and nothing is handled until that dispatcher's own `update` runs.
 * Connections are kept apart from delivery: they are weak links in both directions, and sending
 * does not consult them. The list is weak too, so whoever receives a dispatcher must keep it
 * alive.
 */
#include "framework/services/server/dispatch_memory.h"

#include "engine/core/data/json.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

// Expired entries are dropped on each call, so the list needs no unregistering. That erase can
// move entries, so don't call this again while looping over the result.
std::vector<std::weak_ptr<DispatchMemory>>& DispatchMemory::Dispatchers() {
    static std::vector<std::weak_ptr<DispatchMemory>> s_dispatchers;
    std::erase_if(s_dispatchers, [](const auto& dispatcher) { return dispatcher.expired(); });
    return s_dispatchers;
}

std::shared_ptr<Dispatch> DispatchMemory::clone_and_listen(const Engine::Uri& uri) {
    const std::string name = uri.host.value_or("");
    for (const auto& weak : Dispatchers()) {
        // One live listener per name: a second one for the same host gets null. A URI without a
        // host counts as the name "".
        if (const auto dispatcher = weak.lock(); dispatcher && dispatcher->m_network_name == name) return nullptr;
    }
    auto dispatcher = std::make_shared<DispatchMemory>();
    dispatcher->m_network_name = name;
    Dispatchers().push_back(dispatcher);
    return dispatcher;
}

std::shared_ptr<Dispatch> DispatchMemory::clone_and_connect(const Engine::Uri& uri, std::string_view network_name) {
    const std::string name = uri.host.value_or("");
    std::shared_ptr<DispatchMemory> listener;
    for (const auto& weak : Dispatchers()) {
        if (const auto dispatcher = weak.lock(); dispatcher && dispatcher->m_network_name == name)
            listener = dispatcher;
    }
    if (!listener) return nullptr;
    auto dispatcher = std::make_shared<DispatchMemory>();
    dispatcher->m_network_name = Engine::to_lower_ascii(network_name);
    // Registered only after the search above, so a new dispatcher can't find itself as its
    // listener.
    Dispatchers().push_back(dispatcher);
    dispatcher->m_connections.push_back(listener);
    listener->m_connections.push_back(dispatcher);
    return dispatcher;
}

void DispatchMemory::disconnect(std::string_view uri) {
    // An empty `uri` cuts all links. One that does not parse gives the name "", which matches only
    // peers with an empty name and links already expired.
    const auto parsed = uri.empty() ? std::nullopt : Engine::Uri::parse(uri);
    const std::string name = parsed ? parsed->host.value_or("") : std::string();
    const auto matches = [&](const std::weak_ptr<DispatchMemory>& weak) {
        const auto peer = weak.lock();
        return !peer || uri.empty() || peer->m_network_name == name;
    };
    // The peers' links back to this dispatcher go first, while `m_connections` still tells which
    // peers are affected.
    for (const auto& weak : m_connections) {
        const auto peer = weak.lock();
        if (!peer || !matches(weak)) continue;
        std::erase_if(peer->m_connections, [this](const auto& back) { return back.lock().get() == this; });
    }
    std::erase_if(m_connections, matches);
}

void DispatchMemory::queue_everywhere(const Message& message) {
    for (const auto& weak : Dispatchers()) {
        if (const auto dispatcher = weak.lock()) dispatcher->m_messages.push_back(message);
    }
}

void DispatchMemory::send(const Engine::Value& data, std::string_view target_channel) {
    queue_everywhere({std::string(target_channel), {}, data});
}

void DispatchMemory::send(const Engine::Value& data, ReceiveCallback receive_callback) {
    queue_everywhere({{}, std::move(receive_callback), data});
}

void DispatchMemory::update() {
    while (!m_messages.empty()) {
        // The message leaves the queue before its handler runs, so a handler may send again. What
        // it queues here is handled in this same loop.
        const Message message = std::move(m_messages.front());
        m_messages.pop_front();
        // A channel takes precedence; the callback is used only when the channel is empty.
        if (!message.Channel.empty()) {
            if (!call(message.Contents, message.Channel))
                DebugManager::log_error("No system registered to handle messages for system: " + message.Channel);
        } else if (message.Callback) {
            message.Callback(message.Contents);
        } else {
            DebugManager::log_error("No channel or callback specified to handle messages for data: " +
                                    Engine::Json::write(message.Contents));
        }
    }
}

}  // namespace Ostrik
