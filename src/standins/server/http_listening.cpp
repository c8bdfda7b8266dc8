#include "standins/server/http_listening.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Standins {
namespace {

constexpr const char* FIRST_REQUEST_PATH = "/.first-request";
constexpr std::string_view FIRST_REQUEST =
    "OPTIONS /.first-request HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
constexpr auto FIRST_ANSWER_LIMIT = std::chrono::seconds(5);

/// Sends the first request and reads until the server hangs up. A failure only leaves the checker unsure.
void send_first_request(const std::string& host, int port) {
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0) return;
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (host != "localhost" && host != "0.0.0.0") inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    const timeval limit{.tv_sec = FIRST_ANSWER_LIMIT.count(), .tv_usec = 0};
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        send(handle, FIRST_REQUEST.data(), FIRST_REQUEST.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(FIRST_REQUEST.size())) {
        char buffer[256];
        while (recv(handle, buffer, sizeof(buffer), 0) > 0) continue;
    }
    ::close(handle);
}

}  // namespace

void listen_in_background(httplib::Server& server, const std::string& host, int port, std::thread& thread) {
    const auto is_answered = std::make_shared<std::atomic<bool>>(false);
    server.Options(FIRST_REQUEST_PATH, [is_answered](const httplib::Request&, httplib::Response& out) {
        is_answered->store(true);
        out.status = 204;
    });
    thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!server.is_running()) std::this_thread::yield();

    send_first_request(host, port);
    const auto deadline = std::chrono::steady_clock::now() + FIRST_ANSWER_LIMIT;
    while (!is_answered->load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

}  // namespace Standins
