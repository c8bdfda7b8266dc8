/*
 * Declares a singleton that holds what is needed to talk to the metrics server: the user id, the
 * bearer token with its expiry, and two session ids. Authorization and session fetching are built
 * alike, each with a routine, a request sender, a listener for the answer and a poll wait of its
 * own. The string constants name the headers, parameters, response fields and save keys of that
 * exchange. The string accessors return references into this object, so a text that is needed past
 * the next change must be copied.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/core/time/date_time.h"
#include "framework/analytics/metrics_http.h"
#include "framework/foundation/runtime/singleton.h"

namespace Ostrik {

/// Gets the studio metrics server's bearer token and this run's session id, retrying every 5 seconds until each
/// exists. The token lives in the protected store.
class QVMetricsSessionHandler : public Singleton<QVMetricsSessionHandler> {
public:
    static constexpr std::string_view ENVIRONMENT_JWT_AUTHORIZATION_IDENTIFIER = "JWTAuth";
    static constexpr std::string_view ENVIRONMENT_SESSION_IDENTIFIER = "QVMetricsSession";
    static constexpr std::string_view HEADER_KEY_ACCEPT = "Accept";
    static constexpr std::string_view HEADER_KEY_CONTENT_TYPE = "Content-Type";
    static constexpr std::string_view HEADER_VALUE_JSON = "application/json";
    static constexpr std::string_view HEADER_KEY_AUTHORIZATION = "Authorization";
    // The trailing space is part of the value, so that the token can follow directly, as in
    // `Bearer abc`.
    static constexpr std::string_view HEADER_VALUE_AUTHORIZATION_PREFIX = "Bearer ";
    static constexpr std::string_view PARAM_KEY_BODY = "body";
    static constexpr std::string_view PARAM_KEY_AUTH_KEY = "key";
    static constexpr std::string_view PARAM_KEY_PASSWORD = "password";
    static constexpr std::string_view RESPONSE_KEY_ACCESS_TOKEN = "access_token";
    static constexpr std::string_view RESPONSE_KEY_EXPIRES_IN = "expires_in";
    static constexpr std::string_view PARAM_KEY_USER_ID = "userID";
    static constexpr std::string_view PARAM_KEY_COUNTRY = "country";
    static constexpr std::string_view PARAM_KEY_OS = "os";
    static constexpr std::string_view PARAM_KEY_DEVICE_TYPE = "deviceType";
    static constexpr std::string_view RESPONSE_KEY_SESSION_ID = "sessionID";
    static constexpr std::string_view SAVE_KEY_AUTH_TOKEN = "QVMetricsSessionHandler::AuthToken";
    static constexpr std::string_view SAVE_KEY_AUTH_TOKEN_EXPIRY = "QVMetricsSessionHandler::AuthTokenExpiry";
    static constexpr std::string_view SAVE_KEY_LAST_ACTIVE_SESSION_ID = "QVMetricsSessionHandler::LastActiveSessionID";
    static constexpr std::string_view DEFAULT_SESSION_ID = "00000000-0000-0000-0000-000000000000";
    // The HTTP status for a request whose credentials are missing or not accepted.
    static constexpr int ERROR_CODE_INVALID_AUTH = 401;
    static constexpr std::string_view AUTH_COROUTINE_NAME = "QVMetricsSessionHandler.new_auth_coroutine";
    static constexpr std::string_view SESSION_COROUTINE_NAME = "QVMetricsSessionHandler.new_session_coroutine";

    // As const non-static members, the two waits belong to the object and make the class
    // non-assignable.
    const Engine::Wait ATTEMPT_AUTHENTICATION_POLL_YIELD = Engine::Wait::seconds(5);
    const Engine::Wait ATTEMPT_SESSION_FETCH_POLL_YIELD = Engine::Wait::seconds(5);

    void initialize(std::string user_id);
    void start();
    void stop();
    void set_user_id(const std::string& new_user_id);
    void refresh_session();
    void clear_auth_token();

    bool IsInitialized() const { return m_is_initialized; }
    bool IsBusy() const { return m_is_busy; }
    const std::string& AuthToken() const { return m_auth_token; }
    // No separate flag tracks the session: an empty id is what means there is none.
    bool HasActiveSession() const { return !m_current_session_id.empty(); }
    const std::string& CurrentSessionID() const { return m_current_session_id; }
    // With no current session and a last id of `a1` this returns `a1`, while CurrentSessionID()
    // returns an empty text. Both branches name members, so the returned reference stays bound to
    // this object; a temporary in either one would dangle.
    const std::string& SessionID() const {
        return HasActiveSession() ? m_current_session_id : m_last_active_session_id;
    }
    Engine::DateTime AuthTokenExpiry() const { return m_auth_token_expiry; }

    /// What the server answered to the authorization and to the session request.
    void on_auth_call_finished_listener(MetricsCallResult result);
    void on_new_session_call_finished_listener(MetricsCallResult result);

private:
    void start_auth_coroutine();
    void start_session_coroutine();
    Engine::Routine new_auth_coroutine();
    Engine::Routine new_session_coroutine();
    void send_auth_request();
    void send_session_request();

    std::string m_user_id;
    // The latest possible date, so until a real expiry is set a comparison with the current time
    // finds it still ahead.
    Engine::DateTime m_auth_token_expiry = Engine::DateTime::MAX;
    // Starting from the default id gives SessionID() something to return before the first session.
    std::string m_last_active_session_id = std::string(DEFAULT_SESSION_ID);
    std::string m_current_session_id;
    char m_coroutine_object = 0;
    bool m_is_initialized = false;
    bool m_is_busy = false;
    std::string m_auth_token;
};

}  // namespace Ostrik
