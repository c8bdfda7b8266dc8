#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/event.h"

namespace Engine {

/// The device's link to the outside. Everything in this folder is started on the main thread, and calls back there
/// at the start of a later frame.
class Network {
public:
    static constexpr const char* UNREACHABLE = "Network is unreachable";

    /// While it is off, every request, lookup and socket fails as unreachable, those in flight included.
    static bool IsOn() { return s_is_on; }
    static void set_is_on(bool is_on);

    /// A slow link: every web answer reaches its caller only this many seconds of frame time after it came, or fails
    /// as timed out when the request allows less. 0 is a quick link.
    static double LagSeconds() { return s_lag_seconds; }
    static void set_lag_seconds(double seconds) { s_lag_seconds = seconds > 0 ? seconds : 0; }

    /// Sends the web requests to `origin`, such as "http://name", to the Unix domain socket `path` on this machine
    /// instead of the network, without following their redirects; an empty path ends that.
    static void set_socket_of(std::string_view origin, std::filesystem::path path);
    /// Empty unless the requests to the origin of `url` go to a socket.
    static std::filesystem::path SocketOf(std::string_view url);

    /// Moves the bytes of web requests without calling anyone back. For a main loop that is paused and runs no frames.
    static void keep_transferring();

    /// At quit: gives web requests a moment to leave, drops the rest and joins the workers. Nobody is called back.
    static void shut_down();

    static inline Event<bool> on_changed_event;

private:
    static inline bool s_is_on = true;
    static inline double s_lag_seconds = 0;
};

}  // namespace Engine
