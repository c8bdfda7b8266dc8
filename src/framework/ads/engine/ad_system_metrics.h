/*
 * Offers the ad system's analytics calls as static functions over static state, so stored request
 * data and sequence numbers are shared by the whole process and no instance is needed. The usual
 * order is initialize, then store_additional_metric_data for a request, then the track functions
 * for its outcome.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "framework/ads/ad_mediation.h"
#include "framework/ads/engine/offerwall_reward_info.h"
#include "framework/ads/reward_info.h"

namespace Ostrik {

/// The analytics events of the ad system. Per ad kind it keeps a request sequence number that outlasts the process,
/// and the caller's data of the latest request, which every outcome event of that kind carries.
class AdSystemMetrics {
public:
    using ServiceType = AdMediation::ServiceType;

    // Followed by the kind's enumerator name. Changing the prefix leaves the numbers saved so far
    // behind.
    static constexpr std::string_view AD_SEQUENCE_SAVE_KEY_PREFIX = "AdSystemMetrics:sequence_number:";
    static constexpr std::string_view DDNA_VIRTUAL_CURRENCY_TYPE = "PREMIUM_GRIND";
    static constexpr std::string_view FILTER_TAG = "AdSystem";
    static const std::vector<std::string>& BASE_METRIC_PARAMETER_KEYS();

    static void initialize();
    static void add_generic_metric_parameter_keys(const std::vector<std::string>& parameter_keys);
    static void increment_sequence_number(ServiceType ad_type);
    // The number of the latest request, or 0 when the kind has had none.
    static int get_sequence_number(ServiceType ad_type);
    /// Starts a new request of the kind; `new_data` may be null.
    static void store_additional_metric_data(ServiceType ad_type, const Engine::ValueMap* new_data);

    /// A negative time is left out.
    static void track_ad_request(ServiceType ad_type, std::string_view ad_status,
                                 const Engine::ValueMap& event_details_dictionary, int request_time_ms);
    static void track_ad_close(ServiceType ad_type, std::string_view ad_status,
                               const Engine::ValueMap& event_details_dictionary, std::optional<bool> was_pressed,
                               int request_time_ms);
    static void track_local_transaction(ServiceType ad_type, std::string_view ad_status, const RewardInfo& reward_info,
                                        std::string_view transaction_type);
    static void track_local_transaction(ServiceType ad_type, std::string_view ad_status,
                                        const OfferwallRewardInfo& reward_info, std::string_view transaction_type);
    /// The caller's map, when given, gains "adSequence".
    static void track_early_failure(ServiceType ad_type, std::string_view provider, std::string_view placement,
                                    std::string_view qv_error, Engine::ValueMap* additional_data);
    static void track_provider_initialized(std::string_view provider, float time);

    // Refers to the live list: keys registered later show up in it, and adding them may invalidate
    // iterators held over it.
    static const std::vector<std::string>& GenericMetricParameters() { return s_generic_metric_parameters; }

private:
    // No value means that the event must not be sent; the reason is already logged.
    static std::optional<Engine::ValueMap> outcome_parameters(bool is_close, ServiceType ad_type,
                                                              std::string_view ad_status,
                                                              const Engine::ValueMap& details);
    static Engine::ValueMap reward_parameters(ServiceType ad_type, std::string_view ad_status,
                                              const std::string& provider_name, std::string_view transaction_type);
    static void track(std::string event_name, const Engine::ValueMap& parameters);

    // Generic from the start, without registration. The list only grows.
    static inline std::vector<std::string> s_generic_metric_parameters = {"uiSource", "productsReceived"};
    // Replaced as a whole by each stored request, and filled only with keys that were generic at
    // that moment.
    static inline std::map<ServiceType, Engine::ValueMap> s_additional_event_data;
    // An empty text means that there is no extra data, and "additionalData" is then left out.
    static inline std::map<ServiceType, std::string> s_additional_data_parameter_jsons;
    // Kept in step with the saved preferences: increment_sequence_number changes both.
    static inline std::map<ServiceType, int> s_ad_type_sequence_numbers;
};

}  // namespace Ostrik
