#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

struct IpAddress {
    bool IsIPv6() const { return text.find(':') != std::string::npos; }
    bool operator==(const IpAddress&) const = default;

    /// "127.0.0.1" or "::1".
    std::string text;
};

struct DnsResult {
    std::vector<IpAddress> addresses;
    /// Empty unless the lookup failed.
    std::string error;
};

/// Looks host names up on worker threads.
class Dns {
public:
    static void look_up(std::string host, Action<DnsResult> on_done);
    static void join_workers();
};

}  // namespace Engine
