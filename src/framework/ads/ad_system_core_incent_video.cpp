/*
 * Runs incentivised videos from request to reward. A load picks the placement's mediation and
 * first provider, then has that provider's adapter show or cache; the listeners take JSON
 * payloads, record metrics, fall back on failure and raise events. The chosen mediation and
 * provider are members shared by loading, fallback, pause handling and reward parsing, so a new
 * load replaces what later callbacks are compared with. A marker in the preferences is written
 * before the adapter is called and removed when the video becomes inactive; one that is left over
 * is reported as a missed display.
 */
#include <algorithm>
#include <limits>

#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "engine/device/preferences.h"
#include "engine/loop/application.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/analytics/app_health.h"
#include "framework/analytics/apps_flyer.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {

namespace {

constexpr auto INCENT_VIDEO = AdMediation::ServiceType::IncentVideo;

void breadcrumb(const std::string& message) {
    AppHealth::Instance().breadcrumb(message);
}

// A missing key and a value that is not text both come back as an empty string, so callers cannot
// tell the two apart.
std::string text_of(const Engine::ValueMap& details, std::string_view key) {
    const Engine::Value* value = details.get(key);
    const std::string* text = value ? value->as_text() : nullptr;
    return text ? *text : std::string();
}

// The marker of an open display attempt goes to disk at once: the process that shows the ad may be ended before a
// pause or a quit writes the preferences.
void forget_display_attempt() {
    Engine::Preferences::delete_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY);
    Engine::Preferences::delete_key(AdSystemCoreFlows::VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY);
    Engine::Preferences::flush();
}

}  // namespace

int AdSystemCoreFlows::milliseconds_since(Engine::DateTime since) {
    // A time never set lies decades back, beyond what an int holds.
    const double milliseconds = (QVDateTime::Now() - since).TotalMilliseconds();
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined behaviour. An int holds about 24.8 days of milliseconds, so a gap of 30 days
    // (2,592,000,000) comes back as 2,147,483,647.
    return static_cast<int>(std::clamp(milliseconds, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void AdSystemCoreFlows::quit_application() {
    Engine::Application::quit();
}

// Delivers a simulated failure one second later, so the caller has already received its return
// value when the event arrives. The event is captured by reference and must outlive that wait,
// while the alias is copied into the closure. Without a listener or a host at the time of the
// call, nothing is scheduled.
void AdSystemCoreFlows::raise_auto_fail(PlacementEvent& failed_event, const std::string& placement_alias) {
    if (!failed_event.HasListeners()) return;
    auto host = engine_behaviour();
    if (!host) return;
    Engine::RoutineHandle slot;
    CoroutineHelper::wait_to_call(
        host, Engine::Action<>([&failed_event, placement_alias] { failed_event.raise("AutoFail", placement_alias); }),
        slot, 1.0);
}

// Turning the flag off also closes the attempt on disk; turning it on writes no marker, since the
// load does that itself.
void AdSystemCoreFlows::set_is_incent_video_active(bool value) {
    m_incent_video_is_active = value;
    if (!value) forget_display_attempt();
}

// Covers failures that come before any adapter has taken the request. The event is raised
// synchronously, so listeners run before the load returns false.
void AdSystemCoreFlows::fail_incent_video_early(std::string_view reason, const std::string& placement_alias,
                                                std::string_view error_text) {
    metrics_early_failure(INCENT_VIDEO, reason, placement_alias, error_text, nullptr);
    on_incent_video_failed_event.raise(std::string(reason), placement_alias);
}

// True means the request was accepted and its outcome follows through the events; false means the
// failed event has already been raised. Each check depends on the one before it: profile,
// mediation, provider, then adapter.
bool AdSystemCoreFlows::load_incent_video(const std::string& placement_alias, bool show_immediate,
                                          const AdEventData& event_data) {
    breadcrumb("load_incent_video " + placement_alias);
    // The debug switch returns before any member or preference is touched, and true is the right
    // answer because the failure is still to come.
    if (debug_fail_incent_video()) {
        raise_auto_fail(on_incent_video_failed_event, placement_alias);
        return true;
    }
    if (!has_current_profile()) {
        fail_incent_video_early("NoProfile", placement_alias, "ERROR_QV_NO_PROFILE");
        return false;
    }
    m_incent_video_mediation = get_current_mediation(INCENT_VIDEO, placement_alias);
    if (!m_incent_video_mediation) {
        fail_incent_video_early("NoMediation", placement_alias, "ERROR_QV_NO_MEDIATION");
        return false;
    }
    // The mode is kept on the mediation so that a fallback, which runs later from a callback, can
    // repeat the same choice of showing or caching.
    m_incent_video_mediation->m_cache_placement = !show_immediate;
    m_incent_video_provider = m_incent_video_mediation->get_first_provider();
    if (!m_incent_video_provider) {
        fail_incent_video_early("NoProvider", placement_alias, "ERROR_QV_NO_PROVIDER");
        return false;
    }
    // Taken once per load and not renewed by fallbacks, so a second provider's failure is timed
    // from the original request and includes the time the first one used.
    m_incent_video_request_time = QVDateTime::Now();
    metrics_store_additional_data(INCENT_VIDEO, event_data);
    Engine::Preferences::set_int(VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY, metrics_sequence_number(INCENT_VIDEO));
    const std::string ui_source = event_data ? text_of(*event_data, "uiSource") : std::string();
    if (!ui_source.empty()) Engine::Preferences::set_string(VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY, ui_source);
    // The marker must be on disk before control passes to the adapter below, since nothing after
    // that point is certain to run.
    Engine::Preferences::flush();
    if (show_or_cache_incent_video(show_immediate)) return true;
    breadcrumb("load_incent_video failed " + placement_alias);
    fail_incent_video_early("NoAdWrapper", placement_alias, "ERROR_QV_COULD_NOT_FIND_AD_WRAPPER");
    return false;
}

// Hands the current provider's placement to its adapter. False means that a provider, mediation or
// adapter is absent and that nothing was changed; true says only that the adapter was called, not
// that an ad exists.
bool AdSystemCoreFlows::show_or_cache_incent_video(bool show_immediate) {
    if (!m_incent_video_provider || !m_incent_video_mediation) return false;
    IIncentVideo* adapter = get_incent_video_adapter(m_incent_video_provider->m_provider);
    if (!adapter) return false;
    const std::string& alias = m_incent_video_mediation->placement_alias();
    if (show_immediate) {
        // The flag and the banner change before show, so a failure reported from inside that call
        // finds them set and can undo both. Caching leaves both alone, as nothing covers the
        // screen yet.
        m_incent_video_is_active = true;
        hide_banner_internal();
        adapter->show(alias, m_incent_video_provider->m_provider_placement_id);
    } else {
        adapter->cache(alias, m_incent_video_provider->m_provider_placement_id);
    }
    return true;
}

// Advances the mediation's cursor by one provider and retries in the original mode. When the list
// is exhausted the provider member is left null, so a further failure callback stops at the
// listener's guard.
bool AdSystemCoreFlows::try_next_incent_video() {
    breadcrumb("try_next_incent_video");
    if (!m_incent_video_mediation) return false;
    m_incent_video_provider = m_incent_video_mediation->get_next_provider();
    if (!m_incent_video_provider) return false;
    // The stored flag is the inverse of show_immediate, so negating it restores the caller's
    // choice: a load with true stored false and passes true again here.
    return show_or_cache_incent_video(!m_incent_video_mediation->m_cache_placement);
}

// Asks the providers in mediation order and stops at the first with a cached video. Providers
// without an adapter are skipped.
bool AdSystemCoreFlows::has_cached_incent_video(const std::string& placement_alias) {
    if (!has_current_profile()) return false;
    const auto mediation = get_current_mediation(INCENT_VIDEO, placement_alias);
    if (!mediation) return false;
    // The walk moves the placement's cursor, which a running request's fallback continues from.
    for (auto provider = mediation->get_first_provider(); provider; provider = mediation->get_next_provider()) {
        IIncentVideo* adapter = get_incent_video_adapter(provider->m_provider);
        if (adapter && adapter->has_cached(provider->m_provider_placement_id)) return true;
    }
    return false;
}

void AdSystemCoreFlows::incent_video_failed_to_load_listener(std::string event_details_json) {
    breadcrumb("incent_video_failed_to_load");
    const Engine::ValueMap details = read_event_details(event_details_json);
    // Recorded ahead of the checks below, so failures that do not move the fallback on still count
    // in the metrics.
    metrics_ad_request(INCENT_VIDEO, "Failed", details, milliseconds_since(m_incent_video_request_time));
    if (!m_incent_video_mediation || !m_incent_video_provider) return;
    const std::string provider = text_of(details, AdPayloadKeys::PROVIDER_NAME);
    const std::string alias = text_of(details, AdPayloadKeys::PLACEMENT_ALIAS);
    // Only a failure of the provider now being tried may advance the list. A late report from a
    // provider already passed over would otherwise skip one that is still working.
    if (!AdMediation::failure_matches_provider(provider, alias, *m_incent_video_provider)) return;
    if (try_next_incent_video()) return;
    // Reached when no further provider could be started. The state is reset before the event, so a
    // listener that loads another video at once does not have its new flag and marker wiped.
    set_is_incent_video_active(false);
    show_banner_internal();
    on_incent_video_failed_event.raise(provider, alias);
}

void AdSystemCoreFlows::incent_video_loaded_listener(std::string event_details_json) {
    breadcrumb("incent_video_loaded");
    // The payload is parsed only when someone is listening, as it serves nothing but the event.
    if (!on_incent_video_loaded_event.HasListeners()) return;
    const Engine::ValueMap details = read_event_details(event_details_json);
    on_incent_video_loaded_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                       text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

void AdSystemCoreFlows::incent_video_displayed_listener(std::string event_details_json) {
    breadcrumb("incent_video_displayed");
    if (!on_incent_video_displayed_event.HasListeners()) return;
    const Engine::ValueMap details = read_event_details(event_details_json);
    on_incent_video_displayed_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                          text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

void AdSystemCoreFlows::incent_video_clicked_listener(std::string) {
    breadcrumb("incent_video_clicked");
}

void AdSystemCoreFlows::incent_video_dismissed_listener(std::string event_details_json) {
    breadcrumb("incent_video_dismissed");
    // Runs before the event for the same reason as in the failure path: a listener may start the
    // next video from inside its handler.
    set_is_incent_video_active(false);
    show_banner_internal();
    const Engine::ValueMap details = read_event_details(event_details_json);
    metrics_ad_close(INCENT_VIDEO, "Dismissed", details, std::nullopt, -1);
    on_incent_video_dismissed_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                          text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

void AdSystemCoreFlows::incent_video_reward_granted_listener(std::string reward_granted_json) {
    breadcrumb("incent_video_reward_granted");
    RewardInfo info = parse_incent_video_reward_info(reward_granted_json);
    // An error found while parsing turns a grant into a failure, so no reward event, transaction
    // or attribution follows from an amount that could not be read.
    if (!info.m_error_message.empty()) {
        on_incent_video_reward_failed_event.raise(info);
        return;
    }
    on_incent_video_reward_granted_event.raise(info);
    metrics_local_transaction(INCENT_VIDEO, "Succeeded", info, "IncentVideo");
    Engine::ValueMap attribution;
    attribution[std::string(AppsFlyerEventKeys::AD_REVENUE_PLACEMENT_ID)] = info.m_placement_alias;
    AppsFlyer::track_event("VideoCompleted", attribution);
}

void AdSystemCoreFlows::incent_video_reward_failed_listener(std::string reward_failed_json) {
    breadcrumb("incent_video_reward_failed");
    RewardInfo info = parse_incent_video_reward_info(reward_failed_json);
    on_incent_video_reward_failed_event.raise(info);
}

// Builds a reward from the payload, and text that is not a valid map is treated as an empty one.
// The outcome is carried by the error message: empty means success, anything else failure.
RewardInfo AdSystemCoreFlows::parse_incent_video_reward_info(const std::string& json_data) const {
    const auto parsed = Engine::Json::parse_map(json_data);
    const Engine::ValueMap details = parsed ? *parsed : Engine::ValueMap();
    std::string placement_id;
    if (const Engine::Value* id = details.get(AdPayloadKeys::PLACEMENT_ID)) {
        placement_id = id->as_text() ? *id->as_text() : std::string();
    } else {
        // Used only when the key is absent; a key holding something other than text gives an empty
        // id instead. The provider is the one selected now, which is the best match when the
        // payload names none.
        placement_id = m_incent_video_provider ? m_incent_video_provider->m_provider_placement_id : "unknown";
    }
    std::int32_t amount = 0;
    std::string error;
    if (const Engine::Value* value = details.get(AdPayloadKeys::REWARD_AMOUNT)) {
        const std::string* text = value->as_text();
        // The amount is expected as text: "25" gives 25 and no error, while an empty or unparsable
        // string leaves 0 and sets the error, with the offending text appended.
        const auto parsed_amount = text && !text->empty() ? Engine::parse_int(*text) : std::nullopt;
        if (parsed_amount) {
            amount = *parsed_amount;
        } else {
            error = std::string(REWARD_PARSE_ERROR) + (text ? *text : std::string());
            DebugManager::log_error(error);
        }
    } else if (const Engine::Value* message = details.get(AdPayloadKeys::REWARD_FAILED_MESSAGE)) {
        const std::string* text = message->as_text();
        // The fallback text keeps the error non-empty, since an empty one would read as success.
        error = text && !text->empty() ? *text : std::string(UNKNOWN_REWARD_ERROR);
    }
    return RewardInfo(text_of(details, AdPayloadKeys::PROVIDER_NAME), text_of(details, AdPayloadKeys::PLACEMENT_ALIAS),
                      std::move(placement_id), amount, std::move(error));
}

void AdSystemCoreFlows::on_application_pause_incent_video(bool) {
    if (!m_incent_video_mediation || !m_incent_video_provider) return;
    if (IIncentVideo* adapter = get_incent_video_adapter(m_incent_video_provider->m_provider)) adapter->on_pause();
}

void AdSystemCoreFlows::on_application_resume_incent_video(bool) {
    if (!m_incent_video_mediation || !m_incent_video_provider) return;
    if (IIncentVideo* adapter = get_incent_video_adapter(m_incent_video_provider->m_provider)) adapter->on_unpause();
}

// Turns a marker left on disk into a single debug metric. It must run before a new load, which
// overwrites the stored sequence number.
void AdSystemCoreFlows::report_missed_incent_video_display() {
    if (!Engine::Preferences::has_key(VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY)) return;
    const int sequence = Engine::Preferences::get_int(VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY, -1);
    const std::string ui_source = Engine::Preferences::get_string(VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY);
    Engine::ValueMap additional;
    additional["adSequence"] = sequence;
    if (!ui_source.empty()) additional["uiSource"] = ui_source;
    Engine::ValueMap parameters;
    parameters["systemName"] = "AdSys";
    parameters["debugAction"] = "DisplayMissed";
    parameters["additionalData"] = Engine::Json::write(Engine::Value(std::move(additional)));
    const std::string tags[] = {"AdSystem"};
    MetricEventData event("debug", parameters, tags);
    Metrics::track_event(event, false, false);
    // Removed after tracking, so the same attempt is not reported again on the next call.
    forget_display_attempt();
}

}  // namespace Ostrik
