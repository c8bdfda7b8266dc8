#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/one_shot_timer.h"
#include "engine/net/udp_socket.h"

namespace Ostrik {

/// Finds the time servers of the settings and talks to them, one request at a time. Main thread only.
class TimeServerProbe : public Engine::Tracked {
public:
    /// Milliseconds.
    static constexpr int TIMEOUT = 3000;
    static constexpr std::size_t NTP_MESSAGE_SIZE = 48;
    static constexpr int SOCKET_BUFFER_SIZE = 1024;
    static constexpr int UDP_PORT_NUMBER = 123;

    struct Listeners {
        Engine::Action<> on_dns_failed;
        /// True when a socket has connected, false when the network is unreachable.
        Engine::Action<bool> on_socket_result;
        /// Always a whole message.
        Engine::Action<Engine::Bytes> on_reply;
        /// A query that was put off may start now.
        Engine::Action<> on_query_due;
    };

    explicit TimeServerProbe(Listeners listeners);

    bool HasEverResolved() const { return m_ever_queried_dns_successfully; }
    bool IsRunning() const { return m_connection_test_in_progress; }

    /// Takes the hosts in turn; does nothing while a lookup runs.
    void look_up_next_host();

    void start(bool is_connect_test);
    /// Until the running request ends.
    void put_off_query() { m_date_query_pending = true; }
    void stop();

private:
    void query_dns_for_ip_addresses(const std::string& hostname);
    void on_dns_query_complete(const std::string& hostname, Engine::DnsResult result);

    const std::vector<Engine::IpAddress>& CurrentAddresses();
    void cycle_to_next_address();
    void cycle_to_next_ntp_hostname();

    void connect_async(bool is_connect_test);
    void on_connect_complete(bool is_connect_test);
    void on_receive_complete(const Engine::Datagram& reply);
    void on_socket_exception(const Engine::SocketError& error, bool is_connect_test);
    void retry(bool is_connect_test);
    void close_socket();

    Listeners m_listeners;
    std::vector<std::string> m_ntp_servers;
    int m_port;

    /// IPv6 first.
    std::map<std::string, std::vector<Engine::IpAddress>> m_hostname_to_address_mapping;
    std::size_t m_next_lookup_index = 0;
    bool m_dns_query_in_progress = false;
    bool m_ever_queried_dns_successfully = false;

    std::size_t m_current_ntp_hostname_index = 0;
    std::size_t m_current_ip_address_index = 0;
    std::size_t m_failures = 0;
    bool m_connection_test_in_progress = false;
    bool m_date_query_pending = false;
    std::shared_ptr<Engine::UdpSocket> m_socket;
    Engine::OneShotTimer m_timer;
};

}  // namespace Ostrik
