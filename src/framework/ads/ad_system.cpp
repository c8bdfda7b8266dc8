/*
 * Gives the game static calls for ads and passes them to an AdSystemCore, which initialize() adds
 * to a persistent object. Until then core() is null: queries return false or nothing, and requests
 * to show or cache an ad are refused with a failed event. Showing goes through gate(), which also
 * claims a busy flag shared by interstitials, videos and offerwalls. The core's displayed and
 * failed events lower that flag, or a timeout does. Failures from the core are passed on through
 * the same events that refusals use, so the game listens in one place.
 */
#include "framework/ads/ad_system.h"

#include <fmt/format.h>

#include "engine/loop/application.h"
#include "framework/ads/engine/ad_system_core.h"
#include "framework/ads/engine/ad_system_metrics.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/foundation/runtime/persistent_component.h"
#include "framework/services/network/network_state_manager.h"

namespace Ostrik {

namespace {

// The key holds the enumerator's name, so renaming one loses the options stored under the old key.
std::string option_key(AdMediation::ServiceType type) {
    return fmt::format(fmt::runtime(AdSystem::OPTIONS_KEY_DISABLE_ADS_FORMAT),
                       Engine::EnumTable::of<AdMediation::ServiceType>().name_of(static_cast<int>(type)));
}

}  // namespace

// Creates the object when there is none, so a mere query should ask core() first.
AdSystem& AdSystem::Instance() {
    return find_or_create_persistent(s_instance, AD_SYSTEM_MANAGER_NAME);
}

// Tests the flag before it touches Instance(), so that a query made too early does not create the
// object. Callers must expect null.
AdSystemCore* AdSystem::core() {
    if (!s_initialized) return nullptr;
    const auto& engine = Instance().m_core;
    return engine ? &*engine : nullptr;
}

void AdSystem::initialize() {
    // A second call would subscribe the handlers twice.
    if (s_initialized) return;
    AdSystem& facade = Instance();
    if (!facade.m_core) facade.m_core = facade.Owner().add_component<AdSystemCore>();
    for (const auto type :
         {ServiceType::Interstitial, ServiceType::IncentVideo, ServiceType::Banner, ServiceType::Offerwall}) {
        bool disabled = false;
        // A type without a stored option keeps its flag as it was. Banner has no flag, so a value
        // found for it is not used.
        if (!QAToolkitGameOptions::Instance().try_get_bool(option_key(type), disabled)) continue;
        if (type == ServiceType::Interstitial) s_debug_fail_interstitials = disabled;
        if (type == ServiceType::IncentVideo) s_debug_fail_incent_video = disabled;
        if (type == ServiceType::Offerwall) s_debug_fail_offerwall = disabled;
    }
    const Engine::Ref<AdSystem> self = s_instance;
    // These stand ahead of the forwards: if handlers run in the order of subscription, the flag is
    // down before the game hears of a failure and it can ask for another ad at once.
    AdSystemCoreFlows::on_incent_video_displayed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCoreFlows::on_incent_video_failed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCore::on_offerwall_displayed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCore::on_offerwall_failed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCoreFlows::on_interstitial_displayed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCoreFlows::on_interstitial_failed_event.subscribe(self, &AdSystem::clear_ad_system_busy);
    AdSystemCoreFlows::on_interstitial_failed_event.subscribe(self, &AdSystem::forward_interstitial_failed);
    AdSystemCoreFlows::on_incent_video_failed_event.subscribe(self, &AdSystem::forward_incent_video_failed);
    AdSystemCore::on_offerwall_failed_event.subscribe(self, &AdSystem::forward_offerwall_failed);
    // Read once, so later changes in the core do not show here.
    s_implements_interstitials = facade.m_core->ImplementsInterstitials();
    s_implements_incent_videos = facade.m_core->ImplementsIncentVideos();
    s_implements_offerwalls = facade.m_core->ImplementsOfferwalls();
    s_implements_banners = facade.m_core->ImplementsBanners();
    // Set last, so core() stays null to anything that asks during the setup.
    s_initialized = true;
}

// The core's event and this class's are two separate ones; the game subscribes to this one and
// hears refusals on it as well.
void AdSystem::forward_interstitial_failed(std::string provider, std::string placement_alias) {
    on_interstitial_failed_event.raise(provider, placement_alias);
}

void AdSystem::forward_incent_video_failed(std::string provider, std::string placement_alias) {
    on_incent_video_failed_event.raise(provider, placement_alias);
}

void AdSystem::forward_offerwall_failed(std::string provider, std::string placement_alias) {
    on_offerwall_failed_event.raise(provider, placement_alias);
}

void AdSystem::set_ad_system_busy_timeout(float seconds) {
    // A negative time is ignored. A new one counts from the next claim, as a running timeout has
    // its own copy.
    if (seconds < 0) return;
    Instance().m_ad_system_busy_timeout = seconds;
}

// Tests and claims in one step: false means that the caller now holds the flag. It is no plain
// query, since asking while idle makes the system busy and starts the timeout.
bool AdSystem::ad_system_is_busy() {
    if (s_is_busy) return true;
    s_is_busy = true;
    AdSystem& facade = Instance();
    facade.m_timeout_coroutine = facade.start_routine(facade.busy_timeout_coroutine(facade.m_ad_system_busy_timeout));
    return false;
}

// Frees the flag when neither a displayed nor a failed event has come in time, so that a silent
// provider does not block ads for good.
Engine::Routine AdSystem::busy_timeout_coroutine(float seconds) {
    co_await Engine::Wait::seconds(seconds);
    s_is_busy = false;
    m_timeout_coroutine = nullptr;
}

// The two arguments are there only to fit the events.
void AdSystem::clear_ad_system_busy(std::string, std::string) {
    if (!s_is_busy) return;
    s_is_busy = false;
    // A timeout left running would end a later claim too early. With 10 seconds, a claim at 0 that
    // is cleared at 2 and a new one at 5, the old timeout would free the flag at 10 instead of 15.
    m_timeout_coroutine.stop();
    m_timeout_coroutine = nullptr;
}

// Whatever is neither an interstitial nor an offerwall, a banner included, ends up at the video
// event.
AdSystem::PlacementEvent& AdSystem::failed_event_of(ServiceType type) {
    if (type == ServiceType::Interstitial) return on_interstitial_failed_event;
    if (type == ServiceType::Offerwall) return on_offerwall_failed_event;
    return on_incent_video_failed_event;
}

// Reports the refusal to the metrics and to the game. It raises this class's event and not the
// core's, so clear_ad_system_busy() does not run and a refusal for being busy leaves the flag with
// the ad that holds it.
void AdSystem::refuse(ServiceType type, std::string_view reason, const std::string& placement_alias,
                      std::string_view error_text, const AdEventData& additional_data) {
    std::optional<Engine::ValueMap> data;
    // The metrics get a pointer to this copy, so nothing they do to the map reaches the caller's
    // data.
    if (additional_data) data = *additional_data;
    AdSystemMetrics::track_early_failure(type, reason, placement_alias, error_text, data ? &*data : nullptr);
    // The reason stands where listeners otherwise find the provider's name.
    failed_event_of(type).raise(std::string(reason), placement_alias);
}

// Decides whether an ad may be shown; on false the refusal has already been reported and the
// caller has nothing left to do. The order decides which reason is given when several apply.
bool AdSystem::gate(ServiceType type, const std::string& placement_alias, const AdEventData& event_data) {
    if (!s_initialized) {
        refuse(type, PROVIDER_NOT_INITIALIZED, placement_alias, "QV_ERROR_SYSTEM_NOT_INITIALIZED", nullptr);
        return false;
    }
    // Claims the flag when it is free, so it must come after the test above: without a core no
    // event would arrive to lower it.
    if (ad_system_is_busy()) {
        refuse(type, PROVIDER_IS_BUSY, placement_alias, "ERROR_QV_SYSTEM_IS_BUSY", nullptr);
        return false;
    }
    if (type == ServiceType::Interstitial && Instance().m_interstitials_disabled_ref_count >= 1) {
        refuse(type, PROVIDER_DISABLED, placement_alias, "ERROR_QV_SYSTEM_DISABLED", nullptr);
        return false;
    }
    if (!NetworkStateManager::isConnected()) {
        refuse(type, PROVIDER_NOT_CONNECTED, placement_alias, "ERROR_QV_NOT_CONNECTED", event_data);
        return false;
    }
    return true;
}

void AdSystem::show_interstitial(const std::string& placement_alias, const AdEventData& event_data) {
    if (gate(ServiceType::Interstitial, placement_alias, event_data)) {
        // True asks for the ad to be shown, where the cache functions pass false. gate() has
        // already turned away calls made before initialize().
        core()->load_interstitial(placement_alias, true, event_data);
    }
}

void AdSystem::show_incent_video(const std::string& placement_alias, const AdEventData& event_data) {
    if (gate(ServiceType::IncentVideo, placement_alias, event_data)) {
        core()->load_incent_video(placement_alias, true, event_data);
    }
}

void AdSystem::show_offerwall(const std::string& placement_alias, const AdEventData& event_data) {
    if (gate(ServiceType::Offerwall, placement_alias, event_data)) {
        core()->load_offerwall(placement_alias, true, event_data);
    }
}

// Caching does not pass through gate(), so it neither claims the busy flag nor looks at the
// connection or the disabled count. A call before initialize() still raises the failed event.
bool AdSystem::cache_interstitial(const std::string& placement_alias) {
    if (AdSystemCore* engine = core()) return engine->load_interstitial(placement_alias, false, nullptr);
    refuse(ServiceType::Interstitial, PROVIDER_NOT_INITIALIZED, placement_alias, "QV_ERROR_SYSTEM_NOT_INITIALIZED",
           nullptr);
    return false;
}

bool AdSystem::cache_incent_video(const std::string& placement_alias) {
    if (AdSystemCore* engine = core()) return engine->load_incent_video(placement_alias, false, nullptr);
    refuse(ServiceType::IncentVideo, PROVIDER_NOT_INITIALIZED, placement_alias, "QV_ERROR_SYSTEM_NOT_INITIALIZED",
           nullptr);
    return false;
}

bool AdSystem::cache_offerwall(const std::string& placement_alias) {
    if (AdSystemCore* engine = core()) return engine->load_offerwall(placement_alias, false, nullptr);
    refuse(ServiceType::Offerwall, PROVIDER_NOT_INITIALIZED, placement_alias, "QV_ERROR_SYSTEM_NOT_INITIALIZED",
           nullptr);
    return false;
}

// False also before initialize(), and unlike caching it raises no event.
bool AdSystem::has_cached_interstitial(const std::string& placement_alias) {
    AdSystemCore* engine = core();
    return engine && engine->has_cached_interstitial(placement_alias);
}

bool AdSystem::has_cached_incent_video(const std::string& placement_alias) {
    AdSystemCore* engine = core();
    return engine && engine->has_cached_incent_video(placement_alias);
}

bool AdSystem::has_cached_offerwall(const std::string& placement_alias) {
    AdSystemCore* engine = core();
    return engine && engine->has_cached_offerwall(placement_alias);
}

bool AdSystem::is_interstitial_active() {
    AdSystemCore* engine = core();
    return engine && engine->is_interstitial_active();
}

bool AdSystem::is_incent_video_active() {
    AdSystemCore* engine = core();
    return engine && engine->is_incent_video_active();
}

bool AdSystem::is_offerwall_active() {
    AdSystemCore* engine = core();
    return engine && engine->is_offerwall_active();
}

bool AdSystem::is_adapter_initialized(const std::string& adapter_identity) {
    AdSystemCore* engine = core();
    return engine && engine->is_sdk_initialized(adapter_identity);
}

// The core, when there is one, takes charge of quitting; otherwise the application is asked
// directly.
void AdSystem::quit_game() {
    if (AdSystemCore* engine = core()) {
        engine->quit_game();
    } else {
        Engine::Application::quit();
    }
}

void AdSystem::enable_interstitials() {
    auto& count = Instance().m_interstitials_disabled_ref_count;
    // An enable without a matching disable has no effect, so the count cannot go below zero and
    // cancel a later disable.
    if (count > 0) --count;
}

// Calls nest: after two of these, interstitials are refused until enable_interstitials() has been
// called twice. The count is read by gate(), so caching goes on.
void AdSystem::disable_interstitials() {
    ++Instance().m_interstitials_disabled_ref_count;
}

std::string AdSystem::QuitInterstitialPlacement() {
    AdSystemCore* engine = core();
    return engine ? engine->QuitInterstitialPlacement() : std::string();
}

void AdSystem::set_quit_interstitial_placement(const std::string& placement) {
    if (AdSystemCore* engine = core()) engine->set_quit_interstitial_placement(placement);
}

void AdSystem::start_offerwall() {
    // Looks at the instance itself and not at core(), so it works as soon as the core component
    // exists, even before s_initialized is set, and it does not create the object.
    if (s_instance && s_instance->m_core) s_instance->m_core->start_offerwall();
}

void AdSystem::consume_offerwall_rewards(const std::vector<OfferwallRewardInfo>* rewards) {
    AdSystemCore* engine = core();
    if (!engine) return;
    // No list and an empty one both mean every pending reward to the engine.
    std::vector<std::string> ids;
    if (rewards) {
        for (const auto& reward : *rewards) ids.push_back(reward.m_reward_id);
    }
    engine->consume_offerwall_rewards(ids);
}

void AdSystem::consume_offerwall_rewards(const std::vector<std::string>& reward_ids) {
    if (AdSystemCore* engine = core()) engine->consume_offerwall_rewards(reward_ids);
}

// Nothing means that there is no core yet, which a caller can tell from an empty list.
std::optional<std::vector<OfferwallRewardInfo>> AdSystem::PendingOfferwallRewards() {
    AdSystemCore* engine = core();
    if (!engine) return std::nullopt;
    return engine->PendingOfferwallRewards();
}

std::vector<std::string> AdSystem::AdapterNames() {
    AdSystemCore* engine = core();
    return engine ? engine->AdapterNames() : std::vector<std::string>();
}

bool AdSystem::BannerEnabled() {
    AdSystemCore* engine = core();
    return engine && engine->BannerEnabled();
}

bool AdSystem::BannerActive() {
    AdSystemCore* engine = core();
    return engine && engine->BannerActive();
}

bool AdSystem::BannerVisible() {
    AdSystemCore* engine = core();
    return engine && engine->BannerVisible();
}

std::string AdSystem::CurrentBanner() {
    AdSystemCore* engine = core();
    return engine ? engine->CurrentBanner() : std::string();
}

std::string AdSystem::CurrentProfile() {
    AdSystemCore* engine = core();
    // No core and no profile both read as an empty string.
    return engine ? engine->CurrentProfileName().value_or("") : std::string();
}

// Banners do not pass through gate(): a busy system does not hold them up, and failure here is
// only the false result. The position is the one stored in the instance at the time of the call.
bool AdSystem::enable_banner(const std::string& placement_alias, const AdEventData& event_data) {
    AdSystemCore* engine = core();
    return engine && engine->enable_banner(placement_alias, Instance().m_banner_position, event_data);
}

void AdSystem::disable_banner() {
    if (AdSystemCore* engine = core()) engine->disable_banner();
}

void AdSystem::show_banner() {
    AdSystemCore* engine = core();
    // Without a connection the call is dropped silently and not repeated later, so the caller has
    // to ask again.
    if (engine && NetworkStateManager::isConnected()) engine->show_banner();
}

void AdSystem::hide_banner() {
    if (AdSystemCore* engine = core()) engine->hide_banner();
}

void AdSystem::next_banner() {
    if (AdSystemCore* engine = core()) engine->next_banner();
}

void AdSystem::reset_banner_priority_cycle() {
    if (AdSystemCore* engine = core()) engine->reset_banner_priority_cycle();
}

bool AdSystem::request_profile(const std::string& profile_name) {
    AdSystemCore* engine = core();
    return engine && engine->request_profile(profile_name);
}

// Needs no core, so keys can be added before initialize().
void AdSystem::add_generic_metric_parameter_keys(const std::vector<std::string>& parameter_keys) {
    AdSystemMetrics::add_generic_metric_parameter_keys(parameter_keys);
}

std::vector<std::shared_ptr<AdMediation>> AdSystem::get_placements_for_service_type(ServiceType service_type) {
    AdSystemCore* engine = core();
    if (!engine) return {};
    return engine->get_placements_for_service_type(service_type);
}

// The event is a static member of the core's class, so a listener can subscribe before
// initialize() and not miss it. The accessors below work the same way.
Engine::Event<>& AdSystem::OnInitializationCompleteEvent() {
    return AdSystemCore::on_initialization_complete_event;
}

AdSystem::PlacementEvent& AdSystem::OnOfferwallLoadedEvent() {
    return AdSystemCore::on_offerwall_loaded_event;
}

AdSystem::PlacementEvent& AdSystem::OnOfferwallDisplayedEvent() {
    return AdSystemCore::on_offerwall_displayed_event;
}

AdSystem::PlacementEvent& AdSystem::OnOfferwallDismissedEvent() {
    return AdSystemCore::on_offerwall_dismissed_event;
}

// The list is passed by a reference that is not const, so a listener can change what the raiser
// holds.
Engine::Event<std::vector<OfferwallRewardInfo>&>& AdSystem::OnOfferwallRewardsPendingEvent() {
    return AdSystemCore::on_offerwall_rewards_pending_event;
}

Engine::Event<const std::vector<OfferwallRewardInfo>&, const std::vector<OfferwallRewardInfo>&>&
AdSystem::OnOfferwallRewardsConsumeFinishedEvent() {
    return AdSystemCore::on_offerwall_rewards_consumed_event;
}

// The flag changes at once. With export_game_option the value is also stored under the key that
// initialize() reads. A banner has no flag here, so for it only the option is written.
void AdSystem::debug_set_force_fail_ads(ServiceType service_type, bool enable, bool export_game_option) {
    if (service_type == ServiceType::Interstitial) s_debug_fail_interstitials = enable;
    if (service_type == ServiceType::IncentVideo) s_debug_fail_incent_video = enable;
    if (service_type == ServiceType::Offerwall) s_debug_fail_offerwall = enable;
    if (export_game_option) QAToolkitGameOptions::Instance().set_option(option_key(service_type), enable);
}

}  // namespace Ostrik
