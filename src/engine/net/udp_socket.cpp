#include "engine/net/udp_socket.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/async/polling.h"
#include "engine/net/network.h"

namespace Engine {

SocketError::SocketError(int code) : Error(std::strerror(code)), m_code(code) {}

bool SocketError::IsNetworkUnreachable() const {
    return m_code == ENETUNREACH;
}

std::shared_ptr<UdpSocket> UdpSocket::connect(const IpAddress& address, int port, int buffer_bytes) {
    if (!Network::IsOn()) throw SocketError(ENETUNREACH);

    const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (port < 1 || port > 0xFFFF || getaddrinfo(address.text.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        throw SocketError(EINVAL);
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> peer(found, freeaddrinfo);

    const int descriptor = ::socket(peer->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) throw SocketError(errno);
    std::shared_ptr<UdpSocket> socket(new UdpSocket(descriptor));
    for (const int buffer : {SO_SNDBUF, SO_RCVBUF}) {
        if (buffer_bytes > 0) setsockopt(descriptor, SOL_SOCKET, buffer, &buffer_bytes, sizeof(buffer_bytes));
    }
    if (::connect(descriptor, peer->ai_addr, peer->ai_addrlen) != 0) throw SocketError(errno);
    return socket;
}

void UdpSocket::send(ByteView bytes) {
    if (!Network::IsOn()) throw SocketError(ENETUNREACH);
    if (::send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) throw SocketError(errno);
}

void UdpSocket::receive(size_t max_bytes, Action<Datagram> on_done) {
    poll_until([self = shared_from_this(), max_bytes, on_done] {
        if (!self->IsConnected()) return true;
        const auto datagram = self->try_receive(max_bytes);
        if (datagram) on_done(*datagram);
        return datagram.has_value();
    });
}

std::optional<Datagram> UdpSocket::try_receive(size_t max_bytes) {
    if (!Network::IsOn()) return Datagram{.error = SocketError(ENETUNREACH)};

    Bytes bytes(max_bytes);
    const ssize_t count = recv(m_descriptor, bytes.data(), bytes.size(), 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return std::nullopt;
    if (count < 0) return Datagram{.error = SocketError(errno)};
    bytes.resize(count);
    return Datagram{.bytes = std::move(bytes)};
}

void UdpSocket::close() {
    if (IsConnected()) ::close(std::exchange(m_descriptor, -1));
}

}  // namespace Engine
