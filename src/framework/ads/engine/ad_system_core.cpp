/*
 * Starts the ad networks, holds the loaded ad profile, and connects the adapters' events to the
 * handlers of each ad kind. `on_create()` stores the profile texts, then starts the configured
 * adapters and subscribes to the interfaces they implement. Completion reports shrink a pending
 * list, and the one that empties it raises `on_initialization_complete_event`. `request_profile()`
 * parses a stored text into the current profile, which the placement and mediation lookups read.
 * Adapters are looked up by identity, while `m_adapter_order` keeps the order in which they were
 * registered. The methods near the end mostly forward to the config, network state and metrics.
 */
#include "framework/ads/engine/ad_system_core.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/async/frame_time.h"
#include "engine/core/data/json.h"
#include "framework/ads/engine/ad_system_config.h"
#include "framework/ads/engine/ad_system_metrics.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/session/session_manager.h"

namespace Ostrik {

// An adapter may finish inside its `initialize()`, and its completion is tracked at once, so the
// metrics are set up before `init_sdks()`. The session listeners come after it, so their handlers
// find the adapters registered.
void AdSystemCore::on_create() {
    AdSystemMetrics::initialize();
    add_profiles();
    init_sdks();
    NetworkStateManager::OnConnectedEvent().subscribe(this, [this](bool) { reset_banner_priority_cycle(); });
    // Interstitials and rewarded videos subscribe separately to the same pause and resume events,
    // so the handling of one kind can change without touching the other.
    SessionManager::OnApplicationPauseEvent().subscribe(
        this, [this](bool new_session) { on_application_pause_interstitials(new_session); });
    SessionManager::OnApplicationResumeEvent().subscribe(
        this, [this](bool new_session) { on_application_resume_interstitials(new_session); });
    SessionManager::OnApplicationPauseEvent().subscribe(
        this, [this](bool new_session) { on_application_pause_incent_video(new_session); });
    SessionManager::OnApplicationResumeEvent().subscribe(
        this, [this](bool new_session) { on_application_resume_incent_video(new_session); });
    report_missed_incent_video_display();
    set_up_offerwall();
    SessionManager::OnApplicationQuitEvent().subscribe(this, [this] { on_application_quit_listener(); });
}

// Disables the banner before dropping the profile, the order that `load_profile()` and
// `uninit_profile()` keep too.
void AdSystemCore::on_application_quit_listener() {
    disable_banner();
    m_curr_profile.reset();
}

void AdSystemCore::add_profiles() {
    for (const auto& path : Engine::TextAsset::KIND.list(PROFILES_FOLDER)) {
        const auto asset = Engine::Resources::load<Engine::TextAsset>(path);
        if (!asset) continue;
        // The name is what follows the last slash: "a/b/main" gives "main". Without a slash,
        // `find_last_of` returns `npos`, and `npos + 1` wraps to 0, so the whole path becomes the
        // name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // `emplace` alone would keep an existing entry; erasing first lets the later of two assets
        // with the same name win.
        m_profiles.erase(name);
        m_profiles.emplace(name, asset->Text());
    }
}

void AdSystemCore::init_sdks() {
    // Kept in a member because the same action is needed later to unsubscribe, once the last
    // adapter has reported.
    m_sdk_initialize_listener =
        Engine::Action<AdWrapperBase*>(this, [this](AdWrapperBase* sdk) { on_sdk_initialize_complete_listener(sdk); });
    // Must come before any `initialize()` call: `finish_initialize()` raises the event only to the
    // listeners present at that moment, so an early report would be lost.
    AdWrapperBase::on_sdk_initialize_complete.subscribe(m_sdk_initialize_listener);
    m_time_init_started = static_cast<float>(Engine::FrameTime::Time());
    const auto& sdks = AdSystemConfig::AdSDKs();
    m_pending_initialization_sdks.clear();
    // The pending list is filled completely before the first adapter starts. With adapters A and
    // B, if A reports inside its `initialize()`, B is still listed and start-up stays open. Adding
    // names one by one would empty the list at A, raise completion too early and unsubscribe
    // before B reports.
    for (const auto& sdk : sdks) {
        if (sdk) m_pending_initialization_sdks.push_back(sdk->identity());
    }
    for (const auto& sdk : sdks) {
        if (!sdk) continue;
        sdk->initialize();
        if (m_test_mode) sdk->enable_test_mode();
        const std::string identity = sdk->identity();
        // Records each identity once, at its first registration. A second adapter with the same
        // identity replaces the first in the map but keeps the first one's place in the order.
        if (!m_ad_sdk_wrappers.contains(identity)) m_adapter_order.push_back(identity);
        m_ad_sdk_wrappers[identity] = sdk;
        subscribe_adapter(*sdk);
    }
}

void AdSystemCore::subscribe_adapter(AdWrapperBase& sdk) {
    // `AdWrapperBase` is unrelated to the kind interfaces, so the dynamic cast goes sideways
    // through the adapter's actual type and gives null when the kind is not implemented. The
    // checks are independent rather than an else-if chain because one adapter may serve several
    // kinds: `SampleAdapter` matches both interstitials and banners, `TapjoyAdapter` only
    // offerwalls.
    if (auto* kind = dynamic_cast<IInterstitial*>(&sdk)) {
        kind->InterstitialFailedToLoadEvent.subscribe(
            this, [this](const std::string& d) { interstitial_failed_to_load_listener(d); });
        kind->InterstitialLoadedEvent.subscribe(this,
                                                [this](const std::string& d) { interstitial_loaded_listener(d); });
        kind->InterstitialDisplayedEvent.subscribe(
            this, [this](const std::string& d) { interstitial_displayed_listener(d); });
        kind->InterstitialClickedEvent.subscribe(this,
                                                 [this](const std::string& d) { interstitial_clicked_listener(d); });
        kind->InterstitialDismissedEvent.subscribe(
            this, [this](const std::string& d) { interstitial_dismissed_listener(d); });
        // Records that at least one adapter serves the kind; a later adapter without it leaves the
        // flag set.
        m_implements_interstitials = true;
    }
    if (auto* kind = dynamic_cast<IIncentVideo*>(&sdk)) {
        kind->IncentVideoFailedToLoadEvent.subscribe(
            this, [this](const std::string& d) { incent_video_failed_to_load_listener(d); });
        kind->IncentVideoLoadedEvent.subscribe(this, [this](const std::string& d) { incent_video_loaded_listener(d); });
        kind->IncentVideoDisplayedEvent.subscribe(this,
                                                  [this](const std::string& d) { incent_video_displayed_listener(d); });
        kind->IncentVideoClickedEvent.subscribe(this,
                                                [this](const std::string& d) { incent_video_clicked_listener(d); });
        kind->IncentVideoDismissedEvent.subscribe(this,
                                                  [this](const std::string& d) { incent_video_dismissed_listener(d); });
        kind->IncentVideoRewardGrantedEvent.subscribe(
            this, [this](const std::string& d) { incent_video_reward_granted_listener(d); });
        kind->IncentVideoRewardFailedEvent.subscribe(
            this, [this](const std::string& d) { incent_video_reward_failed_listener(d); });
        m_implements_incent_videos = true;
    }
    if (auto* kind = dynamic_cast<IOfferwall*>(&sdk)) {
        kind->OfferwallFailedToLoadEvent.subscribe(
            this, [this](const std::string& d) { offerwall_failed_to_load_listener(d); });
        kind->OfferwallLoadedEvent.subscribe(this, [this](const std::string& d) { offerwall_loaded_listener(d); });
        kind->OfferwallDisplayedEvent.subscribe(this,
                                                [this](const std::string& d) { offerwall_displayed_listener(d); });
        kind->OfferwallClickedEvent.subscribe(this, [this](const std::string& d) { offerwall_clicked_listener(d); });
        kind->OfferwallDismissedEvent.subscribe(this,
                                                [this](const std::string& d) { offerwall_dismissed_listener(d); });
        m_implements_offerwalls = true;
    }
    if (auto* kind = dynamic_cast<IBanner*>(&sdk)) {
        kind->BannerFailedToLoadEvent.subscribe(this,
                                                [this](const std::string& d) { banner_failed_to_load_listener(d); });
        kind->BannerLoadedEvent.subscribe(this, [this](const std::string& d) { banner_loaded_listener(d); });
        kind->BannerClickedEvent.subscribe(this, [this](const std::string& d) { banner_clicked_listener(d); });
        m_implements_banners = true;
    }
}

void AdSystemCore::on_sdk_initialize_complete_listener(AdWrapperBase* sdk) {
    if (!sdk) return;
    const std::string identity = sdk->identity();
    const auto pending = std::ranges::find(m_pending_initialization_sdks, identity);
    // Removes one entry per report, so two adapters sharing an identity need two reports. A
    // repeated report that finds no entry removes nothing but is still tracked below.
    if (pending != m_pending_initialization_sdks.end()) m_pending_initialization_sdks.erase(pending);
    // Time runs from the common start in `init_sdks()`, not from the adapter's own `initialize()`.
    // With a start at 2.0, a report at 5.5 is tracked as 3.5, including any time spent starting
    // earlier adapters.
    AdSystemMetrics::track_provider_initialized(identity,
                                                static_cast<float>(Engine::FrameTime::Time()) - m_time_init_started);
    if (!m_pending_initialization_sdks.empty()) return;
    // The event is static and shared by all adapters, so the listener is removed before completion
    // is announced; later reports no longer reach this object.
    AdWrapperBase::on_sdk_initialize_complete.unsubscribe(m_sdk_initialize_listener);
    on_initialization_complete_event.raise();
}

bool AdSystemCore::is_sdk_initialized(const std::string& adapter_identity) const {
    // Absence from the pending list is not enough, since an unknown identity is absent from it
    // too; registration is therefore checked first.
    if (m_ad_sdk_wrappers.empty() || !m_ad_sdk_wrappers.contains(adapter_identity)) return false;
    return std::ranges::find(m_pending_initialization_sdks, adapter_identity) == m_pending_initialization_sdks.end();
}

std::vector<std::string> AdSystemCore::AdapterNames() const {
    return m_adapter_order;
}

// True means that the name is known, not that a parse took place: `load_profile()` returns early
// when the name is already the current one.
bool AdSystemCore::request_profile(const std::string& profile_name) {
    const auto found = m_profiles.find(profile_name);
    if (found == m_profiles.end()) return false;
    load_profile(profile_name, found->second);
    return true;
}

void AdSystemCore::load_profile(const std::string& profile_name, const std::string& json_profile_in) {
    if (m_current_profile_name == profile_name) return;
    disable_banner();
    // The old profile is released before the new text is parsed, so this object does not hold two
    // profiles at once.
    m_curr_profile.reset();
    m_current_profile_name = profile_name;
    m_curr_profile = AdSystemProfileParserJSON::parse(profile_name, json_profile_in);
}

void AdSystemCore::uninit_profile() {
    disable_banner();
    // With no profile, `get_placements_for_service_type()` returns an empty list and
    // `get_current_mediation()` returns null.
    m_curr_profile.reset();
}

// Removes only the stored text. A profile already parsed from it stays in use, while a later
// `request_profile()` for the name returns false.
void AdSystemCore::remove_profile(const std::string& profile_name) {
    m_profiles.erase(profile_name);
}

// Gives the same static empty list for no profile and for a kind without placements. Otherwise the
// reference points into the current profile, so do not keep it across a profile change.
const std::vector<std::shared_ptr<AdMediation>>& AdSystemCore::get_placements_for_service_type(
    ServiceType service_type) const {
    static const std::vector<std::shared_ptr<AdMediation>> none;
    if (!m_curr_profile) return none;
    const auto& placements = m_curr_profile->Placements();
    const auto found = placements.find(service_type);
    return found == placements.end() ? none : found->second;
}

Engine::ValueMap AdSystemCore::parse_event_details_json(const std::string& json_data) {
    const auto read = Engine::Json::parse_map(json_data);
    // Unreadable text becomes an empty map instead of an error. `try_emplace` then adds the two
    // keys only where they are missing, so listeners can read them without checking: a payload
    // with only a provider keeps it and gains an empty alias.
    Engine::ValueMap details = read ? *read : Engine::ValueMap();
    details.try_emplace(std::string(JSON_KEY_PROVIDER_NAME), Engine::Value(""));
    details.try_emplace(std::string(JSON_KEY_PLACEMENT_ALIAS), Engine::Value(""));
    return details;
}

Engine::Ref<Engine::Component> AdSystemCore::engine_behaviour() {
    return Engine::Ref<Engine::Component>(this);
}

std::shared_ptr<AdMediation> AdSystemCore::get_current_mediation(ServiceType type, const std::string& placement_alias) {
    return m_curr_profile ? m_curr_profile->get_mediation(placement_alias, type) : nullptr;
}

IIncentVideo* AdSystemCore::get_incent_video_adapter(const std::string& identity) {
    return get_sdk_as<IIncentVideo>(identity);
}

IInterstitial* AdSystemCore::get_interstitial_adapter(const std::string& identity) {
    return get_sdk_as<IInterstitial>(identity);
}

IBanner* AdSystemCore::get_banner_adapter(const std::string& identity) {
    return get_sdk_as<IBanner>(identity);
}

IOfferwall* AdSystemCore::get_offerwall_adapter(const std::string& identity) {
    return get_sdk_as<IOfferwall>(identity);
}

// Walks `m_adapter_order` so that the result follows registration order, skipping adapters that do
// not serve offerwalls. The pointers do not own the adapters.
std::vector<IOfferwall*> AdSystemCore::registered_offerwall_adapters() {
    std::vector<IOfferwall*> adapters;
    for (const auto& identity : m_adapter_order) {
        if (auto* adapter = get_sdk_as<IOfferwall>(identity)) adapters.push_back(adapter);
    }
    return adapters;
}

Engine::ValueMap AdSystemCore::read_event_details(const std::string& json_data) const {
    return parse_event_details_json(json_data);
}

void AdSystemCore::release_banner_after_offerwall() {
    show_banner_internal();
}

void AdSystemCore::hold_banner_for_offerwall() {
    hide_banner_internal();
}

bool AdSystemCore::debug_fail_offerwall() const {
    // TODO(feature): the facade's forced-failure switch of the offerwall.
    return false;
}

void AdSystemCore::raise_offerwall_auto_fail(const std::string& placement_alias) {
    raise_auto_fail(on_offerwall_failed_event, placement_alias);
}

int AdSystemCore::banner_cycle_refresh_frequency() const {
    return AdSystemConfig::BannerCycleRefreshFrequency();
}

bool AdSystemCore::debug_fail_incent_video() const {
    // TODO(feature): the facade's forced-failure switch of rewarded videos.
    return false;
}

bool AdSystemCore::debug_fail_interstitials() const {
    // TODO(feature): the facade's forced-failure switch of interstitials.
    return false;
}

bool AdSystemCore::is_network_connected() const {
    return NetworkStateManager::isConnected();
}

void AdSystemCore::metrics_store_additional_data(ServiceType type, const AdEventData& event_data) {
    // Hands over a raw pointer, which is null when the event carries no data; ownership stays with
    // `event_data`.
    AdSystemMetrics::store_additional_metric_data(type, event_data.get());
}

int AdSystemCore::metrics_sequence_number(ServiceType type) {
    return AdSystemMetrics::get_sequence_number(type);
}

void AdSystemCore::metrics_early_failure(ServiceType type, std::string_view reason, const std::string& placement_alias,
                                         std::string_view error_text, const AdEventData& additional_data) {
    // The tracker gets a pointer to a local copy, so nothing it does to the map reaches the
    // caller's data. Missing data stays a null pointer rather than an empty map. The copy ends
    // with this call, so the pointer must not be kept.
    std::optional<Engine::ValueMap> data;
    if (additional_data) data = *additional_data;
    AdSystemMetrics::track_early_failure(type, reason, placement_alias, error_text, data ? &*data : nullptr);
}

void AdSystemCore::metrics_ad_request(ServiceType type, std::string_view status, const Engine::ValueMap& details,
                                      int request_time_ms) {
    AdSystemMetrics::track_ad_request(type, status, details, request_time_ms);
}

// An empty `was_pressed` is passed on as it is, distinct from false.
void AdSystemCore::metrics_ad_close(ServiceType type, std::string_view status, const Engine::ValueMap& details,
                                    std::optional<bool> was_pressed, int request_time_ms) {
    AdSystemMetrics::track_ad_close(type, status, details, was_pressed, request_time_ms);
}

void AdSystemCore::metrics_local_transaction(ServiceType type, std::string_view status, const RewardInfo& reward,
                                             std::string_view transaction_type) {
    AdSystemMetrics::track_local_transaction(type, status, reward, transaction_type);
}

}  // namespace Ostrik
