#pragma once

#include <memory>
#include <optional>

#include "engine/core/data/bytes.h"
#include "engine/core/delegate.h"
#include "engine/core/error.h"
#include "engine/net/dns.h"

namespace Engine {

class SocketError : public Error {
public:
    /// Takes an `errno` value.
    explicit SocketError(int code);

    bool IsNetworkUnreachable() const;

private:
    int m_code;
};

struct Datagram {
    Bytes bytes;
    std::optional<SocketError> error;
};

/// A datagram socket with one peer. No call blocks; `connect` and `send` throw `SocketError`.
class UdpSocket : public std::enable_shared_from_this<UdpSocket> {
public:
    /// `buffer_bytes` is the size asked for the send and receive buffers; 0 leaves the system's.
    static std::shared_ptr<UdpSocket> connect(const IpAddress& address, int port, int buffer_bytes = 0);

    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() { close(); }

    bool IsConnected() const { return m_descriptor >= 0; }

    void send(ByteView bytes);
    /// Waits for one datagram, cut to `max_bytes`, for as long as it takes: end the wait with a `OneShotTimer`.
    void receive(size_t max_bytes, Action<Datagram> on_done);
    /// A receive that still waits is never called back.
    void close();

private:
    explicit UdpSocket(int descriptor) : m_descriptor(descriptor) {}

    std::optional<Datagram> try_receive(size_t max_bytes);

    int m_descriptor;
};

}  // namespace Engine
