/*
 * Holds the state and the contract for requesting three kinds of ads. A banner request asks the
 * derived engine for the profile's mediation, takes a provider from it, looks up that provider's
 * adapter and keeps all three; adapter callbacks come back through the listener methods as JSON
 * text. Results leave through static events, and the quit state is static as well, so both are
 * shared by all instances and outlast any one of them. Banner visibility may be set at any time,
 * but moving to another provider or resetting the cycle needs a placement set by enable_banner.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "engine/core/time/date_time.h"
#include "engine/scene/component.h"
#include "framework/ads/ad_mediation.h"
#include "framework/ads/contract/ad_kinds.h"
#include "framework/ads/reward_info.h"

namespace Ostrik {

/// The analytics values that a caller hands with a request; may be null.
using AdEventData = std::shared_ptr<const Engine::ValueMap>;

/// The request flows of rewarded videos, interstitials with the quit interstitial, and banners. The ad engine
/// derives from it and answers the lookups at the end: the profile, the adapters, the configuration and the metrics.
class AdSystemCoreFlows {
public:
    using PlacementEvent = Engine::Event<std::string, std::string>;
    using IncentVideoRewardGrantedAction = Engine::Action<RewardInfo&>;
    using IncentVideoRewardFailedAction = Engine::Action<RewardInfo&>;

    // If either key text changes, values saved under the old text are no longer found.
    static constexpr std::string_view VIDEO_DISPLAY_ATTEMPT_SEQUENCE_NUMBER_SAVE_KEY =
        "AdSystemCoreIncentVideo:display_attempt_sequence_number";
    static constexpr std::string_view VIDEO_DISPLAY_ATTEMPT_UI_SOURCE_SAVE_KEY =
        "AdSystemCoreIncentVideo:display_attempt_ui_source";
    // Ends in an open label, so the text that failed to parse can be appended directly.
    static constexpr std::string_view REWARD_PARSE_ERROR = "Reward string failed to parse into an integer. String: ";
    static constexpr std::string_view UNKNOWN_REWARD_ERROR = "Unknown reward error; failure message was not provided";
    static constexpr std::string_view DEFAULT_QUIT_GAME_INTERSTITIAL_PLACEMENT = "game_quit";
    static constexpr double MIN_TIME_SPAN_IN_SECONDS_TO_CANCEL_QUIT = 20.0;
    static constexpr int SECONDS_TO_WAIT_FOR_QUIT_INTERSTITIAL = 5;
    static constexpr float QUIT_TIMEOUT_YIELD_INSTRUCTION = 1.0f;
    // The pause, in seconds, between running out of banner providers after a failed load and
    // starting the cycle again.
    static constexpr float RETRY_BANNER_YIELD = 10.0f;

    // The facade's handlers for this event type name the two strings as provider and then
    // placement alias. Both are plain strings, so raising them in the wrong order still compiles.
    static inline PlacementEvent on_incent_video_failed_event;
    static inline PlacementEvent on_incent_video_loaded_event;
    static inline PlacementEvent on_incent_video_displayed_event;
    static inline PlacementEvent on_incent_video_dismissed_event;
    static inline Engine::Event<RewardInfo&> on_incent_video_reward_granted_event;
    static inline Engine::Event<RewardInfo&> on_incent_video_reward_failed_event;

    static inline PlacementEvent on_interstitial_failed_event;
    static inline PlacementEvent on_interstitial_loaded_event;
    static inline PlacementEvent on_interstitial_displayed_event;
    static inline PlacementEvent on_interstitial_dismissed_event;
    static inline Engine::Event<> on_interstitial_quit_cancelled_event;

    virtual ~AdSystemCoreFlows() = default;

    // Rewarded videos.
    bool load_incent_video(const std::string& placement_alias, bool show_immediate, const AdEventData& event_data);
    bool has_cached_incent_video(const std::string& placement_alias);
    bool is_incent_video_active() const { return m_incent_video_is_active; }
    bool IsIncentVideoActive() const { return m_incent_video_is_active; }
    /// Clearing also forgets the saved display attempt.
    void set_is_incent_video_active(bool value);
    RewardInfo parse_incent_video_reward_info(const std::string& json_data) const;
    void incent_video_failed_to_load_listener(std::string event_details_json);
    void incent_video_loaded_listener(std::string event_details_json);
    void incent_video_displayed_listener(std::string event_details_json);
    void incent_video_clicked_listener(std::string event_details_json);
    void incent_video_dismissed_listener(std::string event_details_json);
    void incent_video_reward_granted_listener(std::string reward_granted_json);
    void incent_video_reward_failed_listener(std::string reward_failed_json);
    void on_application_pause_incent_video(bool should_start_new_session);
    void on_application_resume_incent_video(bool should_start_new_session);
    /// At start: reports once a display attempt that the end of the last process cut short.
    void report_missed_incent_video_display();

    // Interstitials and the quit interstitial.
    bool load_interstitial(const std::string& placement_alias, bool show_immediate, const AdEventData& event_data);
    bool has_cached_interstitial(const std::string& placement_alias);
    bool is_interstitial_active() const { return m_interstitial_is_active; }
    void interstitial_failed_to_load_listener(std::string event_details_json);
    void interstitial_loaded_listener(std::string event_details_json);
    void interstitial_displayed_listener(std::string event_details_json);
    void interstitial_clicked_listener(std::string event_details_json);
    void interstitial_dismissed_listener(std::string event_details_json);
    void on_application_pause_interstitials(bool should_start_new_session);
    void on_application_resume_interstitials(bool should_start_new_session);
    void call_interstitial_paused();
    void call_interstitial_unpaused();

    void quit_game();
    // Hands out a reference to the member, so a caller that keeps it sees later changes; copy the
    // text to hold on to the old name.
    const std::string& QuitInterstitialPlacement() const { return m_quit_game_interstitial_placement; }
    /// The empty text stores "game_quit".
    void set_quit_interstitial_placement(const std::string& placement);
    void on_user_avoided_quit_interstitial();

    // The quit state is static and not tied to one engine object, so a new engine starts with
    // whatever the last one left.
    static bool QuitOnInterstitial() { return s_quit_on_interstitial; }
    static void set_quit_on_interstitial(bool value) { s_quit_on_interstitial = value; }
    static bool QuitInterstitialDisplayed() { return s_quit_interstitial_displayed; }
    static void set_quit_interstitial_displayed(bool value) { s_quit_interstitial_displayed = value; }
    static Engine::DateTime QuitTime() { return s_quit_time; }
    static void set_quit_time(Engine::DateTime value) { s_quit_time = value; }
    static bool QuitInterstitialLoadPending() { return s_quit_interstitial_load_pending; }
    static void set_quit_interstitial_load_pending(bool value) { s_quit_interstitial_load_pending = value; }

    // Banners.
    bool enable_banner(const std::string& placement_alias, AdSystemBannerPosition position,
                       const AdEventData& event_data);
    // Moves past the current provider and returns false at once if no placement is set. With
    // providers A, B and C, where A has failed and B refuses, C is tried next. True means that an
    // adapter accepted the request, not that an ad has loaded.
    bool try_next_banner();
    void disable_banner();
    void show_banner();
    void hide_banner();
    // A second switch, independent of show_banner, that can hide the banner without losing what
    // was asked for there. After hide_banner_internal, show_banner has no visible effect until
    // show_banner_internal is called.
    void show_banner_internal();
    void hide_banner_internal();
    void resolve_banner_visibility();
    // Does nothing without an adapter. The adapter advances by itself and the provider stays the
    // same, unlike in try_next_banner.
    void next_banner();
    void reset_banner_priority_cycle();
    void banner_failed_to_load_listener(std::string event_details_json);
    void banner_loaded_listener(std::string event_details_json);
    void banner_clicked_listener(std::string event_details_json);
    void on_connected_event_listener(bool connected);

    bool BannerEnabled() const { return m_banner_enabled; }
    // Tells what was asked for, not what is on screen: it is true after show_banner even if no
    // adapter is set.
    bool BannerActive() const { return m_banner_shown; }
    // Reads the two flags only. On a new object show_banner is enough to make this true, because
    // the internal flag starts as true, though no adapter or loaded ad is there yet.
    bool BannerVisible() const { return m_banner_shown && m_banner_shown_internal; }
    AdSystemBannerPosition BannerPosition() const { return m_curr_position; }
    std::string CurrentBanner() const { return m_banner_mediation ? m_banner_mediation->placement_alias() : ""; }

protected:
    bool show_or_cache_incent_video(bool show_immediate);
    bool try_next_incent_video();
    bool show_or_cache_interstitial(bool show_immediate);
    bool try_next_interstitial();
    void fail_incent_video_early(std::string_view reason, const std::string& placement_alias,
                                 std::string_view error_text);
    void fail_interstitial_early(std::string_view reason, const std::string& placement_alias,
                                 std::string_view error_text);
    void raise_auto_fail(PlacementEvent& failed_event, const std::string& placement_alias);
    Engine::Routine quitting_timeout_coroutine();
    // The routine uses members after its wait, so this object must still be alive then; it is
    // started with this object as its owner.
    Engine::Routine reload_banner_coroutine();
    /// The platform's quit; the flows only decide when.
    virtual void quit_application();
    /// Milliseconds since `since` by the clock, truncated.
    static int milliseconds_since(Engine::DateTime since);

    // What the engine answers.
    virtual Engine::Ref<Engine::Component> engine_behaviour() = 0;
    virtual bool has_current_profile() const = 0;
    /// The current profile's placement of that kind and alias, or null.
    virtual std::shared_ptr<AdMediation> get_current_mediation(AdMediation::ServiceType type,
                                                               const std::string& placement_alias) = 0;
    virtual IIncentVideo* get_incent_video_adapter(const std::string& identity) = 0;
    virtual IInterstitial* get_interstitial_adapter(const std::string& identity) = 0;
    // Null means that there is no adapter for that identity, and it makes enable_banner fail.
    // Otherwise the plain pointer is kept in m_banner_interface without ownership, so the adapter
    // has to live until disable_banner or a replacement.
    virtual IBanner* get_banner_adapter(const std::string& identity) = 0;
    /// The event details of an adapter callback, with the provider and alias keys always present.
    virtual Engine::ValueMap read_event_details(const std::string& json_data) const = 0;
    virtual bool debug_fail_incent_video() const = 0;
    virtual bool debug_fail_interstitials() const = 0;

    // These answer from the configuration, the network state and the ad metrics.
    virtual int banner_cycle_refresh_frequency() const;
    virtual bool is_network_connected() const;
    // enable_banner calls this before it touches the adapter, so the values are in place for a
    // callback that fires during enabling. The event data is null when reset_banner_priority_cycle
    // restarts the banner.
    virtual void metrics_store_additional_data(AdMediation::ServiceType type, const AdEventData& event_data);
    virtual int metrics_sequence_number(AdMediation::ServiceType type);
    virtual void metrics_early_failure(AdMediation::ServiceType type, std::string_view reason,
                                       const std::string& placement_alias, std::string_view error_text,
                                       const AdEventData& additional_data);
    // The banner listeners pass -1 as the time, since no request time is kept for banners.
    virtual void metrics_ad_request(AdMediation::ServiceType type, std::string_view status,
                                    const Engine::ValueMap& details, int request_time_ms);
    // The optional flag has three states: pressed, not pressed, and empty when the caller has no
    // answer. A banner click passes true.
    virtual void metrics_ad_close(AdMediation::ServiceType type, std::string_view status,
                                  const Engine::ValueMap& details, std::optional<bool> was_pressed,
                                  int request_time_ms);
    virtual void metrics_local_transaction(AdMediation::ServiceType type, std::string_view status,
                                           const RewardInfo& reward, std::string_view transaction_type);

    // Shared ownership keeps the provider and the mediation alive for the request, even if the
    // profile that supplied them lets go.
    std::shared_ptr<AdProvider> m_incent_video_provider;
    std::shared_ptr<AdMediation> m_incent_video_mediation;
    bool m_incent_video_is_active = false;
    Engine::DateTime m_incent_video_request_time = {};

    std::shared_ptr<AdProvider> m_interstitial_provider;
    std::shared_ptr<AdMediation> m_interstitial_mediation;
    bool m_interstitial_is_active = false;
    // Starts with the same text that the setter stores for an empty name, so passing an empty name
    // is the way back to the default.
    std::string m_quit_game_interstitial_placement{DEFAULT_QUIT_GAME_INTERSTITIAL_PLACEMENT};
    bool m_quitting_timer_running = false;
    Engine::DateTime m_interstitial_request_time = {};
    std::int32_t m_interstitial_time_to_display = 0;

    // May be null while m_banner_mediation is still set: try_next_banner leaves that state when it
    // runs out of providers, and the delayed reset needs the mediation to start over.
    std::shared_ptr<AdProvider> m_banner_provider;
    std::shared_ptr<AdMediation> m_banner_mediation;
    IBanner* m_banner_interface = nullptr;
    AdSystemBannerPosition m_curr_position = AdSystemBannerPosition::Bottom;
    // The delayed reload restarts the cycle only while this is true.
    bool m_banner_enabled = false;
    // Starts as false, so enabling a banner ends in a hide call on its adapter until show_banner
    // is called.
    bool m_banner_shown = false;
    bool m_banner_shown_internal = true;
    // The outcome of the last load callback; disabling the banner does not clear it.
    bool m_banner_has_loaded = false;
    // True during the retry wait, which keeps repeated load failures from stacking up several
    // waits.
    bool m_fail_reload_pending = false;

private:
    static inline bool s_quit_on_interstitial = false;
    static inline bool s_quit_interstitial_displayed = false;
    static inline Engine::DateTime s_quit_time = {};
    static inline bool s_quit_interstitial_load_pending = false;
};

}  // namespace Ostrik
