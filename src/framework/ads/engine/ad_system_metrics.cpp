/*
 * Builds the ad events as maps of named values and hands them to the analytics layer through
 * track(). store_additional_metric_data opens a request: it advances the kind's sequence number
 * and splits the caller's data into generic parameters, kept as values, and the rest, kept as one
 * JSON text. The request, close and reward events of that kind merge both back in until the next
 * request replaces them, while early failures and provider start-ups do not read them. initialize
 * has to run before the first request, because it loads the saved sequence numbers.
 */
#include "framework/ads/engine/ad_system_metrics.h"

#include <algorithm>

#include "engine/core/data/json.h"
#include "engine/device/preferences.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

namespace {

constexpr std::string_view PRODUCTS_RECEIVED = "productsReceived";

// The enumerator's name is part of the saved key, so renaming a kind starts its count again from
// 0.
std::string sequence_key(AdMediation::ServiceType ad_type) {
    return std::string(AdSystemMetrics::AD_SEQUENCE_SAVE_KEY_PREFIX) + Engine::enum_name(ad_type);
}

// A missing key and a value that is not text both give an empty string. Where absent must be told
// from empty, the caller looks the key up itself, as outcome_parameters does for the SDK error
// entries.
std::string text_at(const Engine::ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) return {};
    const auto* text = found->second.as_text();
    return text ? *text : std::string();
}

/// Copies the kind's generic parameters that are not yet present; a clash is logged. Rewards take
/// "productsReceived" too.
void copy_generic(Engine::ValueMap& parameters, const Engine::ValueMap& generic, bool for_reward) {
    for (const auto& [key, value] : generic) {
        if (!for_reward && key == PRODUCTS_RECEIVED) continue;
        // What the event already holds wins over the caller's value. A clash is unexpected because
        // the names set before this call are all in BASE_METRIC_PARAMETER_KEYS, which
        // add_generic_metric_parameter_keys refuses to register.
        if (parameters.contains(key)) {
            const char* clash =
                for_reward ? "AdSystemCoreMetrics: get_base_reward_metrics_dict: additional data has a duplicate key ["
                           : "AdSystemCoreMetrics: track_ad_request: additional data has a duplicate key [";
            DebugManager::log_error(clash + key + "] to base metrics data, this should never happen.");
            continue;
        }
        parameters[key] = value;
    }
}

}  // namespace

// These names are reserved: they cannot be registered as generic, so a caller's value under one of
// them, say "adType", goes into the additionalData JSON instead of competing with the event's own
// field.
const std::vector<std::string>& AdSystemMetrics::BASE_METRIC_PARAMETER_KEYS() {
    static const std::vector<std::string> keys = {"adClicked",         "adError",          "adProvider",
                                                  "adStatus",          "adType",           "adRequestTimeMs",
                                                  "additionalData",    "transactionError", "transactionName",
                                                  "transactionStatus", "transactionType",  "uiLocation"};
    return keys;
}

// Gives every kind an entry in all three maps, so the sequence lookups do not report a missing
// kind. Running it again drops the stored request data but rereads the numbers that
// increment_sequence_number saved.
void AdSystemMetrics::initialize() {
    for (const auto type : Engine::enum_members<ServiceType>()) {
        s_additional_data_parameter_jsons[type].clear();
        s_additional_event_data[type].clear();
        s_ad_type_sequence_numbers[type] = Engine::Preferences::get_int(sequence_key(type), 0);
    }
}

// Registration affects only data stored afterwards, since the split into generic and extra data
// happens in store_additional_metric_data.
void AdSystemMetrics::add_generic_metric_parameter_keys(const std::vector<std::string>& parameter_keys) {
    if (parameter_keys.empty()) {
        DebugManager::log_error("AdSystemMetrics: add_generic_metric_parameter_keys: no keys provided.");
        return;
    }
    auto& generic = s_generic_metric_parameters;
    const auto& base = BASE_METRIC_PARAMETER_KEYS();
    for (const auto& key : parameter_keys) {
        // The list grows inside the loop, so a new name repeated within one call is added once:
        // {"a", "a", "adType"} adds just "a".
        if (std::ranges::find(generic, key) != generic.end() || std::ranges::find(base, key) != base.end()) continue;
        generic.push_back(key);
    }
}

void AdSystemMetrics::increment_sequence_number(ServiceType ad_type) {
    auto found = s_ad_type_sequence_numbers.find(ad_type);
    if (found == s_ad_type_sequence_numbers.end()) {
        DebugManager::log_error(
            "AdSystemMetrics: increment_sequence_number: could not find sequence number for ad "
            "type: " +
            Engine::enum_name(ad_type));
        // Counting starts from 0 here without looking at the saved number, which is why initialize
        // must come first.
        found = s_ad_type_sequence_numbers.emplace(ad_type, 0).first;
    }
    ++found->second;
    Engine::Preferences::set_int(sequence_key(ad_type), found->second);
    // Flushed on every step, so that a number already used is not handed out again if the process
    // ends abruptly.
    Engine::Preferences::flush();
}

int AdSystemMetrics::get_sequence_number(ServiceType ad_type) {
    const auto found = s_ad_type_sequence_numbers.find(ad_type);
    if (found != s_ad_type_sequence_numbers.end()) return found->second;
    DebugManager::log_error("AdSystemMetrics: get_sequence_number: could not find sequence number for ad type: " +
                            Engine::enum_name(ad_type));
    // Storing the 0 means that the error is logged only once for a kind that was not set up.
    s_ad_type_sequence_numbers[ad_type] = 0;
    return 0;
}

// Has to run before the outcome events of a request, since they read what is stored here. The
// number is advanced first, so the value read back below is the new request's own.
void AdSystemMetrics::store_additional_metric_data(ServiceType ad_type, const Engine::ValueMap* new_data) {
    increment_sequence_number(ad_type);
    auto& generic = s_additional_event_data[ad_type];
    auto& extra_json = s_additional_data_parameter_jsons[ad_type];
    // Clearing comes before the early return, so a request without data does not inherit that of
    // the previous one.
    generic.clear();
    extra_json.clear();
    // Such a request still uses up a number, but its outcome events carry no additionalData and
    // therefore no "adSequence".
    if (!new_data || new_data->empty()) return;

    const auto& generic_keys = s_generic_metric_parameters;
    Engine::ValueMap extra;
    // With the default generic keys, {"uiSource": "shop", "level": 7} keeps uiSource as a
    // parameter of its own and sends level to the extra data; as request 12, the JSON then holds
    // level 7 and adSequence 12.
    for (const auto& [key, value] : *new_data) {
        if (std::ranges::find(generic_keys, key) != generic_keys.end()) {
            generic[key] = value;
        } else {
            extra[key] = value;
        }
    }
    // Set after the loop, so the counter replaces an "adSequence" that the caller may have passed.
    extra["adSequence"] = Engine::Value(get_sequence_number(ad_type));
    extra_json = Engine::Json::write(Engine::Value(std::move(extra)));
}

// The common part of the request and close events; is_close only picks the wording of the log. An
// empty status or empty details give no map, and the callers then send nothing.
std::optional<Engine::ValueMap> AdSystemMetrics::outcome_parameters(bool is_close, ServiceType ad_type,
                                                                    std::string_view ad_status,
                                                                    const Engine::ValueMap& details) {
    if (ad_status.empty()) {
        DebugManager::log_error(is_close
                                    ? "AdSystemCore: track_ad_close: ad_status is empty, this should not occur!"
                                    : "AdSystemCore: track_ad_request: ad_status is empty, this should not occur!");
        return std::nullopt;
    }
    if (details.empty()) {
        DebugManager::log_error(
            is_close ? "AdSystemCore: track_ad_close: event_details_dictionary is empty, this should not occur!"
                     : "AdSystemCore: track_ad_request: event_details_dictionary is empty, this should not occur!");
        return std::nullopt;
    }
    Engine::ValueMap parameters;
    parameters["adType"] = Engine::Value(Engine::enum_name(ad_type));
    parameters["adStatus"] = Engine::Value(ad_status);
    parameters["adProvider"] = Engine::Value(text_at(details, "QV_PROVIDER_NAME"));
    parameters["uiLocation"] = Engine::Value(text_at(details, "QV_PLACEMENT_ALIAS"));

    // Codes "3" and "17" with the message "no fill" give "3 | 17 | no fill". The separator depends
    // on the key being present, not on the text before it, so an SDK code on its own gives " |
    // 17".
    std::string error = text_at(details, "ERROR_CODE_QV");
    if (const auto sdk = details.find("ERROR_CODE_SDK"); sdk != details.end()) {
        error += " | " + text_at(details, "ERROR_CODE_SDK");
    }
    if (const auto message = details.find("SDK_ERROR_MESSAGE"); message != details.end()) {
        error += " | " + text_at(details, "SDK_ERROR_MESSAGE");
    }
    if (!error.empty()) parameters["adError"] = Engine::Value(std::move(error));

    copy_generic(parameters, s_additional_event_data[ad_type], false);
    if (const auto& extra = s_additional_data_parameter_jsons[ad_type]; !extra.empty()) {
        parameters["additionalData"] = Engine::Value(extra);
    }
    return parameters;
}

void AdSystemMetrics::track_ad_request(ServiceType ad_type, std::string_view ad_status,
                                       const Engine::ValueMap& event_details_dictionary, int request_time_ms) {
    auto parameters = outcome_parameters(false, ad_type, ad_status, event_details_dictionary);
    if (!parameters) return;
    if (request_time_ms >= 0) (*parameters)["adRequestTimeMs"] = Engine::Value(request_time_ms);
    track("adRequest", *parameters);
}

void AdSystemMetrics::track_ad_close(ServiceType ad_type, std::string_view ad_status,
                                     const Engine::ValueMap& event_details_dictionary, std::optional<bool> was_pressed,
                                     int request_time_ms) {
    auto parameters = outcome_parameters(true, ad_type, ad_status, event_details_dictionary);
    if (!parameters) return;
    if (request_time_ms >= 0) (*parameters)["adRequestTimeMs"] = Engine::Value(request_time_ms);
    // An unknown press leaves "adClicked" out, which keeps it distinct from a known false.
    if (was_pressed) (*parameters)["adClicked"] = Engine::Value(*was_pressed);
    track("adClose", *parameters);
}

Engine::ValueMap AdSystemMetrics::reward_parameters(ServiceType, std::string_view ad_status,
                                                    const std::string& provider_name,
                                                    std::string_view transaction_type) {
    Engine::ValueMap parameters;
    parameters["transactionType"] = Engine::Value(transaction_type);
    parameters["transactionName"] = Engine::Value(provider_name);
    parameters["transactionStatus"] = Engine::Value(ad_status);
    return parameters;
}

void AdSystemMetrics::track_local_transaction(ServiceType ad_type, std::string_view ad_status,
                                              const RewardInfo& reward_info, std::string_view transaction_type) {
    if (ad_status.empty()) {
        DebugManager::log_error("AdSystemCore: track_local_transaction: ad_status is empty, this should not occur!");
        return;
    }
    auto parameters = reward_parameters(ad_type, ad_status, reward_info.m_provider_name, transaction_type);
    parameters["uiLocation"] = Engine::Value(reward_info.m_placement_alias);
    if (!reward_info.m_error_message.empty()) {
        parameters["transactionError"] = Engine::Value(reward_info.m_error_message);
    }
    // The stored data is that of the kind's latest request, so a reward reported after a newer
    // request has begun carries the newer request's data.
    copy_generic(parameters, s_additional_event_data[ad_type], true);
    if (const auto& extra = s_additional_data_parameter_jsons[ad_type]; !extra.empty()) {
        parameters["additionalData"] = Engine::Value(extra);
    }
    track("localTransaction", parameters);
}

// Unlike the overload for RewardInfo, this one sets neither "uiLocation" nor "transactionError";
// it describes the reward itself under "productsReceived".
void AdSystemMetrics::track_local_transaction(ServiceType ad_type, std::string_view ad_status,
                                              const OfferwallRewardInfo& reward_info,
                                              std::string_view transaction_type) {
    if (ad_status.empty()) {
        DebugManager::log_error("AdSystemCore: track_local_transaction: ad_status is empty, this should not occur!");
        return;
    }
    auto parameters = reward_parameters(ad_type, ad_status, reward_info.m_provider_name, transaction_type);
    copy_generic(parameters, s_additional_event_data[ad_type], true);
    if (const auto& extra = s_additional_data_parameter_jsons[ad_type]; !extra.empty()) {
        parameters["additionalData"] = Engine::Value(extra);
    }
    // Built from the inside out. A reward of 50 "Gems" becomes {virtualCurrencies:
    // [{virtualCurrency: {name, amount 50, type}}]}, a list with a single entry.
    Engine::ValueMap currency;
    currency["virtualCurrencyName"] = Engine::Value(reward_info.m_reward_type);
    currency["virtualCurrencyAmount"] = Engine::Value(reward_info.m_reward_amount);
    currency["virtualCurrencyType"] = Engine::Value(DDNA_VIRTUAL_CURRENCY_TYPE);
    Engine::ValueMap entry;
    entry["virtualCurrency"] = Engine::Value(std::move(currency));
    Engine::ValueMap products;
    products["virtualCurrencies"] = Engine::Value(Engine::ValueList{Engine::Value(std::move(entry))});
    // Assigned after copy_generic, so it replaces a "productsReceived" that the caller stored; in
    // the other order copy_generic would log a clash.
    parameters[std::string(PRODUCTS_RECEIVED)] = Engine::Value(std::move(products));
    track("localTransaction", parameters);
}

// Advances the sequence number itself and leaves the stored request data alone, so events of an
// earlier request keep theirs. A request that also goes through store_additional_metric_data uses
// up two numbers.
void AdSystemMetrics::track_early_failure(ServiceType ad_type, std::string_view provider, std::string_view placement,
                                          std::string_view qv_error, Engine::ValueMap* additional_data) {
    increment_sequence_number(ad_type);
    Engine::ValueMap parameters;
    parameters["adType"] = Engine::Value(Engine::enum_name(ad_type));
    parameters["adProvider"] = Engine::Value(provider);
    parameters["adStatus"] = Engine::Value("Failed");
    parameters["uiLocation"] = Engine::Value(placement);
    parameters["adError"] = Engine::Value(qv_error);
    Engine::ValueMap own;
    // The local map stands in when the caller gives none, so the JSON holds at least "adSequence".
    Engine::ValueMap& data = additional_data ? *additional_data : own;
    data["adSequence"] = Engine::Value(get_sequence_number(ad_type));
    // Nothing is split here: generic keys in the caller's map stay inside the JSON too.
    parameters["additionalData"] = Engine::Value(Engine::Json::write(Engine::Value(data)));
    track("adRequest", parameters);
}

void AdSystemMetrics::track_provider_initialized(std::string_view provider, float time) {
    Engine::ValueMap data;
    data["adProvider"] = Engine::Value(provider);
    data["time"] = Engine::Value(time);
    Engine::ValueMap parameters;
    parameters["systemName"] = Engine::Value("AdSys");
    parameters["debugAction"] = Engine::Value("AdInitialized");
    // Provider and time travel inside the JSON rather than as parameters of the event. No ad kind
    // is involved, so no sequence number moves.
    parameters["additionalData"] = Engine::Value(Engine::Json::write(Engine::Value(std::move(data))));
    track("debug", parameters);
}

// The events of this class all leave through here, which is what puts FILTER_TAG on each. The tag
// array is static, so it is built once and outlives the event that is given it.
void AdSystemMetrics::track(std::string event_name, const Engine::ValueMap& parameters) {
    static const std::string tags[] = {std::string(FILTER_TAG)};
    MetricEventData event(std::move(event_name), parameters, tags);
    Metrics::track_event(event, false, false);
}

}  // namespace Ostrik
