/*
 * Declares the adapter that plays rewarded videos, interstitials and banners through one SDK. The
 * three side base classes call in through the protected overrides, and the SDK calls back into the
 * private handlers, which build a payload and raise the matching event. What concerns the SDK as a
 * whole, such as the set-up flags and readiness answers, is static and shared by all instances,
 * while aliases and retry counts belong to the instance.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/core/data/value.h"
#include "engine/core/time/date_time.h"
#include "framework/ads/contract/ad_kinds.h"
#include "framework/services/device/user_ids.h"

namespace Engine {
// A declaration is enough, as the class only names it as a return type; code that starts or
// defines the routines needs the full header.
class Routine;
}

namespace Ostrik {

// Declared here so that users of the adapter need not include the SDK's header.
struct MaxAdInfo;
struct MaxErrorInfo;
struct MaxReward;

/// Rewarded videos, interstitials and banners of the mediation network. Each kind plays one ad unit from the app ids;
/// failed loads are tried again after a back-off that grows up to a minute.
class AppLovinMaxAdapter : public AdWrapperBase, public IncentVideoSide, public InterstitialSide, public BannerSide {
public:
    // Goes out as the provider name in each event payload and as the system name of the debug
    // metric.
    static constexpr std::string_view ADAPTER_IDENTIFIER = "AppLovinMax";
    // Caps the exponent of the retry delay, so with a base of 2 the longest wait is 64 seconds.
    static constexpr int MAX_RETRY_ATTEMPT = 6;
    static constexpr int BASE_POW_VALUE = 2;
    // In seconds; the time for which is_ready repeats an answer.
    static constexpr double CACHED_CHECK_INTERVAL = 5;
    // Used for the loads that the adapter starts by itself, when there is no caller to name a
    // placement.
    static constexpr std::string_view DEFAULT_ALIAS = "default_alias";
    static constexpr std::string_view DEFAULT_PLACEMENT = "default_placement";

    static void describe(Engine::TypeInfo<AppLovinMaxAdapter>& type);

    /// Nothing in the game sets or reads it.
    static bool HasStarted() { return s_has_started; }
    static void set_has_started(bool value) { s_has_started = value; }

    std::string identity() const override { return std::string(ADAPTER_IDENTIFIER); }
    void initialize() override;
    void shutdown() override {}
    void enable_test_mode() override {}

    // Stays between 0 and MAX_RETRY_ATTEMPT, and does not fall back after a successful load.
    int IncentVideoRetryAttempt() const { return m_incent_video_retry_attempt; }
    int InterstitialRetryAttempt() const { return m_interstitial_retry_attempt; }

protected:
    // Only the alias is kept, for the payloads of later events; the placement id goes straight to
    // the SDK.
    void incent_video_show(const std::string& placement_alias, const std::string& placement_id) override;
    void incent_video_cache(const std::string& placement_alias, const std::string& placement_id) override;
    // The placement id does not matter to the answer, as all placements share one ad unit.
    bool incent_video_has_cached(const std::string& placement_id) override;
    void incent_video_on_pause() override {}
    void incent_video_on_unpause() override {}
    void incent_video_on_quit() override {}

    void interstitial_show(const std::string& placement_alias, const std::string& placement_id) override;
    void interstitial_cache(const std::string& placement_alias, const std::string& placement_id) override;
    bool interstitial_has_cached(const std::string& placement_id) override;
    void interstitial_on_pause() override {}
    void interstitial_on_unpause() override {}
    void interstitial_on_quit() override {}

    // False means that no banner was requested.
    bool banner_enable(int refresh_frequency_in_sec, AdSystemBannerPosition position,
                       const std::string& params_in) override;
    void banner_disable() override;
    void banner_show() override;
    void banner_hide() override;
    void banner_next() override {}

private:
    // Banner is meant for base_payload only: load, is_ready and schedule_reload take everything
    // that is not IncentVideo for an interstitial.
    enum class Kind { IncentVideo, Interstitial, Banner };

    // The last answer of the SDK and when it was given.
    struct Readiness {
        bool answer = false;
        std::optional<Engine::DateTime> last_query;
    };

    void on_connected_listener(bool connected);
    void set_up();
    void on_user_id_changed(UserIDType type);
    void on_sdk_initialized();

    void on_rewarded_loaded(const std::string& unit, const MaxAdInfo* info);
    void on_rewarded_load_failed(const std::string& unit, const MaxErrorInfo* error);
    void on_rewarded_displayed(const std::string& unit, const MaxAdInfo* info);
    void on_rewarded_clicked(const std::string& unit, const MaxAdInfo* info);
    void on_rewarded_hidden(const std::string& unit, const MaxAdInfo* info);
    // Either pointer may be null; the handler still raises both of its events.
    void on_rewarded_display_failed(const std::string& unit, const MaxErrorInfo* error, const MaxAdInfo* info);
    void on_rewarded_reward_received(const std::string& unit, const MaxReward& reward, const MaxAdInfo* info);

    void on_interstitial_load_failed(const std::string& unit, const MaxErrorInfo* error);
    void on_interstitial_loaded(const std::string& unit, const MaxAdInfo* info);
    void on_interstitial_displayed(const std::string& unit, const MaxAdInfo* info);
    void on_interstitial_clicked(const std::string& unit, const MaxAdInfo* info);
    void on_interstitial_hidden(const std::string& unit, const MaxAdInfo* info);

    void on_banner_load_failed(const std::string& unit, const MaxErrorInfo* error);
    void on_banner_loaded(const std::string& unit, const MaxAdInfo* info);
    void on_banner_clicked(const std::string& unit, const MaxAdInfo* info);

    Engine::ValueMap base_payload(Kind kind) const;
    static void add_success_details(Engine::ValueMap& payload, const MaxAdInfo* info);
    static void add_failure_details(Engine::ValueMap& payload, const MaxErrorInfo* error);
    // Writes the payload as JSON, and only if someone listens.
    static void raise(const AdPayloadEvent& event, const Engine::ValueMap& payload);

    void schedule_reload(Kind kind);
    bool is_ready(Kind kind, Readiness& readiness);
    bool banner_may_change(std::string_view offline_message, std::string_view message) const;

    // Static, with the adapter as a parameter, so it is plain to see what outlives the call that
    // starts it.
    static Engine::Routine reload_routine(AppLovinMaxAdapter* adapter, Kind kind, double delay);
    static Engine::Routine time_until_ready_routine(AppLovinMaxAdapter* adapter);
    void load(Kind kind);

    // Turned on by set_up when the kind has an ad unit id, and not turned off again.
    static inline bool s_incent_video_set_up = false;
    static inline bool s_interstitial_set_up = false;
    static inline bool s_banner_set_up = false;
    static Readiness& incent_video_readiness();
    static Readiness& interstitial_readiness();
    // Restarted by each rewarded cache call, so it belongs to the latest one.
    static inline float s_seconds_waited = 0;
    static inline int s_debug_sequence = 0;
    static inline bool s_has_started = false;

    int m_incent_video_retry_attempt = 0;
    int m_interstitial_retry_attempt = 0;
    // Set by the show of its kind and read by base_payload, because the SDK's callbacks do not
    // carry an alias.
    std::string m_incent_video_alias;
    std::string m_interstitial_alias;
    std::string m_banner_alias;
    // True from an offline initialize until the first connection, so that set_up runs once for
    // that wait.
    bool m_waits_for_network = false;
};

}  // namespace Ostrik
