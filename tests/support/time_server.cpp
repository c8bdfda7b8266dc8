#include "support/time_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/device/settings.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/network/network_state_manager.h"
#include "standins/install.h"
#include "support/frames.h"

namespace Testing {

TimeServer::TimeServer() : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0) throw Engine::Error("no free port");
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
    Engine::Settings::set("time.hosts", "127.0.0.1");
    Engine::Settings::set("time.port", std::to_string(ntohs(address.sin_port)));
    Engine::Scene::on_frame_start_event.subscribe(this, &TimeServer::serve);
}

void TimeServer::answer(Engine::DateTime date) {
    const auto seconds = static_cast<std::uint32_t>((date - Engine::DateTime(1900, 1, 1)).TotalSeconds());
    m_reply = Engine::Bytes(48);
    for (int i = 0; i < 4; ++i) (*m_reply)[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
}

void TimeServer::close() {
    if (m_socket >= 0) ::close(std::exchange(m_socket, -1));
}

void TimeServer::serve() {
    Engine::Bytes request(100);
    sockaddr_storage client;
    socklen_t size = sizeof(client);
    const auto count =
        recvfrom(m_socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client), &size);
    if (count < 0) return;
    request.resize(count);
    m_requests.push_back(request);
    if (m_reply) sendto(m_socket, m_reply->data(), m_reply->size(), 0, reinterpret_cast<sockaddr*>(&client), size);
}

void start_network_state() {
    Standins::install();
    Ostrik::MainThreadDispatcher::initialize();
    Ostrik::NetworkStateManager::Instance().initialize();
    settle_network();
}

void settle_network() {
    // A result that is heard may start the next request.
    for (int round = 0; round < 3; ++round) {
        finish_pending_work();
        Engine::Scene::run_frame(0);
    }
}

}  // namespace Testing
