/*
 * Turns the mediation SDK's callbacks into the ad system's events, whose payloads are JSON text.
 * Start-up hands over consent, waits for a network if there is none, subscribes to the callbacks
 * of each ad kind that has an ad unit id, and only then starts the SDK. Once the SDK is ready, the
 * first rewarded video and interstitial are requested, and later clicks, dismissals and failed
 * rewarded displays request the next one. Failed loads of these two kinds are retried after a
 * growing delay, while banners are created on demand and are not retried here. Static set-up
 * flags, shared by all instances, decide which kinds may reach the SDK.
 */
#include "framework/ads/adapters/applovin_max_adapter.h"

#include <algorithm>
#include <cmath>

#include "engine/async/routine.h"
#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "framework/ads/adapters/ad_network_plugins.h"
#include "framework/ads/adapters/ad_privacy_consent.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/network/network_state_manager.h"

namespace Ostrik {
namespace {

using Engine::ValueMap;

// Keys under which CoroutineManager starts and stops this adapter's routines. Each kind has its
// own reload key, so restarting the wait of one kind leaves the other kind's wait alone.
constexpr std::string_view RELOAD_INCENT_VIDEO = "AppLovinMaxAdapter.reload_incent_video";
constexpr std::string_view RELOAD_INTERSTITIAL = "AppLovinMaxAdapter.reload_interstitial";
constexpr std::string_view TIME_UNTIL_READY = "AppLovinMaxAdapter.time_until_ready";
constexpr auto BANNER_BACKGROUND = "#000000";

// Fetches the instance anew on each call, so nothing here holds on to a plugin object.
AppLovinMaxSdk& sdk() {
    return AppLovinMaxSdk::instance();
}

// Turns a missing id into an empty string. That string does not say whether a kind may be used:
// set_up asks has_string_id for this and records the answer in the set-up flags.
std::string unit_of(std::optional<std::string> id) {
    return id.value_or(std::string());
}

std::string incent_video_unit() {
    return unit_of(AppIDs::AppLovinIncentVideoAdUnitID());
}
std::string interstitial_unit() {
    return unit_of(AppIDs::AppLovinInterstitialAdUnitID());
}
std::string banner_unit() {
    return unit_of(AppIDs::AppLovinBannerAdUnitID());
}

}  // namespace

// Gives reflection AdWrapperBase as the base; the three ad sides are not listed there.
void AppLovinMaxAdapter::describe(Engine::TypeInfo<AppLovinMaxAdapter>& type) {
    type.base<AdWrapperBase>();
}

// A function-local static, so the clock is read at the first call and not while the program's
// globals are being built. All instances share the one answer.
AppLovinMaxAdapter::Readiness& AppLovinMaxAdapter::incent_video_readiness() {
    static Readiness s_readiness{.last_query = Engine::Clock::UtcNow()};
    return s_readiness;
}

// Kept apart from the rewarded videos' record, so a query for one kind does not use up the other
// kind's interval.
AppLovinMaxAdapter::Readiness& AppLovinMaxAdapter::interstitial_readiness() {
    static Readiness s_readiness{.last_query = Engine::Clock::UtcNow()};
    return s_readiness;
}

void AppLovinMaxAdapter::initialize() {
    // The readiness clocks start at the class's first use.
    incent_video_readiness();
    interstitial_readiness();
    // In the editor start-up ends without touching the SDK. This path leaves the set-up flags
    // alone, and while they are false shows and loads report a failure and the cache queries
    // answer false.
    if (Engine::Device::IsEditor()) return finish_initialize();

    // Consent is passed on before either path can reach initialize_sdk, so the SDK knows it when
    // it starts.
    sdk().set_has_user_consent(AdPrivacyConsent::IsGranted());
    if (NetworkStateManager::isConnected()) return set_up();
    // Offline, the rest of start-up is left to on_connected_listener, and finish_initialize is not
    // called until set_up has run.
    m_waits_for_network = true;
    NetworkStateManager::OnConnectedEvent().subscribe(this, &AppLovinMaxAdapter::on_connected_listener);
}

void AppLovinMaxAdapter::on_connected_listener(bool connected) {
    // Ignores reports of a lost connection, and any report that comes when no set-up is waiting
    // for one.
    if (!connected || !m_waits_for_network) return;
    m_waits_for_network = false;
    // One connection is enough: without unsubscribing, the listener would be called at each later
    // reconnection for nothing.
    NetworkStateManager::OnConnectedEvent().unsubscribe(this, &AppLovinMaxAdapter::on_connected_listener);
    set_up();
}

void AppLovinMaxAdapter::set_up() {
    const std::string player_id = UserIDs::get_user_id(UserIDType::PlayerID);
    // The same unsubscribe-then-subscribe order as below keeps this to one subscription however
    // often set_up runs.
    UserIDs::on_user_id_changed_event.unsubscribe(this, &AppLovinMaxAdapter::on_user_id_changed);
    UserIDs::on_user_id_changed_event.subscribe(this, &AppLovinMaxAdapter::on_user_id_changed);
    if (Engine::Device::IsDebugBuild()) sdk().set_verbose_logging(true);

    auto& max = sdk();
    max.on_sdk_initialized_event.unsubscribe(this, &AppLovinMaxAdapter::on_sdk_initialized);
    // Subscribed before initialize_sdk is called, since a ready callback that came during that
    // call would otherwise be missed and the first ads would not be requested.
    max.on_sdk_initialized_event.subscribe(this, &AppLovinMaxAdapter::on_sdk_initialized);
    // The key and the player id are both in place before initialize_sdk at the end of this method.
    max.set_sdk_key(unit_of(AppIDs::AppLovinSDKKey()));
    max.set_user_id(player_id);

    // Unsubscribing first keeps a repeated set-up from doubling a callback.
    const auto join = [this](auto& event, auto method) {
        event.unsubscribe(this, method);
        event.subscribe(this, method);
    };
    // A kind is wired only if the app ids hold a unit for it. The flag is set after the
    // subscriptions, and from then on the show, cache and readiness methods of that kind go
    // through to the SDK.
    if (AppIDs::has_string_id(ValidAppIDs::AppLovinIncentVideoAdUnitID)) {
        join(max.on_rewarded_ad_loaded_event, &AppLovinMaxAdapter::on_rewarded_loaded);
        join(max.on_rewarded_ad_load_failed_event, &AppLovinMaxAdapter::on_rewarded_load_failed);
        join(max.on_rewarded_ad_displayed_event, &AppLovinMaxAdapter::on_rewarded_displayed);
        join(max.on_rewarded_ad_clicked_event, &AppLovinMaxAdapter::on_rewarded_clicked);
        join(max.on_rewarded_ad_hidden_event, &AppLovinMaxAdapter::on_rewarded_hidden);
        join(max.on_rewarded_ad_display_failed_event, &AppLovinMaxAdapter::on_rewarded_display_failed);
        join(max.on_rewarded_ad_received_reward_event, &AppLovinMaxAdapter::on_rewarded_reward_received);
        s_incent_video_set_up = true;
    }
    if (AppIDs::has_string_id(ValidAppIDs::AppLovinInterstitialAdUnitID)) {
        join(max.on_interstitial_load_failed_event, &AppLovinMaxAdapter::on_interstitial_load_failed);
        join(max.on_interstitial_loaded_event, &AppLovinMaxAdapter::on_interstitial_loaded);
        join(max.on_interstitial_displayed_event, &AppLovinMaxAdapter::on_interstitial_displayed);
        join(max.on_interstitial_clicked_event, &AppLovinMaxAdapter::on_interstitial_clicked);
        join(max.on_interstitial_hidden_event, &AppLovinMaxAdapter::on_interstitial_hidden);
        s_interstitial_set_up = true;
    }
    // Banners have no displayed or hidden callback to join, so only their load and click results
    // are passed on.
    if (AppIDs::has_string_id(ValidAppIDs::AppLovinBannerAdUnitID)) {
        join(max.on_banner_load_failed_event, &AppLovinMaxAdapter::on_banner_load_failed);
        join(max.on_banner_loaded_event, &AppLovinMaxAdapter::on_banner_loaded);
        join(max.on_banner_clicked_event, &AppLovinMaxAdapter::on_banner_clicked);
        s_banner_set_up = true;
    }

    // Comes after all the subscriptions above, so no callback can be raised before its handler is
    // in place.
    max.initialize_sdk();
    // The core counts the network as started without waiting for its own callback.
    finish_initialize();
}

void AppLovinMaxAdapter::on_user_id_changed(UserIDType type) {
    // Other kinds of user id may change too, but only the player id was given to the SDK. The new
    // value is read back because the event carries just the type.
    if (type == UserIDType::PlayerID) sdk().set_user_id(UserIDs::get_user_id(UserIDType::PlayerID));
}

void AppLovinMaxAdapter::on_sdk_initialized() {
    // Start-up has no caller to name a placement, so the default names stand in. Banners are left
    // out: banner_enable creates them when the game asks.
    if (s_incent_video_set_up) IncentVideoSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
    if (s_interstitial_set_up) InterstitialSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

// Rewarded videos.

void AppLovinMaxAdapter::incent_video_show(const std::string& placement_alias, const std::string& placement_id) {
    // A show without set-up is answered through the load-failure handler, so listeners still hear
    // of it. The null error means that the payload gets no error code or message.
    if (!s_incent_video_set_up) return on_rewarded_load_failed({}, nullptr);
    // Stored before the show, because the callbacks do not carry the alias and base_payload reads
    // it from here.
    m_incent_video_alias = placement_alias;
    sdk().show_rewarded_ad(incent_video_unit(), placement_id);
}

// Both names are ignored, as the kind has a single ad unit and one load serves all placements.
void AppLovinMaxAdapter::incent_video_cache(const std::string&, const std::string&) {
    if (!s_incent_video_set_up) return on_rewarded_load_failed({}, nullptr);
    load(Kind::IncentVideo);
    // The count is static, so it must go back to zero here, and the old routine must be stopped,
    // or two routines would add to the same number.
    s_seconds_waited = 0;
    auto& routines = CoroutineManager::Instance();
    routines.stop_coroutine(this, TIME_UNTIL_READY);
    routines.start_coroutine(this, TIME_UNTIL_READY, time_until_ready_routine(this));
}

bool AppLovinMaxAdapter::incent_video_has_cached(const std::string&) {
    // Without this check the SDK would be asked about a unit that was not set up.
    if (!s_incent_video_set_up) return false;
    return is_ready(Kind::IncentVideo, incent_video_readiness());
}

// Asks the SDK at most once per CACHED_CHECK_INTERVAL and repeats the kept answer in between, so
// callers may poll it often. With the interval at 5, a query 3 seconds after the last one gets the
// old answer, and one after 5.1 seconds asks again. An answer can thus be up to five seconds old.
// As the clock starts at first use with the answer false, queries in the first five seconds get
// false.
bool AppLovinMaxAdapter::is_ready(Kind kind, Readiness& readiness) {
    const auto now = Engine::Clock::UtcNow();
    if (!readiness.last_query || (now - *readiness.last_query).TotalSeconds() > CACHED_CHECK_INTERVAL) {
        readiness.answer = kind == Kind::IncentVideo ? sdk().is_rewarded_ad_ready(incent_video_unit())
                                                     : sdk().is_interstitial_ready(interstitial_unit());
        // Only a real query moves the time. If each call moved it, frequent polling would keep the
        // old answer for good.
        readiness.last_query = now;
    }
    return readiness.answer;
}

// Measures how long a rewarded video takes to become ready and reports it as a debug metric. It
// asks the SDK directly, since the kept answer of is_ready could be five seconds late. The loop
// has no limit of its own: it ends when an ad is ready or when the next cache call stops the
// routine.
Engine::Routine AppLovinMaxAdapter::time_until_ready_routine(AppLovinMaxAdapter* adapter) {
    (void)adapter;
    while (!sdk().is_rewarded_ad_ready(incent_video_unit())) {
        co_await Engine::Wait::seconds(1);
        // Counts waits and not clock time, so the result is in whole seconds, rounded up. An ad
        // that gets ready 2.4 seconds after the first check is seen at the fourth check and
        // counted as 3; one that is ready at once counts as 0.
        s_seconds_waited += 1;
    }
    const ValueMap details{{"adRequestTime", s_seconds_waited}, {"adSequence", s_debug_sequence}};
    Metrics::track_event(MetricEventData("debug", ValueMap{{"systemName", std::string(ADAPTER_IDENTIFIER)},
                                                           {"debugAction", "TimeUntilCached"},
                                                           {"additionalData", Engine::Json::write(details)}}));
    // Moves on only after a report has gone out, so a measurement that was stopped leaves no gap
    // in the sequence.
    ++s_debug_sequence;
}

void AppLovinMaxAdapter::on_rewarded_loaded(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_success_details(payload, info);
    raise(IncentVideoLoadedEvent, payload);
}

// Serves both the SDK's callback and the calls made without set-up, which pass a null error. The
// event is raised before the retry is scheduled.
void AppLovinMaxAdapter::on_rewarded_load_failed(const std::string&, const MaxErrorInfo* error) {
    auto payload = base_payload(Kind::IncentVideo);
    add_failure_details(payload, error);
    raise(IncentVideoFailedToLoadEvent, payload);
    schedule_reload(Kind::IncentVideo);
}

void AppLovinMaxAdapter::on_rewarded_displayed(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_success_details(payload, info);
    raise(IncentVideoDisplayedEvent, payload);
}

void AppLovinMaxAdapter::on_rewarded_clicked(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_success_details(payload, info);
    raise(IncentVideoClickedEvent, payload);
    // The next ad is requested at the click already; the dismissal will request one again.
    IncentVideoSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

void AppLovinMaxAdapter::on_rewarded_hidden(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_success_details(payload, info);
    raise(IncentVideoDismissedEvent, payload);
    // Listeners hear of the dismissal before the next load starts, so its events cannot overtake
    // this one.
    IncentVideoSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

void AppLovinMaxAdapter::on_rewarded_display_failed(const std::string&, const MaxErrorInfo* error,
                                                    const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_failure_details(payload, error);
    // The reward event comes before the dismissal, so a listener learns that there is no reward
    // while its request is still open.
    raise(IncentVideoRewardFailedEvent, payload);
    // No hidden callback follows a display that failed, so the request is ended here as a dismissal would end it,
    // and the next ad is loaded.
    auto dismissed = base_payload(Kind::IncentVideo);
    // The check is made here because add_success_details would log an error for a null ad, and
    // after a failed display a missing ad is no surprise.
    if (info) add_success_details(dismissed, info);
    raise(IncentVideoDismissedEvent, dismissed);
    IncentVideoSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

void AppLovinMaxAdapter::on_rewarded_reward_received(const std::string&, const MaxReward& reward,
                                                     const MaxAdInfo* info) {
    auto payload = base_payload(Kind::IncentVideo);
    add_success_details(payload, info);
    // The amount is sent as text and is at least one: a reward of 0 goes out as "1", a reward of 5
    // as "5".
    payload.insert_or_assign(std::string(AdPayloadKeys::REWARD_AMOUNT), std::to_string(std::max(1, reward.amount)));
    raise(IncentVideoRewardGrantedEvent, payload);
}

// Interstitials.

void AppLovinMaxAdapter::interstitial_show(const std::string& placement_alias, const std::string&) {
    // Answered as for rewarded videos, by the load-failure event with no error details.
    if (!s_interstitial_set_up) return on_interstitial_load_failed({}, nullptr);
    m_interstitial_alias = placement_alias;
    // Unlike the rewarded show, this SDK call takes no placement, so the placement id that was
    // passed in is ignored.
    sdk().show_interstitial(interstitial_unit());
}

void AppLovinMaxAdapter::interstitial_cache(const std::string&, const std::string&) {
    if (!s_interstitial_set_up) return on_interstitial_load_failed({}, nullptr);
    // No readiness timing is started here; the TimeUntilCached metric covers rewarded videos only.
    load(Kind::Interstitial);
}

bool AppLovinMaxAdapter::interstitial_has_cached(const std::string&) {
    if (!s_interstitial_set_up) return false;
    return is_ready(Kind::Interstitial, interstitial_readiness());
}

void AppLovinMaxAdapter::on_interstitial_load_failed(const std::string&, const MaxErrorInfo* error) {
    auto payload = base_payload(Kind::Interstitial);
    add_failure_details(payload, error);
    raise(InterstitialFailedToLoadEvent, payload);
    // Uses its own attempt counter and routine key, so interstitial failures do not lengthen the
    // wait of rewarded videos.
    schedule_reload(Kind::Interstitial);
}

void AppLovinMaxAdapter::on_interstitial_loaded(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Interstitial);
    add_success_details(payload, info);
    raise(InterstitialLoadedEvent, payload);
}

void AppLovinMaxAdapter::on_interstitial_displayed(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Interstitial);
    add_success_details(payload, info);
    raise(InterstitialDisplayedEvent, payload);
}

void AppLovinMaxAdapter::on_interstitial_clicked(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Interstitial);
    add_success_details(payload, info);
    raise(InterstitialClickedEvent, payload);
    InterstitialSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

void AppLovinMaxAdapter::on_interstitial_hidden(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Interstitial);
    add_success_details(payload, info);
    raise(InterstitialDismissedEvent, payload);
    // Requests the next interstitial once listeners have been told that this one is closed.
    InterstitialSide::cache(std::string(DEFAULT_ALIAS), std::string(DEFAULT_PLACEMENT));
}

// Banners.

bool AppLovinMaxAdapter::banner_enable(int refresh_frequency_in_sec, AdSystemBannerPosition position,
                                       const std::string&) {
    // Returns false whenever no banner was asked for: in the editor, offline, or without a banner
    // unit. True means only that the SDK was told to create one; whether it loads is told later by
    // the loaded or failed event.
    if (Engine::Device::IsEditor()) return false;
    if (!NetworkStateManager::isConnected()) {
        DebugManager::log_debug("AppLovinMaxAdapter IBanner.enable failed - network is not connected");
        return false;
    }
    if (!s_banner_set_up) return false;
    // The refresh frequency is only logged; it is not passed to the SDK.
    DebugManager::log_debug("AppLovinMaxAdapter IBanner.enable(" + std::to_string(refresh_frequency_in_sec) + ")");
    const auto unit = banner_unit();
    // Any position other than Top ends up at the bottom.
    sdk().create_banner(
        unit, position == AdSystemBannerPosition::Top ? MaxBannerPosition::TopCenter : MaxBannerPosition::BottomCenter);
    sdk().set_banner_background_color(unit, BANNER_BACKGROUND);
    return true;
}

// The shared gate of disable, show and hide, which returns true only if the SDK call may go ahead.
// The offline message is logged at debug level and the normal one at verbose level; in the editor
// and without a banner unit it refuses silently.
bool AppLovinMaxAdapter::banner_may_change(std::string_view offline_message, std::string_view message) const {
    if (Engine::Device::IsEditor()) return false;
    if (!NetworkStateManager::isConnected()) {
        DebugManager::log_debug(offline_message);
        return false;
    }
    if (!s_banner_set_up) return false;
    DebugManager::log_verbose(message);
    return true;
}

void AppLovinMaxAdapter::banner_disable() {
    if (banner_may_change("AppLovinMaxAdapter IBanner.disable failed - network is not connected",
                          "AppLovinMaxAdapter IBanner.disable ()")) {
        sdk().destroy_banner(banner_unit());
    }
}

void AppLovinMaxAdapter::banner_show() {
    if (banner_may_change("AppLovinMaxAdapter IBanner.show failed - network is not connected",
                          "AppLovinMaxAdapter IBanner.show ()")) {
        sdk().show_banner(banner_unit());
    }
}

void AppLovinMaxAdapter::banner_hide() {
    if (banner_may_change("AppLovinMaxAdapter IBanner.hide failed - network is not connected",
                          "AppLovinMaxAdapter IBanner.hide ()")) {
        sdk().hide_banner(banner_unit());
    }
}

void AppLovinMaxAdapter::on_banner_load_failed(const std::string&, const MaxErrorInfo* error) {
    auto payload = base_payload(Kind::Banner);
    add_failure_details(payload, error);
    // No reload is scheduled, since schedule_reload and load know only the two other kinds and
    // would treat a banner as an interstitial.
    raise(BannerFailedToLoadEvent, payload);
}

void AppLovinMaxAdapter::on_banner_loaded(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Banner);
    add_success_details(payload, info);
    raise(BannerLoadedEvent, payload);
}

void AppLovinMaxAdapter::on_banner_clicked(const std::string&, const MaxAdInfo* info) {
    auto payload = base_payload(Kind::Banner);
    add_success_details(payload, info);
    raise(BannerClickedEvent, payload);
}

// Payloads and reloads.

ValueMap AppLovinMaxAdapter::base_payload(Kind kind) const {
    // The alias is the one from the latest show of the kind, not from the cache call that led to
    // the callback. Before the first show it is empty.
    const std::string& alias = kind == Kind::IncentVideo    ? m_incent_video_alias
                               : kind == Kind::Interstitial ? m_interstitial_alias
                                                            : m_banner_alias;
    return {{std::string(AdPayloadKeys::PROVIDER_NAME), std::string(ADAPTER_IDENTIFIER)},
            {std::string(AdPayloadKeys::PLACEMENT_ALIAS), alias}};
}

// Adds the placement that the SDK reports. With a null ad it logs an error and leaves the payload
// as it was, and the callers still raise their event, so listeners must cope with a missing
// placement id.
void AppLovinMaxAdapter::add_success_details(ValueMap& payload, const MaxAdInfo* info) {
    if (!info) {
        DebugManager::log_error(
            "AppLovinMaxAdapter: add_success_details received a null ad_info object.  Unable to generate details!");
        return;
    }
    payload.insert_or_assign(std::string(AdPayloadKeys::PLACEMENT_ID), info->placement);
}

// Marks the failure as reported by the SDK and adds its text. With a null error neither key is
// written, so a failure event can arrive without an error code.
void AppLovinMaxAdapter::add_failure_details(ValueMap& payload, const MaxErrorInfo* error) {
    if (!error) {
        DebugManager::log_error(
            "AppLovinMaxAdapter: add_failure_details received a null error_info object.  Unable "
            "to generate details!");
        return;
    }
    payload.insert_or_assign(std::string(AdPayloadKeys::ERROR_CODE_QV), std::string(AdErrorCodes::SDK_REPORTED_ERROR));
    payload.insert_or_assign(std::string(AdPayloadKeys::SDK_ERROR_MESSAGE), error->to_string());
}

void AppLovinMaxAdapter::raise(const AdPayloadEvent& event, const ValueMap& payload) {
    // Without listeners the JSON text is not even built.
    if (event.HasListeners()) event.raise(Engine::Json::write(payload));
}

void AppLovinMaxAdapter::schedule_reload(Kind kind) {
    // Every kind other than IncentVideo uses the interstitial counter, so this must not be called
    // for a banner.
    int& attempt = kind == Kind::IncentVideo ? m_incent_video_retry_attempt : m_interstitial_retry_attempt;
    // Never reset: a successful load leaves the next failure at the longest wait.
    attempt = std::min(MAX_RETRY_ATTEMPT, attempt + 1);
    // Two to the power of the attempt, in seconds: the first failure waits 2, the second 4, the
    // third 8, and from the sixth on the cap of 6 keeps it at 64.
    const double delay = std::pow(BASE_POW_VALUE, attempt);
    const auto key = kind == Kind::IncentVideo ? RELOAD_INCENT_VIDEO : RELOAD_INTERSTITIAL;
    auto& routines = CoroutineManager::Instance();
    // Replaces a wait that is still running, so a kind has at most one reload pending and several
    // quick failures do not add up to several loads.
    routines.stop_coroutine(this, key);
    routines.start_coroutine(this, key, reload_routine(this, kind, delay));
}

// The kind and delay are taken by value because the routine goes on after its caller has returned.
// The adapter is a plain pointer that is used after the wait, so it must still be alive then.
Engine::Routine AppLovinMaxAdapter::reload_routine(AppLovinMaxAdapter* adapter, Kind kind, double delay) {
    co_await Engine::Wait::seconds(static_cast<float>(delay));
    adapter->load(kind);
}

// Starts the load without looking at the set-up flags, so any check is up to the caller.
// Everything but IncentVideo is loaded as an interstitial.
void AppLovinMaxAdapter::load(Kind kind) {
    if (kind == Kind::IncentVideo) {
        sdk().load_rewarded_ad(incent_video_unit());
    } else {
        sdk().load_interstitial(interstitial_unit());
    }
}

}  // namespace Ostrik
