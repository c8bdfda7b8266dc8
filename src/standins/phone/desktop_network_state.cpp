#include "standins/phone/desktop_network_state.h"

#include "engine/device/settings.h"
#include "engine/net/network.h"
#include "engine/net/web_request.h"
#include "framework/foundation/runtime/coroutine_manager.h"

namespace Standins {

void DesktopNetworkState::initialize(Ostrik::QVNetworkStateAndroid callback) {
    m_callback = callback;
    Engine::Network::on_changed_event.subscribe(this, [this](bool) { probe(); });
    Ostrik::CoroutineManager::Instance().start_coroutine(this, "watch", watch());
}

void DesktopNetworkState::check_current_connection() {
    m_reported.reset();
    probe();
}

Engine::Routine DesktopNetworkState::watch() {
    for (float waited = ONLINE_PROBE_SECONDS;; waited += OFFLINE_PROBE_SECONDS) {
        if (!m_is_probing && (m_reported != true || waited >= ONLINE_PROBE_SECONDS)) {
            waited = 0;
            probe();
        }
        co_await Engine::Wait::real_seconds(OFFLINE_PROBE_SECONDS);
    }
}

void DesktopNetworkState::probe() {
    const int number = ++m_probe_number;
    const auto url = Engine::Settings::get("server.url");
    if (!Engine::Network::IsOn() || url.empty()) return report(Engine::Network::IsOn());

    m_is_probing = true;
    // Any status will do: only a server that can be reached refuses.
    const auto on_done = [this, number](const Engine::WebResponse& response) {
        if (number == m_probe_number) report(response.status != 0);
    };
    Engine::WebRequest::send({.method = Engine::WebMethod::HEAD, .url = url, .timeout_seconds = PROBE_TIMEOUT_SECONDS},
                             {this, on_done});
}

void DesktopNetworkState::report(bool is_reachable) {
    m_is_probing = false;
    if (std::exchange(m_reported, is_reachable) != is_reachable) m_callback.network_change_callback(is_reachable);
}

}  // namespace Standins
