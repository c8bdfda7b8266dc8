/*
 * Answers the game's calls for videos, interstitials, banners and an offerwall on the device
 * itself. A setting for each kind and the state of the network decide whether a load fills, and
 * `StandInAdView` draws what is shown. A load sets a flag, waits in a keyed coroutine and then
 * reports by raising the network's events; a full-screen ad must be loaded before each showing,
 * because showing uses it up. The offerwall's placements follow the same path, and an offer
 * finished there is booked in the store of the embedded server.
 */
#include "standins/ads/stand_in_ad_networks.h"

#include <utility>

#include "engine/async/polling.h"
#include "engine/core/console.h"
#include "engine/device/settings.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "standins/ads/stand_in_ad_view.h"
#include "standins/server/embedded_server.h"
#include "standins/server/offerwall_offers.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

using Ostrik::MaxAdInfo;
using Ostrik::MaxErrorInfo;

constexpr int NO_FILL = 204;
constexpr int NOT_READY = -24;
constexpr int DISPLAY_FAILED = -23;

/// A delayed call for one of these plain objects.
void later(const void* owner, std::string_view key, double seconds, std::function<void()> step) {
    auto& routines = Ostrik::CoroutineManager::Instance();
    // The key stays taken for a frame after its routine ends; a step asked for meanwhile is not lost.
    if (routines.start_coroutine(
            owner, key, Ostrik::CoroutineHelper::wait_routine(Engine::Action<>(step), static_cast<float>(seconds)))) {
        return;
    }
    // The retry asks again each frame until the key is free, and its full delay starts only then.
    Engine::call_next_frame([owner, key = std::string(key), seconds, step] { later(owner, key, seconds, step); });
}

}  // namespace

// Asked anew at each load or show, with the kind as the end of the key: "video" reads "ads.video".
// A misspelt value such as "nofill" is logged and counts as "fill".
StandInFill stand_in_fill(std::string_view kind) {
    const std::string value = Engine::Settings::get("ads." + std::string(kind), "fill");
    if (value == "no_fill") return StandInFill::NoFill;
    if (value == "fail") return StandInFill::Fail;
    if (value != "fill") Engine::Console::log("Unknown answer of the stand-in ad network, so it fills: " + value);
    return StandInFill::Fill;
}

// The video network.

void DesktopAppLovinMax::initialize_sdk() {
    // Raised a frame later, so the event does not arrive while the caller is still inside this
    // call.
    Engine::call_next_frame([this] { on_sdk_initialized_event.raise(); });
}

void DesktopAppLovinMax::load_rewarded_ad(const std::string& ad_unit_id) {
    // A request made while a load runs or an ad waits is dropped without an event. The load that
    // is already running answers with its own unit id.
    if (m_is_rewarded_loading || m_is_rewarded_ready) return;
    m_is_rewarded_loading = true;
    // Each kind has its own key, so a video and an interstitial can load side by side.
    later(this, "load_rewarded", LOAD_SECONDS, [this, ad_unit_id] { finish_load(true, ad_unit_id); });
}

void DesktopAppLovinMax::load_interstitial(const std::string& ad_unit_id) {
    if (m_is_interstitial_loading || m_is_interstitial_ready) return;
    m_is_interstitial_loading = true;
    later(this, "load_interstitial", LOAD_SECONDS, [this, ad_unit_id] { finish_load(false, ad_unit_id); });
}

// The shared end of both loads. The loading flag is cleared before any event, so a listener that
// asks for another load from the failure event is not turned away by the guard in the load call.
void DesktopAppLovinMax::finish_load(bool is_rewarded, std::string ad_unit_id) {
    (is_rewarded ? m_is_rewarded_loading : m_is_interstitial_loading) = false;
    // `Fail` still loads here and takes effect only when the ad is shown. The network is checked
    // at the end of the wait, not when the load was asked for.
    const bool fills = stand_in_fill(is_rewarded ? "video" : "interstitial") != StandInFill::NoFill &&
                       Ostrik::NetworkStateManager::isConnected();
    if (!fills) {
        // Listeners get the address of this local, so it is valid only until the function returns.
        const MaxErrorInfo error{NO_FILL, "No Fill"};
        auto& event = is_rewarded ? on_rewarded_ad_load_failed_event : on_interstitial_load_failed_event;
        return event.raise(ad_unit_id, &error);
    }
    (is_rewarded ? m_is_rewarded_ready : m_is_interstitial_ready) = true;
    const MaxAdInfo info{"default_placement"};
    (is_rewarded ? on_rewarded_ad_loaded_event : on_interstitial_loaded_event).raise(ad_unit_id, &info);
}

void DesktopAppLovinMax::show_rewarded_ad(const std::string& ad_unit_id, const std::string& placement) {
    const MaxAdInfo info{placement};
    if (!m_is_rewarded_ready || stand_in_fill("video") == StandInFill::Fail) {
        // The exchange reads the ready flag and clears it in one step. An ad that was loaded but
        // may not be shown is used up and reports `DISPLAY_FAILED`; with none loaded the answer is
        // `NOT_READY`. Either way a new load is needed.
        const MaxErrorInfo error = std::exchange(m_is_rewarded_ready, false)
                                       ? MaxErrorInfo{DISPLAY_FAILED, "The ad could not be shown"}
                                       : MaxErrorInfo{NOT_READY, "The ad is not ready"};
        // The lambda keeps its own copies, since the locals whose addresses the event takes would
        // be gone by the next frame.
        Engine::call_next_frame(
            [this, ad_unit_id, error, info] { on_rewarded_ad_display_failed_event.raise(ad_unit_id, &error, &info); });
        return;
    }
    // Cleared before the ad opens, so the next one can be loaded while this one is on the screen.
    m_is_rewarded_ready = false;
    StandInAdView::show_ad({
        .is_rewarded = true,
        .seconds = StandInAdView::VIDEO_SECONDS,
        .on_clicked =
            Engine::Action<>(this, [this, ad_unit_id, info] { on_rewarded_ad_clicked_event.raise(ad_unit_id, &info); }),
        .on_completed = Engine::Action<>(this,
                                         [this, ad_unit_id, info] {
                                             // Run by the view when the countdown ends, while the
                                             // ad is still open. If the player closes it sooner,
                                             // only the hidden event follows.
                                             on_rewarded_ad_received_reward_event.raise(
                                                 ad_unit_id, Ostrik::MaxReward{"Reward", 1}, &info);
                                         }),
        .on_closed =
            Engine::Action<>(this, [this, ad_unit_id, info] { on_rewarded_ad_hidden_event.raise(ad_unit_id, &info); }),
    });
    // The view already holds the ad here, so `IsShowing` is true for the listeners.
    on_rewarded_ad_displayed_event.raise(ad_unit_id, &info);
}

void DesktopAppLovinMax::show_interstitial(const std::string& ad_unit_id) {
    const MaxAdInfo info{"default_placement"};
    if (!m_is_interstitial_ready || stand_in_fill("interstitial") == StandInFill::Fail) {
        // This network has no display failure for interstitials: one that cannot be shown is hidden at once, which
        // ends the request.
        m_is_interstitial_ready = false;
        Engine::Console::log("The stand-in interstitial could not be shown");
        Engine::call_next_frame([this, ad_unit_id, info] { on_interstitial_hidden_event.raise(ad_unit_id, &info); });
        return;
    }
    m_is_interstitial_ready = false;
    // No countdown is needed: the view treats an ad without a reward as completed from the start,
    // so the zero seconds are not counted down and no completion action is called.
    StandInAdView::show_ad({
        .is_rewarded = false,
        .seconds = 0,
        .on_clicked = Engine::Action<>(
            this, [this, ad_unit_id, info] { on_interstitial_clicked_event.raise(ad_unit_id, &info); }),
        .on_completed = {},
        .on_closed =
            Engine::Action<>(this, [this, ad_unit_id, info] { on_interstitial_hidden_event.raise(ad_unit_id, &info); }),
    });
    on_interstitial_displayed_event.raise(ad_unit_id, &info);
}

void DesktopAppLovinMax::create_banner(const std::string& ad_unit_id, Ostrik::MaxBannerPosition position) {
    const bool is_top = position == Ostrik::MaxBannerPosition::TopCenter;
    later(this, "load_banner", LOAD_SECONDS, [this, ad_unit_id, is_top] {
        // A banner has no separate showing that could fail, so `Fail` is answered like a missing
        // fill.
        if (stand_in_fill("banner") != StandInFill::Fill || !Ostrik::NetworkStateManager::isConnected()) {
            const MaxErrorInfo error{NO_FILL, "No Fill"};
            return on_banner_load_failed_event.raise(ad_unit_id, &error);
        }
        const MaxAdInfo info{"banner"};
        // The view stores a new banner hidden. It is revealed below only if `show_banner` was
        // called during the load and not taken back since.
        StandInAdView::set_banner(is_top, Engine::Action<>(this, [this, ad_unit_id, info] {
                                      on_banner_clicked_event.raise(ad_unit_id, &info);
                                  }));
        if (m_is_banner_wanted) StandInAdView::reveal_banner();
        on_banner_loaded_event.raise(ad_unit_id, &info);
    });
}

void DesktopAppLovinMax::show_banner(const std::string&) {
    // One shown before it has loaded appears once it loads.
    m_is_banner_wanted = true;
    // Does nothing while there is no banner; the flag above then carries the wish over to the end
    // of the load.
    StandInAdView::reveal_banner();
}

void DesktopAppLovinMax::hide_banner(const std::string&) {
    m_is_banner_wanted = false;
    // The banner itself is kept, so a later `show_banner` brings it back without another load.
    StandInAdView::hide_banner();
}

void DesktopAppLovinMax::destroy_banner(const std::string&) {
    m_is_banner_wanted = false;
    // A load that is still waiting is stopped, or it would set a banner again after this call had
    // removed it.
    Ostrik::CoroutineManager::Instance().stop_coroutine(this, "load_banner");
    StandInAdView::remove_banner();
}

void DesktopAppLovinMax::show_mediation_debugger() {
    Engine::Console::log(fmt::format("Mediation: rewarded video ready {0}, interstitial ready {1}, banner wanted {2}",
                                     m_is_rewarded_ready, m_is_interstitial_ready, m_is_banner_wanted));
}

// The offerwall network.

class DesktopTapjoy::Placement : public Ostrik::TapjoyPlacement,
                                 public Engine::Tracked,
                                 public std::enable_shared_from_this<Placement> {
public:
    Placement(DesktopTapjoy& network, std::string name) : m_network(network), m_name(std::move(name)) {}

    std::string Name() const override { return m_name; }
    bool IsContentReady() const override { return m_is_ready; }

    void request_content() override {
        // Only a request that is still running blocks a new one.
        if (m_is_loading) return;
        m_is_loading = true;
        // The waiting step owns a share of the placement, which keeps it alive until the answer
        // even if the caller lets go of it.
        later(this, "request_content", CONTENT_SECONDS, [self = shared_from_this()] { self->finish_request(); });
    }

    void show_content() override {
        if (!m_is_ready) return;
        // One request pays for one showing; the content must be requested again before the next.
        m_is_ready = false;
        auto self = shared_from_this();
        // The closing action holds the placement, so it lives at least as long as the wall is
        // open. Finishing an offer needs no placement, since `finish_offer` is static.
        StandInAdView::show_offerwall(
            Engine::Action<std::string>(this, [](std::string id) { finish_offer(id); }),
            Engine::Action<>(this, [self] { self->m_network.on_content_dismissed_event.raise(self); }));
        m_network.on_content_shown_event.raise(self);
    }

private:
    void finish_request() {
        // Cleared before the events, so a listener can request again at once.
        m_is_loading = false;
        auto self = shared_from_this();
        if (!m_network.IsConnected() || stand_in_fill("offerwall") == StandInFill::NoFill) {
            return m_network.on_request_failed_event.raise(self, "No content available for this placement");
        }
        m_is_ready = true;
        m_network.on_content_ready_event.raise(self);
    }

    // Not owned: the network must outlive its placements and their waiting requests.
    DesktopTapjoy& m_network;
    std::string m_name;
    bool m_is_loading = false, m_is_ready = false;
};

void DesktopTapjoy::connect(const std::string&) {
    Engine::call_next_frame([this] {
        // Read once for each `connect`. Requests for content look at this flag and not at the
        // network itself.
        m_is_connected = Ostrik::NetworkStateManager::isConnected();
        (m_is_connected ? on_connect_success_event : on_connect_failure_event).raise();
    });
}

std::shared_ptr<Ostrik::TapjoyPlacement> DesktopTapjoy::create_placement(const std::string& name) {
    // `shared_from_this` works only on an object that a shared pointer owns, so placements must be
    // made this way.
    return std::make_shared<Placement>(*this, name);
}

bool DesktopTapjoy::finish_offer(std::string_view offer_id) {
    StandInServer* server = embedded_server();
    const std::string account = Ostrik::UserIDs::get_user_id(Ostrik::UserIDType::QVID);
    if (!server) {
        Engine::Console::log("Offers pay only through the embedded server");
        return false;
    }
    // Booked straight in the server's store, under the player's `QVID` id and at the server's own
    // time rather than the device's.
    return complete_offer(server->Context().store, account, offer_id, server->Context().now());
}

void install_ad_networks() {
    Ostrik::AppLovinMaxSdk::install(std::make_shared<DesktopAppLovinMax>());
    Ostrik::TapjoySdk::install(std::make_shared<DesktopTapjoy>());
}

}  // namespace Standins
