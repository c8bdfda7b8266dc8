#pragma once

#include <string_view>

namespace Standins {

struct ServerContext;

/// The studio metrics server: tokens for the app's key and password, sessions, and events in bulk.
struct MetricsArea {
    static constexpr std::string_view AUTH_PATH = "/metrics/auth";
    static constexpr std::string_view SESSION_PATH = "/metrics/session";
    /// The client appends "bulk" to the URL of its events.
    static constexpr std::string_view EVENTS_PATH = "/metrics/events/bulk";
    static constexpr int TOKEN_LIFETIME_MINUTES = 60;
    static constexpr std::size_t MAX_EVENTS_PER_CALL = 10000;
};

}  // namespace Standins
