/*
 * Gives the game a static front for ads. Calls reach the ad engine through one component instance,
 * while the flags for initialisation, the busy lock, debug failures and capabilities are static
 * and can be read without it. The loaded, displayed and dismissed events for videos and
 * interstitials are the very objects declared in AdSystemCoreFlows, so subscribing here or there
 * is the same. Failures differ: the facade keeps its own failed events and has a forwarding
 * handler for each full-screen kind. The banner position is stored here too, apart from the one
 * the engine is using.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/ads/engine/offerwall_reward_info.h"

namespace Ostrik {

class AdSystemCore;

/// The one door through which the game asks for ads. It gates every full-screen request (initialised, not busy,
/// interstitials allowed, online), holds one busy lock for all kinds, and forwards the rest to the ad engine.
class AdSystem : public Engine::Component {
public:
    using ServiceType = AdMediation::ServiceType;
    using PlacementEvent = AdSystemCoreFlows::PlacementEvent;

    static constexpr std::string_view AD_SYSTEM_MANAGER_NAME = "AdSystem";
    static constexpr std::string_view EMS_IDENTIFIER = "AdSys";
    // A pattern, not a usable key: {0} has to be filled in before the text can name an option.
    static constexpr std::string_view OPTIONS_KEY_DISABLE_ADS_FORMAT = "AdSystem.Disable{0}";
    // These reason texts are views of string literals, so they stay valid for the whole run and
    // can be passed on as string_view without a copy.
    static constexpr std::string_view PROVIDER_NOT_INITIALIZED = "NotInitialized";
    static constexpr std::string_view PROVIDER_IS_BUSY = "SystemBusy";
    static constexpr std::string_view PROVIDER_DISABLED = "Disabled";
    static constexpr std::string_view PROVIDER_NOT_CONNECTED = "NotConnected";
    static constexpr std::string_view PROVIDER_NO_PROFILE = "NoProfile";
    static constexpr std::string_view PROVIDER_NO_MEDIATION = "NoMediation";
    static constexpr std::string_view PROVIDER_NO_PROVIDER = "NoProvider";
    static constexpr std::string_view PROVIDER_NO_AD_WRAPPER = "NoAdWrapper";

    // The interstitial and video events here are distinct objects from those of the same name in
    // AdSystemCoreFlows. A listener attached to the flows' event is not attached to this one, and
    // the failed-event accessors below hand out these.
    static inline PlacementEvent on_interstitial_failed_event;
    static inline PlacementEvent on_incent_video_failed_event;
    static inline PlacementEvent on_offerwall_failed_event;

    static AdSystem& Instance();
    static void initialize();

    static bool IsInitialized() { return s_initialized; }
    static bool IsBusy() { return s_is_busy; }
    // Writes the flag and nothing else: a timeout routine held in m_timeout_coroutine is neither
    // started nor stopped by this call.
    static void set_is_busy(bool value) { s_is_busy = value; }
    static float AdSystemBusyTimeout() { return Instance().m_ad_system_busy_timeout; }
    /// A negative value is ignored.
    static void set_ad_system_busy_timeout(float seconds);

    // The debug switches are static, so they can be set before the component exists and keep their
    // value if it is replaced.
    static bool DebugFailInterstitials() { return s_debug_fail_interstitials; }
    static void set_debug_fail_interstitials(bool value) { s_debug_fail_interstitials = value; }
    static bool DebugFailIncentVideo() { return s_debug_fail_incent_video; }
    static void set_debug_fail_incent_video(bool value) { s_debug_fail_incent_video = value; }
    static bool DebugFailOfferwall() { return s_debug_fail_offerwall; }
    static void set_debug_fail_offerwall(bool value) { s_debug_fail_offerwall = value; }

    // Each capability reads false until its setter is called; the getter does not ask an adapter.
    static bool ImplementsInterstitials() { return s_implements_interstitials; }
    static void set_implements_interstitials(bool value) { s_implements_interstitials = value; }
    static bool ImplementsIncentVideos() { return s_implements_incent_videos; }
    static void set_implements_incent_videos(bool value) { s_implements_incent_videos = value; }
    static bool ImplementsOfferwalls() { return s_implements_offerwalls; }
    static void set_implements_offerwalls(bool value) { s_implements_offerwalls = value; }
    static bool ImplementsBanners() { return s_implements_banners; }
    static void set_implements_banners(bool value) { s_implements_banners = value; }

    static std::vector<std::string> AdapterNames();
    static bool BannerEnabled();
    static bool BannerActive();
    static bool BannerVisible();
    static std::string CurrentBanner();
    // This is the position stored in the facade. The engine's own BannerPosition reports the one
    // it last took in enable_banner, so the two can differ after set_banner_position.
    static AdSystemBannerPosition BannerPosition() { return Instance().m_banner_position; }
    static std::string CurrentProfile();
    static std::string QuitInterstitialPlacement();
    static void set_quit_interstitial_placement(const std::string& placement);
    /// None before `initialize`.
    static std::optional<std::vector<OfferwallRewardInfo>> PendingOfferwallRewards();

    static bool is_adapter_initialized(const std::string& adapter_identity);
    static bool has_cached_interstitial(const std::string& placement_alias);
    static bool has_cached_incent_video(const std::string& placement_alias);
    static bool has_cached_offerwall(const std::string& placement_alias);
    static bool cache_interstitial(const std::string& placement_alias);
    static bool cache_incent_video(const std::string& placement_alias);
    static bool cache_offerwall(const std::string& placement_alias);
    // Null is the default for the event data and means that the caller adds no analytics values.
    // The map is const, so it can't be changed through this argument.
    static void show_interstitial(const std::string& placement_alias, const AdEventData& event_data = nullptr);
    static void show_incent_video(const std::string& placement_alias, const AdEventData& event_data = nullptr);
    static void show_offerwall(const std::string& placement_alias, const AdEventData& event_data = nullptr);
    static void quit_game();
    static void enable_interstitials();
    static void disable_interstitials();
    static bool is_interstitial_active();
    static bool is_incent_video_active();
    static bool is_offerwall_active();
    static void start_offerwall();
    // Takes a pointer, so null is a possible argument. A call written with empty braces also lands
    // here with null, because that conversion ranks above building an empty id list.
    static void consume_offerwall_rewards(const std::vector<OfferwallRewardInfo>* rewards);
    static void consume_offerwall_rewards(const std::vector<std::string>& reward_ids);
    static bool enable_banner(const std::string& placement_alias, const AdEventData& event_data = nullptr);
    static void disable_banner();
    static void show_banner();
    static void hide_banner();
    static void next_banner();
    static void reset_banner_priority_cycle();
    // Only stores the value; a banner already enabled is not moved.
    // AdSystemCoreFlows::reset_banner_priority_cycle does not pick it up either, since it
    // re-enables with the engine's saved position. For example, a banner enabled at Bottom stays
    // at Bottom through a reset, whatever is stored here.
    static void set_banner_position(AdSystemBannerPosition position) { Instance().m_banner_position = position; }
    static bool request_profile(const std::string& profile_name);
    static void add_generic_metric_parameter_keys(const std::vector<std::string>& parameter_keys);
    static std::vector<std::shared_ptr<AdMediation>> get_placements_for_service_type(ServiceType service_type);
    static void debug_set_force_fail_ads(ServiceType service_type, bool enable, bool export_game_option);

    // The engine's events, reached through the facade.
    static Engine::Event<>& OnInitializationCompleteEvent();
    static PlacementEvent& OnInterstitialFailedEvent() { return on_interstitial_failed_event; }
    static PlacementEvent& OnInterstitialLoadedEvent() { return AdSystemCoreFlows::on_interstitial_loaded_event; }
    static PlacementEvent& OnInterstitialDisplayedEvent() { return AdSystemCoreFlows::on_interstitial_displayed_event; }
    static PlacementEvent& OnInterstitialDismissedEvent() { return AdSystemCoreFlows::on_interstitial_dismissed_event; }
    static Engine::Event<>& OnInterstitialQuitCancelledEvent() {
        return AdSystemCoreFlows::on_interstitial_quit_cancelled_event;
    }
    static PlacementEvent& OnIncentVideoFailedEvent() { return on_incent_video_failed_event; }
    static PlacementEvent& OnIncentVideoLoadedEvent() { return AdSystemCoreFlows::on_incent_video_loaded_event; }
    static PlacementEvent& OnIncentVideoDisplayedEvent() { return AdSystemCoreFlows::on_incent_video_displayed_event; }
    static PlacementEvent& OnIncentVideoDismissedEvent() { return AdSystemCoreFlows::on_incent_video_dismissed_event; }
    // The reward travels by non-const reference, so a handler can alter the object that the raiser
    // passed in.
    static Engine::Event<RewardInfo&>& OnIncentVideoRewardGrantedEvent() {
        return AdSystemCoreFlows::on_incent_video_reward_granted_event;
    }
    static Engine::Event<RewardInfo&>& OnIncentVideoRewardFailedEvent() {
        return AdSystemCoreFlows::on_incent_video_reward_failed_event;
    }
    static PlacementEvent& OnOfferwallFailedEvent() { return on_offerwall_failed_event; }
    // AdSystemCoreFlows declares no offerwall events, so these accessors can't be one-line returns
    // of its statics like the ones above.
    static PlacementEvent& OnOfferwallLoadedEvent();
    static PlacementEvent& OnOfferwallDisplayedEvent();
    static PlacementEvent& OnOfferwallDismissedEvent();
    static Engine::Event<std::vector<OfferwallRewardInfo>&>& OnOfferwallRewardsPendingEvent();
    static Engine::Event<const std::vector<OfferwallRewardInfo>&, const std::vector<OfferwallRewardInfo>&>&
    OnOfferwallRewardsConsumeFinishedEvent();

private:
    static bool ad_system_is_busy();
    // The parameters match PlacementEvent, provider first and alias second, so the method can be
    // attached as a handler.
    void clear_ad_system_busy(std::string provider, std::string placement_alias);
    Engine::Routine busy_timeout_coroutine(float seconds);
    static bool gate(ServiceType type, const std::string& placement_alias, const AdEventData& event_data);
    // The reason and the error text are both string views with the alias between them; swapping
    // them would still compile, so keep to the order.
    static void refuse(ServiceType type, std::string_view reason, const std::string& placement_alias,
                       std::string_view error_text, const AdEventData& additional_data);
    static PlacementEvent& failed_event_of(ServiceType type);
    static AdSystemCore* core();
    void forward_interstitial_failed(std::string provider, std::string placement_alias);
    void forward_incent_video_failed(std::string provider, std::string placement_alias);
    void forward_offerwall_failed(std::string provider, std::string placement_alias);

    static inline Engine::Ref<AdSystem> s_instance;
    static inline bool s_initialized = false;
    static inline bool s_is_busy = false;
    static inline bool s_debug_fail_interstitials = false;
    static inline bool s_debug_fail_incent_video = false;
    static inline bool s_debug_fail_offerwall = false;
    static inline bool s_implements_interstitials = false;
    static inline bool s_implements_incent_videos = false;
    static inline bool s_implements_offerwalls = false;
    static inline bool s_implements_banners = false;

    Engine::Ref<AdSystemCore> m_core;
    AdSystemBannerPosition m_banner_position = AdSystemBannerPosition::Bottom;
    // In seconds. The setter drops negative values, so the stored value is zero or more.
    float m_ad_system_busy_timeout = 4.0f;
    // A count and not a flag, so that overlapping requests to disable can be told apart; it starts
    // at zero.
    std::int32_t m_interstitials_disabled_ref_count = 0;
    Engine::RoutineHandle m_timeout_coroutine;
};

}  // namespace Ostrik
