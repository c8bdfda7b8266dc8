#pragma once

#include "engine/core/delegate.h"

namespace Ostrik {

/// Where work crosses from another thread to the main thread.
class MainThreadDispatcher {
public:
    /// On the main thread, before any other queues work.
    static void initialize();

    /// Any thread. Runs `action` in the next update, or in this one when the queue is being worked off.
    static void call_on_main(Engine::Action<> action);

private:
    static void on_engine_update_listener(float delta_time);
};

}  // namespace Ostrik
