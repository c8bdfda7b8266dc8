#include "framework/config/remote_config_services.h"

#include "framework/analytics/deltadna/deltadna_manager.h"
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

// The SDK answers once it has started (`DeltaDNAManager::initialize`, in the loading scene's metrics step).
void RemoteConfigServices::listen_to_analytics(const AnalyticsListeners& listeners) {
    DeltaDNASdk::instance().set_multiple_actions_for_event_trigger(true);
    DeltaDNAManager::OnSessionConfiguredEvent().subscribe(listeners.on_configured);
    DeltaDNAManager::OnSessionConfigurationFailedEvent().subscribe(listeners.on_configuration_failed);
    DeltaDNAManager::Instance().on_game_parameters_received_event.subscribe(listeners.on_game_parameters);
}

void RemoteConfigServices::track_event(std::string_view name, const Engine::ValueMap& parameters) {
    MetricEventData event(std::string(name), parameters);
    Metrics::track_event(event, false, false);
}

}  // namespace Ostrik
