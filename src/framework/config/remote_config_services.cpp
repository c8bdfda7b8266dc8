/*
 * Forwards what the configuration set-up asks to the network, app and analytics classes, and hands
 * their events back through the listeners it is given. It keeps no state of its own, so a test can
 * override one method without regard to the others.
 */
#include "framework/config/remote_config_services.h"

#include "framework/analytics/analytics_plugins.h"
#include "framework/analytics/deltadna/deltadna_manager.h"
#include "framework/analytics/metrics.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/packets/query_network_services.h"

namespace Ostrik {

bool RemoteConfigServices::IsConnected() const {
    return NetworkStateManager::isConnected();
}

std::string RemoteConfigServices::AbbreviatedGameName() const {
    // A missing name becomes an empty text, so callers need no check for an absent value.
    return AppIDs::AbbreviatedGameName().value_or("");
}

void RemoteConfigServices::query_network_services(const Engine::Action<>& on_loaded) {
    // Subscribing comes first, so that an answer raised from inside `initialize` still reaches the
    // listener.
    QueryNetworkServices::OnServicesLoaded.subscribe(on_loaded);
    QueryNetworkServices::initialize();
}

RemoteConfigServices::Place RemoteConfigServices::Location() const {
    const auto& location = QueryNetworkServices::Location;
    // Absent fields turn into empty texts, which `load_split_tests` treats as unknown and does not
    // send.
    return {location.CountryCode.value_or(""), location.Region.value_or("")};
}

void RemoteConfigServices::listen_to_analytics(const AnalyticsListeners& listeners) {
    // The loading scene starts the analytics manager after this, so neither outcome can pass unheard.
    DeltaDNASdk::instance().set_multiple_actions_for_event_trigger(true);
    DeltaDNAManager::OnSessionConfiguredEvent().subscribe(listeners.on_configured);
    DeltaDNAManager::OnSessionConfigurationFailedEvent().subscribe(listeners.on_configuration_failed);
    // This event brings the parameters that end in `RemoteConfigSetup::set_split_test`.
    DeltaDNAManager::Instance().on_game_parameters_received_event.subscribe(listeners.on_game_parameters);
}

void RemoteConfigServices::track_event(std::string_view name, const Engine::ValueMap& parameters) {
    MetricEventData event(std::string(name), parameters);
    Metrics::track_event(event, false, false);
}

}  // namespace Ostrik
