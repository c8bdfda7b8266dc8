/*
 * Resolves the configured hosts and opens a UDP socket to one of their addresses, either only to
 * see whether that succeeds or to send a request and await the reply. Lookups and requests run
 * separately: a lookup fills the address map, and a request reads it at the current host and
 * address index. However a request ends, it goes through `stop`, which closes the socket and
 * releases a query that was put off. The indexes outlive a request, so the next one begins where
 * the last left off.
 */
#include "framework/services/network/time_server_probe.h"

#include <algorithm>
#include <utility>

#include "engine/core/console.h"
#include "engine/device/settings.h"

namespace Ostrik {
namespace {

/// No leap warning, version 3, from a client.
constexpr std::uint8_t NTP_REQUEST_HEADER = 0x1B;

}  // namespace

TimeServerProbe::TimeServerProbe(Listeners listeners)
    : m_listeners(std::move(listeners)),
      m_ntp_servers(Engine::Settings::get_list("time.hosts")),
      m_port(Engine::Settings::get_int("time.port", UDP_PORT_NUMBER)) {}

void TimeServerProbe::look_up_next_host() {
    if (m_dns_query_in_progress || m_ntp_servers.empty()) return;
    query_dns_for_ip_addresses(m_ntp_servers[m_next_lookup_index]);
    // Moves on even if the lookup failed to start, so one bad host does not hold up the rest.
    // Three hosts are taken as 0, 1, 2, 0.
    m_next_lookup_index = (m_next_lookup_index + 1) % m_ntp_servers.size();
}

void TimeServerProbe::query_dns_for_ip_addresses(const std::string& hostname) {
    try {
        Engine::Dns::look_up(hostname, {this, [this, hostname](const Engine::DnsResult& result) {
                                            on_dns_query_complete(hostname, result);
                                        }});
        // Reached only if the lookup did not throw; otherwise the flag would block later lookups
        // with no completion to clear it.
        m_dns_query_in_progress = true;
    } catch (const std::exception& error) {
        Engine::Console::log(
            fmt::format("NetworkStateManager: query_dns_for_ip_addresses: Exception encountered: {}", error.what()));
        m_listeners.on_dns_failed();
    }
}

void TimeServerProbe::on_dns_query_complete(const std::string& hostname, Engine::DnsResult result) {
    m_dns_query_in_progress = false;
    if (result.addresses.empty()) {
        Engine::Console::log(
            result.error.empty()
                ? fmt::format("NetworkStateManager: on_dns_query_complete: Hostname: {0}, 0 IP addresses returned",
                              hostname)
                : "NetworkStateManager: on_dns_query_complete: Exception encountered: " + result.error);
        return m_listeners.on_dns_failed();
    }
    // Keeps the order within each family: v4a, v6a, v4b, v6b becomes v6a, v6b, v4a, v4b.
    std::ranges::stable_partition(result.addresses, &Engine::IpAddress::IsIPv6);
    m_hostname_to_address_mapping[hostname] = std::move(result.addresses);
    m_ever_queried_dns_successfully = true;
}

// A host that has not been resolved gets an empty list here, which `connect_async` checks for
// before it indexes.
const std::vector<Engine::IpAddress>& TimeServerProbe::CurrentAddresses() {
    return m_hostname_to_address_mapping[m_ntp_servers[m_current_ntp_hostname_index]];
}

// The list must not be empty, or the remainder would divide by zero.
void TimeServerProbe::cycle_to_next_address() {
    m_current_ip_address_index = (m_current_ip_address_index + 1) % CurrentAddresses().size();
}

void TimeServerProbe::cycle_to_next_ntp_hostname() {
    m_current_ntp_hostname_index = (m_current_ntp_hostname_index + 1) % m_ntp_servers.size();
    m_current_ip_address_index = 0;
    m_failures = 0;
}

void TimeServerProbe::start(bool is_connect_test) {
    if (m_ntp_servers.empty()) return;
    m_failures = 0;
    m_connection_test_in_progress = true;
    connect_async(is_connect_test);
}

void TimeServerProbe::stop() {
    m_connection_test_in_progress = false;
    close_socket();
    // Comes last because the listener may start a new request, whose socket must not be closed
    // here. The flag is cleared first, so the listener can put off another query.
    if (std::exchange(m_date_query_pending, false)) m_listeners.on_query_due();
}

void TimeServerProbe::connect_async(bool is_connect_test) {
    // For an unresolved host this is 0 >= 0: the request ends without a result, and the next one
    // tries the following host.
    if (m_current_ip_address_index >= CurrentAddresses().size()) {
        cycle_to_next_ntp_hostname();
        return stop();
    }
    try {
        m_socket =
            Engine::UdpSocket::connect(CurrentAddresses()[m_current_ip_address_index], m_port, SOCKET_BUFFER_SIZE);
        // Stays inside the try, so a socket error thrown while sending counts as a failure like
        // one from connecting.
        on_connect_complete(is_connect_test);
    } catch (const Engine::SocketError& error) {
        on_socket_exception(error, is_connect_test);
    }
}

void TimeServerProbe::on_connect_complete(bool is_connect_test) {
    m_listeners.on_socket_result(true);
    if (is_connect_test) return stop();

    Engine::Bytes request(NTP_MESSAGE_SIZE);
    request[0] = NTP_REQUEST_HEADER;
    m_socket->send(request);
    // Whichever of the two comes first closes the socket and cancels the other.
    m_socket->receive(NTP_MESSAGE_SIZE, {this, &TimeServerProbe::on_receive_complete});
    m_timer.start(TIMEOUT, {this, &TimeServerProbe::stop});
}

void TimeServerProbe::on_receive_complete(const Engine::Datagram& reply) {
    if (reply.error) return on_socket_exception(*reply.error, false);
    // The rest of a datagram never follows, so a short one ends the request as a time-out does.
    if (reply.bytes.size() == NTP_MESSAGE_SIZE) m_listeners.on_reply(reply.bytes);
    stop();
}

void TimeServerProbe::on_socket_exception(const Engine::SocketError& error, bool is_connect_test) {
    ++m_failures;
    // Also cancels the timer, which would otherwise cut short the attempt that a retry starts.
    close_socket();
    if (!error.IsNetworkUnreachable()) {
        Engine::Console::log(
            fmt::format("NetworkStateManager: on_socket_exception: Socket exception occurred: {}", error.what()));
        return retry(is_connect_test);
    }
    Engine::Console::log("NetworkStateManager: on_socket_exception: Network is unreachable");
    m_listeners.on_socket_result(false);
    // It may be only this address's family that has no route.
    cycle_to_next_address();
    stop();
}

void TimeServerProbe::retry(bool is_connect_test) {
    // Each address gets one try per request, wherever it began. With two addresses the first
    // failure gives 1 < 2 and moves to the other; the second gives 2 < 2, so the host changes and
    // the request ends.
    if (m_failures < CurrentAddresses().size()) {
        cycle_to_next_address();
        return connect_async(is_connect_test);
    }
    cycle_to_next_ntp_hostname();
    stop();
}

void TimeServerProbe::close_socket() {
    m_timer.cancel();
    if (const auto socket = std::exchange(m_socket, nullptr)) socket->close();
}

}  // namespace Ostrik
