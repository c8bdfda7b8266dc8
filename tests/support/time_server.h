#pragma once

#include <optional>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/lifeline.h"
#include "engine/core/time/date_time.h"

namespace Testing {

/// A time server on a free loopback port, which the settings are pointed at. It answers at the start of a frame.
class TimeServer : public Engine::Tracked {
public:
    TimeServer();
    ~TimeServer() { close(); }

    /// Every request gets this date, in whole seconds, or these bytes; nothing means silence.
    void answer(Engine::DateTime date);
    void answer(std::optional<Engine::Bytes> reply) { m_reply = std::move(reply); }
    /// From now on the port refuses.
    void close();

    const std::vector<Engine::Bytes>& Requests() const { return m_requests; }

private:
    void serve();

    int m_socket;
    std::optional<Engine::Bytes> m_reply;
    std::vector<Engine::Bytes> m_requests;
};

/// Starts network state over the desktop's stand-ins, and runs frames until it has said whether the device is online.
void start_network_state();

/// Runs frames of no length until the network is quiet and its results have been heard.
void settle_network();

}  // namespace Testing
