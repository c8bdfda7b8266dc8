#pragma once

#include <atomic>

#include "engine/core/event.h"

namespace Engine {

/// The running program, as the game may address it.
class Application {
public:
    /// Only asks: the main loop serves the request after the frame. Safe from any thread and from a signal handler.
    static void quit() { s_is_quit_requested = true; }
    /// As `quit`, but the queries cannot keep the program running: for a signal, which no player is there to answer.
    static void quit_unasked() {
        s_is_quit_forced = true;
        s_is_quit_requested = true;
    }
    static bool IsQuitRequested() { return s_is_quit_requested; }
    /// While the queries are asked: whatever they answer, the program quits.
    static bool IsQuitForced() { return s_is_quit_forced; }

    /// `query` is asked before the program quits; answering false keeps it running, unless the quit is forced.
    static void add_quit_query(Delegate<bool()> query);

    /// Takes up the request, if there is one, and asks every query. True when the program is to quit.
    static bool serve_quit_request();

    /// Raised last of all, after the scene has heard of the quit: the moment to join threads and close files.
    static inline Event<> on_shutdown_event;

private:
    static inline std::atomic<bool> s_is_quit_requested = false;
    static inline std::atomic<bool> s_is_quit_forced = false;
};

}  // namespace Engine
