#include "framework/services/server/dispatch.h"

#include "framework/services/server/dispatch_http.h"
#include "framework/services/server/dispatch_qv_server.h"

namespace Ostrik {

std::vector<std::shared_ptr<Dispatch>>& Dispatch::Handlers() {
    static std::vector<std::shared_ptr<Dispatch>> s_dispatch_handlers = {std::make_shared<DispatchQVServer>(),
                                                                         std::make_shared<DispatchHttp>()};
    return s_dispatch_handlers;
}

std::map<std::string, Dispatch::ChannelCallback, std::less<>>& Dispatch::Callbacks() {
    static std::map<std::string, ChannelCallback, std::less<>> s_callbacks;
    return s_callbacks;
}

std::map<std::string, Dispatch::ChannelCallback, std::less<>>& Dispatch::ErrorCallbacks() {
    static std::map<std::string, ChannelCallback, std::less<>> s_error_callbacks;
    return s_error_callbacks;
}

std::shared_ptr<Dispatch> Dispatch::connect(std::string_view uri, std::string_view network_name) {
    const auto parsed = uri.empty() ? std::nullopt : Engine::Uri::parse(uri);
    if (!parsed) return nullptr;
    for (const auto& handler : Handlers()) {
        if (handler->serves(parsed->scheme)) return handler->clone_and_connect(*parsed, network_name);
    }
    return nullptr;
}

std::shared_ptr<Dispatch> Dispatch::listen(std::string_view uri) {
    const auto parsed = uri.empty() ? std::nullopt : Engine::Uri::parse(uri);
    if (!parsed) return nullptr;
    for (const auto& handler : Handlers()) {
        if (handler->serves(parsed->scheme)) return handler->clone_and_listen(*parsed);
    }
    return nullptr;
}

void Dispatch::register_handler(std::shared_ptr<Dispatch> dispatcher) {
    if (dispatcher) Handlers().push_back(std::move(dispatcher));
}

void Dispatch::set_receive_callback(ChannelCallback callback, std::string_view channel) {
    Callbacks()[std::string(channel.empty() ? DEFAULT_CHANNEL : channel)] = std::move(callback);
}

void Dispatch::set_error_callback(ChannelCallback callback, std::string_view channel) {
    ErrorCallbacks()[std::string(channel.empty() ? DEFAULT_CHANNEL : channel)] = std::move(callback);
}

bool Dispatch::call(const Engine::Value& contents, std::string_view channel) const {
    const auto found = Callbacks().find(channel.empty() ? DEFAULT_CHANNEL : channel);
    if (found == Callbacks().end()) return false;
    found->second(m_network_name, contents);
    return true;
}

void Dispatch::set_control(std::string_view key, Engine::Value value) {
    if (value.IsNull()) {
        m_controls.erase(std::string(key));
    } else {
        m_controls.insert_or_assign(std::string(key), std::move(value));
    }
}

bool Dispatch::serves(std::string_view scheme) const {
    return std::ranges::find(m_uri_schemes, scheme) != m_uri_schemes.end();
}

}  // namespace Ostrik
