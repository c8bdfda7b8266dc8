/*
 * Runs one banner at a time through the providers of a placement. Enabling starts with the first
 * provider, and the next is tried when an adapter refuses or reports a failed load. If a failed
 * load leaves no provider to try, a single delayed retry is scheduled. Visibility is kept apart
 * from this: two flags are remembered and applied to whichever adapter is current, so show and
 * hide may be called before a banner exists.
 */
#include "engine/async/wait.h"
#include "framework/ads/ad_system_core_flows.h"
#include "framework/foundation/runtime/coroutine_manager.h"

namespace Ostrik {

namespace {

constexpr auto BANNER = AdMediation::ServiceType::Banner;

}  // namespace

// Both flags must be true for the adapter to show: a show request while the internal flag is false
// still ends in hide. Without an adapter the flags simply wait for the next call.
void AdSystemCoreFlows::resolve_banner_visibility() {
    if (!m_banner_interface) return;
    if (m_banner_shown && m_banner_shown_internal) {
        m_banner_interface->show();
    } else {
        m_banner_interface->hide();
    }
}

void AdSystemCoreFlows::show_banner() {
    m_banner_shown = true;
    resolve_banner_visibility();
}

void AdSystemCoreFlows::hide_banner() {
    m_banner_shown = false;
    resolve_banner_visibility();
}

void AdSystemCoreFlows::show_banner_internal() {
    m_banner_shown_internal = true;
    resolve_banner_visibility();
}

void AdSystemCoreFlows::hide_banner_internal() {
    m_banner_shown_internal = false;
    resolve_banner_visibility();
}

bool AdSystemCoreFlows::enable_banner(const std::string& placement_alias, AdSystemBannerPosition position,
                                      const AdEventData& event_data) {
    if (!has_current_profile()) return false;
    m_banner_mediation = get_current_mediation(BANNER, placement_alias);
    if (!m_banner_mediation) return false;
    const auto provider = m_banner_mediation->get_first_provider();
    m_curr_position = position;
    if (!provider) return false;
    metrics_store_additional_data(BANNER, event_data);
    IBanner* adapter = get_banner_adapter(provider->m_provider);
    if (!adapter) return false;
    // The same provider and adapter as before means that the banner is already set up, so it only
    // advances instead of being enabled a second time.
    if (provider == m_banner_provider && adapter == m_banner_interface) {
        adapter->next();
    } else {
        m_banner_provider = provider;
        m_banner_interface = adapter;
        if (!adapter->enable(banner_cycle_refresh_frequency(), m_curr_position, provider->m_params)) {
            return try_next_banner();
        }
    }
    resolve_banner_visibility();
    m_banner_enabled = true;
    return true;
}

bool AdSystemCoreFlows::try_next_banner() {
    while (m_banner_mediation) {
        m_banner_provider = m_banner_mediation->get_next_provider();
        if (!m_banner_provider) return false;
        IBanner* adapter = get_banner_adapter(m_banner_provider->m_provider);
        if (!adapter) return false;
        m_banner_interface = adapter;
        if (adapter->enable(banner_cycle_refresh_frequency(), m_curr_position, m_banner_provider->m_params)) {
            resolve_banner_visibility();
            return true;
        }
    }
    return false;
}

void AdSystemCoreFlows::disable_banner() {
    // Cleared before the early return, so a reload that is still waiting sees that the banner was
    // turned off.
    m_banner_enabled = false;
    if (!m_banner_provider || !m_banner_interface) return;
    m_banner_interface->disable();
    m_banner_provider = nullptr;
    m_banner_mediation = nullptr;
    m_banner_interface = nullptr;
}

void AdSystemCoreFlows::next_banner() {
    if (m_banner_interface) m_banner_interface->next();
}

void AdSystemCoreFlows::reset_banner_priority_cycle() {
    if (!m_banner_mediation) return;
    // Copied by value, because disable_banner releases the mediation that the alias comes from.
    const std::string alias = m_banner_mediation->placement_alias();
    const AdSystemBannerPosition position = m_curr_position;
    const bool shown = m_banner_shown;
    disable_banner();
    enable_banner(alias, position, nullptr);
    m_banner_shown = shown;
    resolve_banner_visibility();
}

// The argument is ignored: gaining and losing the connection both restart the cycle, provided a
// placement is set.
void AdSystemCoreFlows::on_connected_event_listener(bool) {
    reset_banner_priority_cycle();
}

void AdSystemCoreFlows::banner_failed_to_load_listener(std::string event_details_json) {
    metrics_ad_request(BANNER, "Failed", read_event_details(event_details_json), -1);
    m_banner_has_loaded = false;
    if (!m_banner_mediation) return;
    if (m_banner_interface) m_banner_interface->disable();
    if (try_next_banner() || m_fail_reload_pending) return;
    CoroutineManager::Instance().start_coroutine(this, "reload_banner_coroutine", reload_banner_coroutine());
}

Engine::Routine AdSystemCoreFlows::reload_banner_coroutine() {
    m_fail_reload_pending = true;
    co_await Engine::Wait::seconds(RETRY_BANNER_YIELD);
    // Cleared before the reset, so that a load failure during it can schedule a new wait.
    m_fail_reload_pending = false;
    // Things may have changed during the 10 seconds: a banner disabled or loaded in the meantime
    // is left alone.
    if (m_banner_enabled && !m_banner_has_loaded) reset_banner_priority_cycle();
}

void AdSystemCoreFlows::banner_loaded_listener(std::string event_details_json) {
    m_banner_has_loaded = true;
    resolve_banner_visibility();
    // A load is reported as succeeded only while the game wants the banner shown; failures are
    // reported either way.
    if (m_banner_shown) metrics_ad_request(BANNER, "Succeeded", read_event_details(event_details_json), -1);
}

void AdSystemCoreFlows::banner_clicked_listener(std::string event_details_json) {
    metrics_ad_close(BANNER, "Completed", read_event_details(event_details_json), true, -1);
}

}  // namespace Ostrik
