/*
 * Starts and polls the network-state plug-in, and hands its Android callback on to
 * `on_network_changed_event` through the main-thread dispatcher.
 */
#include "framework/services/network/qv_network_state.h"

#include <utility>

#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/device/phone_plugins.h"

namespace Ostrik {

void QVNetworkState::initialize() {
    if (!std::exchange(s_initialized, true)) NetworkStatePlugin::instance().initialize({});
}

void QVNetworkState::check_current_connection() {
    NetworkStatePlugin::instance().check_current_connection();
}

// The flag is captured by value, since the lambda may run after this call returns.
void QVNetworkStateAndroid::network_change_callback(bool internet_capable) const {
    MainThreadDispatcher::call_on_main([=] { QVNetworkState::on_network_changed_event.raise(internet_capable); });
}

}  // namespace Ostrik
