#include "framework/config/remote_config_services.h"

#include "framework/analytics/metrics.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/network/network_state_manager.h"

namespace Ostrik {

bool RemoteConfigServices::IsConnected() const {
    return NetworkStateManager::isConnected();
}

std::string RemoteConfigServices::AbbreviatedGameName() const {
    return AppIDs::AbbreviatedGameName().value_or("");
}

void RemoteConfigServices::query_network_services(const Engine::Action<>& on_loaded) {
    // TODO(server): subscribe to QueryNetworkServices::OnServicesLoaded and initialize it, in place of this answer.
    on_loaded();
}

RemoteConfigServices::Place RemoteConfigServices::Location() const {
    // TODO(server): QueryNetworkServices::Location.
    return {};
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
