/*
 * Decides whether the game counts as online and tells it through a callback when that changes. A
 * coroutine, the engine's network event and explicit checks all start the same probe, which ends
 * in report, at once or when the web request answers. Probes are numbered so that a late answer
 * cannot override a newer one.
 */
#include "standins/phone/desktop_network_state.h"

#include "engine/core/console.h"
#include "engine/device/device.h"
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
    // Forgetting the last result makes the next report reach the callback even if nothing has
    // changed.
    m_reported.reset();
    probe();
}

Engine::Routine DesktopNetworkState::watch() {
    // Starting at 30 makes the first round probe at once. While online, the count goes from 0 in
    // steps of 2, so the next probe comes after 15 waits; otherwise each round probes, unless one
    // is still under way.
    for (float waited = ONLINE_PROBE_SECONDS;; waited += OFFLINE_PROBE_SECONDS) {
        if (!m_is_probing && (m_reported != true || waited >= ONLINE_PROBE_SECONDS)) {
            waited = 0;
            probe();
        }
        co_await Engine::Wait::real_seconds(OFFLINE_PROBE_SECONDS);
    }
}

void DesktopNetworkState::probe() {
    // Counted up before the early returns, so that a result found without a request also outdates
    // a request still in flight.
    const int number = ++m_probe_number;
    const auto url = Engine::Settings::get("server.url");
    if (!Engine::Network::IsOn()) return report(false, "the device's network is off");
    if (url.empty()) return report(true);

    m_is_probing = true;
    // Any status will do: only a server that can be reached refuses.
    const auto on_done = [this, number, url](const Engine::WebResponse& response) {
        if (number != m_probe_number) return;
        // Status 0 means that no HTTP answer came; a 404 or 500 still proves the server reachable.
        if (response.status != 0) return report(true);
        report(false, fmt::format("no usable answer from the server {} ({})", url,
                                  response.error.empty() ? "no reply" : response.error));
    };
    Engine::WebRequest::send({.method = Engine::WebMethod::HEAD, .url = url, .timeout_seconds = PROBE_TIMEOUT_SECONDS},
                             {this, on_done});
}

void DesktopNetworkState::report(bool is_reachable, std::string why) {
    m_is_probing = false;
    // Must come before the next line, since it compares the new reason with the one stored last
    // time.
    log_change(is_reachable, why);
    m_absence_logged = is_reachable ? "" : std::move(why);
    // The new result is stored before the callback runs. An empty m_reported differs from both
    // true and false, so the first report is always passed on.
    if (std::exchange(m_reported, is_reachable) != is_reachable) m_callback.network_change_callback(is_reachable);
}

// Once for each new reason, so that the log tells why the game waits for the network without a line every probe.
void DesktopNetworkState::log_change(bool is_reachable, const std::string& why) const {
    // There the game tests the connection itself and goes by that.
    if (Engine::Device::IsIOS() || Engine::Device::IsEditor()) return;
    if (!is_reachable && why != m_absence_logged) {
        Engine::Console::warning(
            fmt::format("The network counts as absent: {}. Checked again every {} s, a try waiting up to {} s.", why,
                        OFFLINE_PROBE_SECONDS, PROBE_TIMEOUT_SECONDS));
    } else if (is_reachable && !m_absence_logged.empty()) {
        Engine::Console::log("The network is back");
    }
}

}  // namespace Standins
