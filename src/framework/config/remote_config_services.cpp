#include "framework/config/remote_config_services.h"

#include "framework/analytics/metrics.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/packets/query_network_services.h"

namespace Ostrik {

bool RemoteConfigServices::IsConnected() const {
    return NetworkStateManager::isConnected();
}

std::string RemoteConfigServices::AbbreviatedGameName() const {
    return AppIDs::AbbreviatedGameName().value_or("");
}

void RemoteConfigServices::query_network_services(const Engine::Action<>& on_loaded) {
    QueryNetworkServices::OnServicesLoaded.subscribe(on_loaded);
    QueryNetworkServices::initialize();
}

RemoteConfigServices::Place RemoteConfigServices::Location() const {
    const auto& location = QueryNetworkServices::Location;
    return {location.CountryCode.value_or(""), location.Region.value_or("")};
}

void RemoteConfigServices::listen_to_analytics(const AnalyticsListeners& listeners) {
    // TODO(analytics): allow several actions for an event trigger and subscribe the three, in place of this answer.
    listeners.on_configuration_failed();
}

void RemoteConfigServices::track_event(std::string_view name, const Engine::ValueMap& parameters) {
    MetricEventData event(std::string(name), parameters);
    Metrics::track_event(event, false, false);
}

}  // namespace Ostrik
