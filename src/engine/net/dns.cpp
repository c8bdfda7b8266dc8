#include "engine/net/dns.h"

#include <cstdlib>
#include <future>
#include <list>

#include <netdb.h>

#include "engine/async/polling.h"
#include "engine/net/network.h"

namespace Engine {
namespace {

std::list<std::future<DnsResult>> s_lookups;

DnsResult resolve(const std::string& host) {
    const addrinfo hints{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found)) return {.error = gai_strerror(error)};

    DnsResult result;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof(text), nullptr, 0, NI_NUMERICHOST) == 0) {
            result.addresses.push_back({text});
        }
    }
    freeaddrinfo(found);
    return result;
}

}  // namespace

void Dns::look_up(std::string host, Action<DnsResult> on_done) {
    const DnsResult unreachable{.error = Network::UNREACHABLE};
    if (!Network::IsOn()) return call_next_frame([=] { on_done(unreachable); });

    // However the program ends, it waits for the lookups that nobody collected.
    [[maybe_unused]] static const bool s_is_joined_at_exit = std::atexit(&Dns::join_workers) == 0;
    const auto lookup = s_lookups.insert(s_lookups.end(), std::async(std::launch::async, resolve, std::move(host)));
    poll_until([=] {
        if (lookup->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        const DnsResult result = lookup->get();
        s_lookups.erase(lookup);
        on_done(Network::IsOn() ? result : unreachable);
        return true;
    });
}

void Dns::join_workers() {
    for (const auto& lookup : s_lookups) lookup.wait();
}

}  // namespace Engine
