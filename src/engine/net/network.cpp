#include "engine/net/network.h"

#include <chrono>
#include <map>
#include <string>

#include "engine/net/dns.h"
#include "engine/net/transfer.h"
#include "engine/net/uri.h"

namespace Engine {
namespace {

std::map<std::string, std::filesystem::path, std::less<>>& sockets() {
    static auto* const s_sockets = new std::map<std::string, std::filesystem::path, std::less<>>();
    return *s_sockets;
}

/// "scheme://host[:port]" in normal form; empty for what has no host.
std::string origin_of(std::string_view url) {
    const auto uri = Uri::parse(url);
    return uri && uri->host ? uri->scheme + "://" + uri->Authority() : std::string();
}

}  // namespace

void Network::set_socket_of(std::string_view origin, std::filesystem::path path) {
    const std::string key = origin_of(origin);
    if (key.empty()) return;
    if (path.empty()) {
        sockets().erase(key);
    } else {
        sockets()[key] = std::move(path);
    }
}

std::filesystem::path Network::SocketOf(std::string_view url) {
    if (sockets().empty()) return {};
    const auto found = sockets().find(origin_of(url));
    return found == sockets().end() ? std::filesystem::path() : found->second;
}

void Network::set_is_on(bool is_on) {
    if (is_on == s_is_on) return;
    s_is_on = is_on;
    if (!is_on) Transfer::fail_all(UNREACHABLE);
    on_changed_event.raise(is_on);
}

void Network::keep_transferring() {
    Transfer::advance_all();
}

void Network::shut_down() {
    Transfer::drain(std::chrono::milliseconds(500));
    Dns::join_workers();
}

}  // namespace Engine
