/*
 * Connects the ad flows to the configuration, network and metrics services by forwarding to their
 * static functions. The flows call these members instead of the services, so the choice of service
 * is confined to this code. Nothing is stored here, and arguments pass through unchanged except
 * for the optional extra data of an early failure.
 */
#include "framework/ads/ad_system_core_flows.h"
#include "framework/ads/engine/ad_system_config.h"
#include "framework/ads/engine/ad_system_metrics.h"
#include "framework/services/network/network_state_manager.h"

namespace Ostrik {

int AdSystemCoreFlows::banner_cycle_refresh_frequency() const {
    return AdSystemConfig::BannerCycleRefreshFrequency();
}

bool AdSystemCoreFlows::is_network_connected() const {
    return NetworkStateManager::isConnected();
}

void AdSystemCoreFlows::metrics_store_additional_data(AdMediation::ServiceType type, const AdEventData& event_data) {
    // Passes a raw pointer that may be null, as event data is optional; ownership stays with the
    // caller.
    AdSystemMetrics::store_additional_metric_data(type, event_data.get());
}

int AdSystemCoreFlows::metrics_sequence_number(AdMediation::ServiceType type) {
    return AdSystemMetrics::get_sequence_number(type);
}

void AdSystemCoreFlows::metrics_early_failure(AdMediation::ServiceType type, std::string_view reason,
                                              const std::string& placement_alias, std::string_view error_text,
                                              const AdEventData& additional_data) {
    // The map is copied so that the tracker works on its own data and not on the map the caller
    // shares. The copy dies with this call, and absent data becomes a null pointer.
    std::optional<Engine::ValueMap> data;
    if (additional_data) data = *additional_data;
    AdSystemMetrics::track_early_failure(type, reason, placement_alias, error_text, data ? &*data : nullptr);
}

void AdSystemCoreFlows::metrics_ad_request(AdMediation::ServiceType type, std::string_view status,
                                           const Engine::ValueMap& details, int request_time_ms) {
    AdSystemMetrics::track_ad_request(type, status, details, request_time_ms);
}

// The press state has three values: the interstitial click sends true, while the video dismissal
// sends none because it does not know.
void AdSystemCoreFlows::metrics_ad_close(AdMediation::ServiceType type, std::string_view status,
                                         const Engine::ValueMap& details, std::optional<bool> was_pressed,
                                         int request_time_ms) {
    AdSystemMetrics::track_ad_close(type, status, details, was_pressed, request_time_ms);
}

void AdSystemCoreFlows::metrics_local_transaction(AdMediation::ServiceType type, std::string_view status,
                                                  const RewardInfo& reward, std::string_view transaction_type) {
    AdSystemMetrics::track_local_transaction(type, status, reward, transaction_type);
}

}  // namespace Ostrik
