/*
 * Starts a bound HTTP server on a thread and holds the caller while one request goes through it
 * over a raw socket. The two public overloads only build an address, IPv4 or Unix, and pass a
 * sending callback to the shared function. That one installs a handler, starts the thread, waits
 * until the server runs and then calls back. An atomic flag, set by the handler and read by the
 * caller, links the two threads.
 */
#include "standins/server/http_listening.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Standins {
namespace {

// The request text below repeats this path. If they differed, the handler would not set the flag
// and an answered request would cost the caller the full wait.
constexpr const char* FIRST_REQUEST_PATH = "/.first-request";
// "Connection: close" makes the server hang up after its answer, which ends the reading loop
// before the timeout.
constexpr std::string_view FIRST_REQUEST =
    "OPTIONS /.first-request HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
// Limits each send and receive, and separately the wait for the flag.
constexpr auto FIRST_ANSWER_LIMIT = std::chrono::seconds(5);

/// Sends the first request and reads until the server hangs up. A failure only leaves the checker unsure.
bool send_first_request(int family, const sockaddr* address, socklen_t size) {
    const int handle = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) return false;
    const timeval limit{.tv_sec = FIRST_ANSWER_LIMIT.count(), .tv_usec = 0};
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    bool is_answered = false;
    // MSG_NOSIGNAL turns a broken connection into an error instead of a signal that would end the
    // process. A partly sent request counts as failed.
    if (connect(handle, address, size) == 0 && send(handle, FIRST_REQUEST.data(), FIRST_REQUEST.size(), MSG_NOSIGNAL) ==
                                                   static_cast<ssize_t>(FIRST_REQUEST.size())) {
        char buffer[256];
        while (recv(handle, buffer, sizeof(buffer), 0) > 0) is_answered = true;
    }
    ::close(handle);
    return is_answered;
}

void listen_in_background(httplib::Server& server, std::thread& thread, const std::function<bool()>& first_request) {
    // Shared, because the handler stays in the server after this function has returned.
    const auto is_answered = std::make_shared<std::atomic<bool>>(false);
    using Outcome = httplib::Server::HandlerResponse;
    server.set_pre_routing_handler([is_answered](const httplib::Request& in, httplib::Response& out) {
        if (in.path != FIRST_REQUEST_PATH) return Outcome::Unhandled;
        is_answered->store(true);
        out.status = 204;
        return Outcome::Handled;
    });
    thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!server.is_running()) std::this_thread::yield();

    // The answer comes after the flag is set; reading the flag is what orders the rest after the first request.
    if (first_request()) {
        const auto deadline = std::chrono::steady_clock::now() + FIRST_ANSWER_LIMIT;
        while (!is_answered->load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
}

}  // namespace

void listen_in_background(httplib::Server& server, const std::string& host, int port, std::thread& thread) {
    listen_in_background(server, thread, [&host, port] {
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (host != "localhost" && host != "0.0.0.0") inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        return send_first_request(AF_INET, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    });
}

void listen_in_background(httplib::Server& server, const std::filesystem::path& socket_path, std::thread& thread) {
    listen_in_background(server, thread, [&socket_path] {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        const std::string& name = socket_path.native();
        // Leaves room for the closing zero, which the zeroed address already holds. On Linux the
        // field has 108 bytes, so a path of 107 fits.
        if (name.size() >= sizeof(address.sun_path)) return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        return send_first_request(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    });
}

}  // namespace Standins
