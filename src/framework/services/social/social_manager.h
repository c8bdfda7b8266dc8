/*
 * Declares a singleton that puts one set of static events in front of several sign-in adapters:
 * callers start work by adapter id and learn the outcome from events that carry the same id.
 */
#pragma once

#include <string>

#include "engine/core/event.h"
#include "framework/foundation/runtime/singleton.h"
#include "framework/services/social/social_adapter_base.h"

namespace Ostrik {

/// Drives every configured sign-in adapter together and says when all of them have answered.
class SocialManager : public Singleton<SocialManager> {
public:
    using ErrorCode = QVServerCall::ErrorCode;
    static constexpr std::string_view SYSTEM_LOG_ID = "SocialManager";

    static inline Engine::Event<> on_all_logins_resolved_event;
    // Carries the adapter id, the error code and a message; the id is empty when the answer came
    // without an adapter.
    static inline Engine::Event<std::string, ErrorCode, std::string> on_login_event;
    static inline Engine::Event<std::string, ErrorCode, std::string> on_logout_event;
    static inline Engine::Event<std::string> on_session_renewed_event;
    static inline Engine::Event<> on_all_sessions_renewed_event;

    void initialize();
    void login_all();
    void login(const std::string& adapter_id);
    void logout(const std::string& adapter_id);
    void logout_all();
    bool is_logged_in(const std::string& adapter_id) const;
    void renew_all_session_tokens();
    Engine::Ref<SocialAdapterBase> get_adapter(std::string_view adapter_id) const;

    bool IsInitialized() const { return m_is_initialized; }
    bool IsStarted() const { return m_is_started; }
    bool IsEnabled() const { return m_is_enabled; }
    // Only stores the flag. Adapters subscribed earlier stay subscribed, and their answers are
    // still passed on.
    void set_is_enabled(bool value) { m_is_enabled = value; }

private:
    void check_all_logins_finished();
    void check_all_sessions_renewed();
    void on_login_finished_listener(SocialAdapterBase* adapter, ErrorCode code, const std::string& message);
    void on_logout_finished_listener(SocialAdapterBase* adapter, ErrorCode code, const std::string& message);
    void on_renew_session_finished_listener(SocialAdapterBase* adapter);

    bool m_is_initialized = false;
    // Turns true the first time the logins count as resolved, and is not set back after that.
    bool m_is_started = false;
    bool m_is_enabled = true;
    // True only while renew_all_session_tokens() walks the adapters.
    bool m_is_starting_renew_sessions = false;
};

}  // namespace Ostrik
