/*
 * Passes sign-in, sign-out and token renewal on to the configured adapters and turns their answers
 * into the manager's static events. An adapter's completion event comes back to a listener here,
 * which raises the event for that adapter's id and, for logins and renewals, checks whether
 * another adapter is still busy. initialize() has to run first, because its subscriptions are what
 * bring the answers back.
 */
#include "framework/services/social/social_manager.h"

#include <algorithm>

namespace Ostrik {

using Code = QVServerCall::ErrorCode;

void SocialManager::initialize() {
    if (m_is_initialized) return;
    if (m_is_enabled) {
        for (const auto& adapter : SocialAdapterConfig::Adapters()) {
            // Subscribed before the adapter's own initialize(), so that an answer raised during
            // that call is heard.
            adapter->OnLogoutCompleteEvent().subscribe(this, &SocialManager::on_logout_finished_listener);
            adapter->OnLoginCompleteEvent().subscribe(this, &SocialManager::on_login_finished_listener);
            adapter->OnRenewSessionTokenEvent().subscribe(this, &SocialManager::on_renew_session_finished_listener);
            adapter->initialize();
        }
    }
    m_is_initialized = true;
}

void SocialManager::login_all() {
    const auto adapters = SocialAdapterConfig::Adapters();
    if (m_is_enabled) {
        for (const auto& adapter : adapters) {
            if (adapter) adapter->login();
        }
    }
    // With no adapters or a disabled manager no completion event will follow, so the check runs
    // here and raises the resolved event itself.
    if (adapters.empty() || !m_is_enabled) check_all_logins_finished();
}

// Refusals come back through on_login_event with an error code, so a caller has one place to
// listen for success and failure alike.
void SocialManager::login(const std::string& adapter_id) {
    if (!m_is_enabled)
        return on_login_event.raise(adapter_id, Code::ClientSystemDisabled, "SocialManager is disabled.");
    const auto adapter = get_adapter(adapter_id);
    if (!adapter) return on_login_event.raise(adapter_id, Code::ClientInvalidData, "Social adapter missing.");
    if (adapter->IsLoggedIn())
        return on_login_event.raise(adapter_id, Code::ClientInvalidCall, "Social already logged in.");
    adapter->login();
}

void SocialManager::logout(const std::string& adapter_id) {
    if (!m_is_enabled)
        return on_logout_event.raise(adapter_id, Code::ClientSystemDisabled, "SocialManager is disabled.");
    const auto adapter = get_adapter(adapter_id);
    if (!adapter) return on_logout_event.raise(adapter_id, Code::ClientInvalidData, "Social adapter missing.");
    if (!adapter->IsLoggedIn()) {
        return on_logout_event.raise(adapter_id, Code::ClientInvalidCall, "Social already logged out.");
    }
    adapter->logout();
}

void SocialManager::logout_all() {
    if (!m_is_enabled) return;
    // The list is a vector of its own, made before the loop, so adapters that sign out during it
    // do not change what is being walked.
    for (const auto& adapter : SocialAdapterConfig::get_logged_in_social_services()) logout(adapter->AdapterID());
}

bool SocialManager::is_logged_in(const std::string& adapter_id) const {
    if (!m_is_enabled) return false;
    const auto adapter = get_adapter(adapter_id);
    return adapter && adapter->IsLoggedIn();
}

void SocialManager::renew_all_session_tokens() {
    if (m_is_enabled) {
        // An adapter may answer from within its call. The listener drops such answers, so the
        // all-renewed event cannot be raised before the last adapter has been asked; the check
        // after the loop covers them.
        m_is_starting_renew_sessions = true;
        for (const auto& adapter : SocialAdapterConfig::Adapters()) adapter->renew_session_token();
        m_is_starting_renew_sessions = false;
    }
    check_all_sessions_renewed();
}

Engine::Ref<SocialAdapterBase> SocialManager::get_adapter(std::string_view adapter_id) const {
    return SocialAdapterConfig::get_social_adapter(adapter_id);
}

void SocialManager::check_all_logins_finished() {
    const auto adapters = SocialAdapterConfig::Adapters();
    const bool any_attempting =
        std::any_of(adapters.begin(), adapters.end(), [](const auto& adapter) { return adapter->IsAttemptingLogin(); });
    // With three adapters and one still attempting, nothing is raised until that one answers. An
    // adapter must therefore clear its attempting flag before it raises its login event. A later
    // single login can raise the resolved event again.
    if (m_is_enabled && any_attempting) return;
    m_is_started = true;
    on_all_logins_resolved_event.raise();
}

void SocialManager::check_all_sessions_renewed() {
    const auto adapters = SocialAdapterConfig::Adapters();
    const bool any_renewing =
        std::any_of(adapters.begin(), adapters.end(), [](const auto& adapter) { return adapter->IsRenewingSession(); });
    if (m_is_enabled && any_renewing) return;
    on_all_sessions_renewed_event.raise();
}

void SocialManager::on_login_finished_listener(SocialAdapterBase* adapter, ErrorCode code, const std::string& message) {
    if (!adapter) return on_login_event.raise({}, Code::ClientMissingData, "Social adapter missing.");
    on_login_event.raise(adapter->AdapterID(), code, message);
    check_all_logins_finished();
}

void SocialManager::on_logout_finished_listener(SocialAdapterBase* adapter, ErrorCode code,
                                                const std::string& message) {
    if (!adapter) return on_logout_event.raise({}, Code::ClientMissingData, "Social adapter missing.");
    on_logout_event.raise(adapter->AdapterID(), code, message);
}

void SocialManager::on_renew_session_finished_listener(SocialAdapterBase* adapter) {
    if (!adapter || m_is_starting_renew_sessions) return;
    on_session_renewed_event.raise(adapter->AdapterID());
    check_all_sessions_renewed();
}

}  // namespace Ostrik
