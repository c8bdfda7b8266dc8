#pragma once

#include "engine/core/event.h"

namespace Ostrik {

/// Brings the reports of the network-state plug-in to the main thread.
class QVNetworkState {
public:
    /// May repeat the last value.
    static inline Engine::Event<bool> on_network_changed_event;

    static void initialize();
    static void check_current_connection();

private:
    static inline bool s_initialized = false;
};

}  // namespace Ostrik
