#pragma once

#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "framework/services/device/phone_plugins.h"

namespace Standins {

/// Online means that the device's network is on and the setting "server.url" answers, or is empty. No internet needed.
class DesktopNetworkState : public Ostrik::NetworkStatePlugin, public Engine::Tracked {
public:
    static constexpr float ONLINE_PROBE_SECONDS = 30;
    static constexpr float OFFLINE_PROBE_SECONDS = 2;
    static constexpr double PROBE_TIMEOUT_SECONDS = 5;

    void initialize(Ostrik::QVNetworkStateAndroid callback) override;
    void check_current_connection() override;

private:
    Engine::Routine watch();
    void probe();
    void report(bool is_reachable, std::string why = {});
    void log_change(bool is_reachable, const std::string& why) const;

    Ostrik::QVNetworkStateAndroid m_callback;
    std::optional<bool> m_reported;
    /// Only the latest probe's answer counts.
    int m_probe_number = 0;
    bool m_is_probing = false;
    /// Why the last absence was logged; empty while the network is there.
    std::string m_absence_logged;
};

}  // namespace Standins
