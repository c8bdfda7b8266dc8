#include "engine/net/network.h"

#include <chrono>

#include "engine/net/dns.h"
#include "engine/net/transfer.h"

namespace Engine {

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
