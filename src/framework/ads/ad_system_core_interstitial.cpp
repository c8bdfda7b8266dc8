/*
 * Loads and shows interstitials with provider fallback, and can place one in front of quitting the
 * game. Loading selects a mediation and provider into members that the callbacks, fallback and
 * pause handling share. The quit flow runs on top of this: quit_game sets its flags, the loaded,
 * displayed and dismissed listeners act on them, and a timer coroutine ends the game if no ad
 * appears in time. Every exit from that flow must either quit or clear its flags, because a quit
 * request made while it is set only renews the quit time.
 */
#include "engine/device/device.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/services/device/qv_date_time.h"

namespace Ostrik {

namespace {

constexpr auto INTERSTITIAL = AdMediation::ServiceType::Interstitial;

// Absent keys and values that are not text both yield an empty string.
std::string text_of(const Engine::ValueMap& details, std::string_view key) {
    const Engine::Value* value = details.get(key);
    const std::string* text = value ? value->as_text() : nullptr;
    return text ? *text : std::string();
}

}  // namespace

void AdSystemCoreFlows::fail_interstitial_early(std::string_view reason, const std::string& placement_alias,
                                                std::string_view error_text) {
    metrics_early_failure(INTERSTITIAL, reason, placement_alias, error_text, nullptr);
    on_interstitial_failed_event.raise(std::string(reason), placement_alias);
}

// Returns true once an adapter has been called, with the result to follow through the listeners,
// and false after the failed event was raised. quit_game relies on this: false makes it quit at
// once instead of waiting for an ad.
bool AdSystemCoreFlows::load_interstitial(const std::string& placement_alias, bool show_immediate,
                                          const AdEventData& event_data) {
    if (debug_fail_interstitials()) {
        raise_auto_fail(on_interstitial_failed_event, placement_alias);
        return true;
    }
    if (!has_current_profile()) {
        fail_interstitial_early("NoProfile", placement_alias, "ERROR_QV_NO_PROFILE");
        return false;
    }
    m_interstitial_mediation = get_current_mediation(INTERSTITIAL, placement_alias);
    if (!m_interstitial_mediation) {
        fail_interstitial_early("NoMediation", placement_alias, "ERROR_QV_NO_MEDIATION");
        return false;
    }
    // Remembered for the fallback, which has no access to the caller's argument.
    m_interstitial_mediation->m_cache_placement = !show_immediate;
    m_interstitial_provider = m_interstitial_mediation->get_first_provider();
    if (!m_interstitial_provider) {
        fail_interstitial_early("NoProvider", placement_alias, "ERROR_QV_NO_PROVIDER");
        return false;
    }
    // The single starting point for both the failure times and the time to display, whichever
    // provider answers in the end.
    m_interstitial_request_time = QVDateTime::Now();
    metrics_store_additional_data(INTERSTITIAL, event_data);
    if (show_or_cache_interstitial(show_immediate)) return true;
    fail_interstitial_early("NoAdWrapper", placement_alias, "ERROR_QV_COULD_NOT_FIND_AD_WRAPPER");
    return false;
}

// Starts the current provider and leaves the state untouched when it returns false. The active
// flag and the hidden banner are set before show, so callbacks made during the call see the final
// state.
bool AdSystemCoreFlows::show_or_cache_interstitial(bool show_immediate) {
    if (!m_interstitial_provider || !m_interstitial_mediation) return false;
    IInterstitial* adapter = get_interstitial_adapter(m_interstitial_provider->m_provider);
    if (!adapter) return false;
    const std::string& alias = m_interstitial_mediation->placement_alias();
    if (show_immediate) {
        m_interstitial_is_active = true;
        hide_banner_internal();
        adapter->show(alias, m_interstitial_provider->m_provider_placement_id);
    } else {
        adapter->cache(alias, m_interstitial_provider->m_provider_placement_id);
    }
    return true;
}

// Moves one provider further and repeats the original mode. Failing that, a quit in progress has
// no ad left to wait for, so the application is asked to quit here rather than at the timeout.
bool AdSystemCoreFlows::try_next_interstitial() {
    if (m_interstitial_mediation) {
        m_interstitial_provider = m_interstitial_mediation->get_next_provider();
        if (m_interstitial_provider && show_or_cache_interstitial(!m_interstitial_mediation->m_cache_placement)) {
            return true;
        }
    }
    if (QuitOnInterstitial()) quit_application();
    return false;
}

// Moves the mediation's cursor while searching. A load that follows is unaffected, because it
// starts again from the first provider.
bool AdSystemCoreFlows::has_cached_interstitial(const std::string& placement_alias) {
    if (!has_current_profile()) return false;
    const auto mediation = get_current_mediation(INTERSTITIAL, placement_alias);
    if (!mediation) return false;
    for (auto provider = mediation->get_first_provider(); provider; provider = mediation->get_next_provider()) {
        IInterstitial* adapter = get_interstitial_adapter(provider->m_provider);
        if (adapter && adapter->has_cached(provider->m_provider_placement_id)) return true;
    }
    return false;
}

void AdSystemCoreFlows::interstitial_failed_to_load_listener(std::string event_details_json) {
    const Engine::ValueMap details = read_event_details(event_details_json);
    metrics_ad_request(INTERSTITIAL, "Failed", details, milliseconds_since(m_interstitial_request_time));
    if (!m_interstitial_mediation || !m_interstitial_provider) return;
    const std::string provider = text_of(details, AdPayloadKeys::PROVIDER_NAME);
    const std::string alias = text_of(details, AdPayloadKeys::PLACEMENT_ALIAS);
    // A report about a provider other than the current one has been counted in the metrics but
    // must not advance the list.
    if (!AdMediation::failure_matches_provider(provider, alias, *m_interstitial_provider)) return;
    if (try_next_interstitial()) return;
    // Clearing the flag and restoring the banner come first, so a listener that requests another
    // interstitial from the event keeps the state of its own request.
    m_interstitial_is_active = false;
    show_banner_internal();
    on_interstitial_failed_event.raise(provider, alias);
}

void AdSystemCoreFlows::interstitial_loaded_listener(std::string event_details_json) {
    if (QuitInterstitialLoadPending()) {
        // Cleared before loading again, so another loaded callback does not start a second show.
        // The second load passes true and thus displays what the first one cached; the loaded
        // event is not raised for it.
        set_quit_interstitial_load_pending(false);
        load_interstitial(m_quit_game_interstitial_placement, true, nullptr);
        return;
    }
    if (!on_interstitial_loaded_event.HasListeners()) return;
    const Engine::ValueMap details = read_event_details(event_details_json);
    on_interstitial_loaded_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                       text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

void AdSystemCoreFlows::interstitial_displayed_listener(std::string event_details_json) {
    // Kept in a member because the click metric, sent from a later callback, reports the same
    // duration.
    m_interstitial_time_to_display = milliseconds_since(m_interstitial_request_time);
    const Engine::ValueMap details = read_event_details(event_details_json);
    metrics_ad_request(INTERSTITIAL, "Succeeded", details, m_interstitial_time_to_display);
    if (QuitOnInterstitial()) {
        // Tells the timeout coroutine that the ad made it to the screen, so it stops on its next
        // wake instead of quitting under the player.
        set_quit_interstitial_displayed(true);
        set_quit_interstitial_load_pending(false);
    }
    on_interstitial_displayed_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                          text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

void AdSystemCoreFlows::interstitial_clicked_listener(std::string event_details_json) {
    const Engine::ValueMap details = read_event_details(event_details_json);
    metrics_ad_close(INTERSTITIAL, "Completed", details, true, m_interstitial_time_to_display);
}

void AdSystemCoreFlows::interstitial_dismissed_listener(std::string event_details_json) {
    // Every platform decides as Android does: otherwise a shown quit interstitial would leave the quit flow set for
    // the rest of the run, and no later quit request could end the game.
    if (QuitOnInterstitial()) {
        const auto cancel_after = Engine::TimeSpan::from_seconds(MIN_TIME_SPAN_IN_SECONDS_TO_CANCEL_QUIT);
        // The time since the last quit request decides. Closing the ad after more than the minimum
        // span counts as a wish to stay and cancels the quit; closing it earlier, or exactly at
        // the limit, quits.
        if (QVDateTime::Now() > QuitTime() + cancel_after) {
            on_user_avoided_quit_interstitial();
        } else {
            quit_application();
        }
    }
    m_interstitial_is_active = false;
    show_banner_internal();
    if (!on_interstitial_dismissed_event.HasListeners()) return;
    const Engine::ValueMap details = read_event_details(event_details_json);
    on_interstitial_dismissed_event.raise(text_of(details, AdPayloadKeys::PROVIDER_NAME),
                                          text_of(details, AdPayloadKeys::PLACEMENT_ALIAS));
}

// Ends the quit flow without quitting, which lets the next quit_game call start afresh. The
// displayed mark is not reset here; the timeout coroutine does that when it stops.
void AdSystemCoreFlows::on_user_avoided_quit_interstitial() {
    set_quit_on_interstitial(false);
    set_quit_interstitial_load_pending(false);
    on_interstitial_quit_cancelled_event.raise();
}

void AdSystemCoreFlows::on_application_pause_interstitials(bool) {
    call_interstitial_paused();
}

void AdSystemCoreFlows::on_application_resume_interstitials(bool) {
    call_interstitial_unpaused();
}

void AdSystemCoreFlows::call_interstitial_paused() {
    if (!m_interstitial_mediation || !m_interstitial_provider) return;
    if (IInterstitial* adapter = get_interstitial_adapter(m_interstitial_provider->m_provider)) adapter->on_pause();
}

void AdSystemCoreFlows::call_interstitial_unpaused() {
    if (!m_interstitial_mediation || !m_interstitial_provider) return;
    if (IInterstitial* adapter = get_interstitial_adapter(m_interstitial_provider->m_provider)) adapter->on_unpause();
}

// An empty name selects the default, so the quit flow does not start with an empty alias taken
// from this argument.
void AdSystemCoreFlows::set_quit_interstitial_placement(const std::string& placement) {
    m_quit_game_interstitial_placement =
        placement.empty() ? std::string(DEFAULT_QUIT_GAME_INTERSTITIAL_PLACEMENT) : placement;
}

void AdSystemCoreFlows::quit_game() {
    // Renewed even when a quit is already under way, so a repeated request restarts the span that
    // the dismissed listener measures.
    set_quit_time(QVDateTime::Now());
    if (QuitOnInterstitial()) return;
    if (is_network_connected()) {
        set_quit_on_interstitial(true);
        // A cached ad is shown straight away. Otherwise the load below only caches, and the loaded
        // listener shows the ad when it arrives.
        const bool cached = has_cached_interstitial(m_quit_game_interstitial_placement);
        // Must be set before the load, since a loaded callback arriving during that call would
        // otherwise be taken for an ordinary one.
        if (!cached) set_quit_interstitial_load_pending(true);
        if (load_interstitial(m_quit_game_interstitial_placement, cached, nullptr)) {
            if (auto host = engine_behaviour()) host->start_routine(quitting_timeout_coroutine());
            return;
        }
    }
    // Reached when there is no network or the load was refused, so the player's request is still
    // honoured without an ad.
    quit_application();
}

// Guards the wait for a quit ad. Only one instance counts at a time; a second start returns at
// once and leaves the running count as it is.
Engine::Routine AdSystemCoreFlows::quitting_timeout_coroutine() {
    if (m_quitting_timer_running) co_return;
    m_quitting_timer_running = true;
    int ticks = 0;
    while (true) {
        co_await Engine::Wait::seconds(QUIT_TIMEOUT_YIELD_INSTRUCTION);
        // Checked before the count, so an ad displayed during the last interval still prevents the
        // quit. A cancelled quit ends the timer the same way.
        if (!QuitOnInterstitial() || QuitInterstitialDisplayed()) {
            m_quitting_timer_running = false;
            set_quit_interstitial_displayed(false);
            co_return;
        }
        // The limit counts wakes, not measured time: with a limit of 3, the third wake quits. It
        // equals seconds only while each wait lasts one second.
        if (++ticks >= SECONDS_TO_WAIT_FOR_QUIT_INTERSTITIAL) {
            m_quitting_timer_running = false;
            quit_application();
            co_return;
        }
    }
}

}  // namespace Ostrik
