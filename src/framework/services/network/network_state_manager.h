#pragma once

#include <optional>

#include "engine/core/data/bytes.h"
#include "engine/core/event.h"
#include "engine/core/time/date_time.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/device/device_utilities.h"

namespace Engine {
class Routine;
}

namespace Ostrik {

class TimeServerProbe;

/// Whether the device is online, and the raw query of a time server. On Android the plug-in says so; on iOS and in the
/// editor a socket is opened towards a time server every ten seconds.
class NetworkStateManager : public Singleton<NetworkStateManager> {
public:
    /// After `MainThreadDispatcher::initialize`.
    void initialize();

    /// False until the first result.
    static bool isConnected() { return s_currently_connected.value_or(false); }
    static bool HasStarted() { return s_currently_connected.has_value(); }
    static bool IsInitialized() { return s_is_initialized; }
    /// Always invalid on Android.
    static Ostrik::NetworkType NetworkType() { return s_network_type; }

    /// At the first result and at every change.
    static auto& OnConnectedEvent() { return on_connected_event; }
    /// Carries the old type and the new.
    static auto& OnNetworkTypeChangedEvent() { return on_network_type_changed_event; }
    /// Carries the zero date for an empty reply. A query that fails otherwise raises nothing.
    static inline Engine::Event<Engine::DateTime> on_date_set_event;

    /// Only the debug menu shows and sets it.
    static inline std::optional<bool> DebugConnectedState;

    /// Dropped while offline; put off while another request runs.
    static void query_network_date();
    /// Ends the running request.
    static void stop();
    /// Reads the time server's reply and raises `on_date_set_event` with its transmit time.
    static void parse_ntp_data(const Engine::Bytes& ntp_data);

private:
    static TimeServerProbe& probe();
    static Engine::Routine continuous_dns_query_coroutine();
    static Engine::Routine continuous_connection_test_coroutine();
    static void check_network_type_changed();

    static void on_network_changed_listener(bool connected);
    static void on_dns_failed();
    static void on_socket_result(bool connected);
    static void set_connected(bool connected);

    static inline Engine::Event<bool> on_connected_event;
    static inline Engine::Event<Ostrik::NetworkType, Ostrik::NetworkType> on_network_type_changed_event;
    static inline std::optional<bool> s_currently_connected;
    static inline Ostrik::NetworkType s_network_type = Ostrik::NetworkType::Invalid;
    static inline bool s_is_initialized = false;
};

}  // namespace Ostrik
