#include "framework/analytics/qv_metrics_session_handler.h"

#include <fmt/format.h>

#include "engine/core/data/json.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/device/protected_store.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/network/network_state_manager.h"
#include "framework/services/server/get_geo_location.h"

namespace Ostrik {
namespace {

using Engine::Preferences;

Engine::WebHeaders json_headers() {
    return {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
}

void log_error(std::string_view text) {
    DebugManager::log_error("RZ.Metrics", text);
}

/// The reply as an object; a reply that is no JSON object logs the failure under `failure` and gives an empty one.
Engine::ValueMap parse_reply(std::string_view failure, const Engine::Bytes& data) {
    const auto parsed = Engine::Json::parse(Engine::as_text(data));
    if (parsed && parsed.value.IsMap()) return parsed.value.Members();
    log_error(std::string(failure) + (parsed ? std::string("the reply is no JSON object") : parsed.error));
    return {};
}

std::string text_member(const Engine::ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) return {};
    const std::string* text = found->second.as_text();
    return text ? *text : std::string();
}

std::string current_country_code() {
    return GetGeoLocation::CurrentGeoLocation().CountryCode.value_or("");
}

}  // namespace

void QVMetricsSessionHandler::initialize(std::string user_id) {
    if (m_is_initialized) return;
    m_user_id = std::move(user_id);
    m_auth_token = Engine::ProtectedStore::get_string(SAVE_KEY_AUTH_TOKEN);
    const std::string expiry = Preferences::get_string(SAVE_KEY_AUTH_TOKEN_EXPIRY);
    std::optional<Engine::DateTime> date;
    try {
        if (!expiry.empty()) date = Engine::DateTime::from_binary(std::stoll(expiry));
    } catch (const std::exception&) {
        date.reset();
    }
    m_auth_token_expiry = date.value_or(Engine::DateTime::MIN);
    m_last_active_session_id = Preferences::get_string(SAVE_KEY_LAST_ACTIVE_SESSION_ID, DEFAULT_SESSION_ID);
    m_is_initialized = true;
}

void QVMetricsSessionHandler::start() {
    if (!m_auth_token.empty() && Engine::Clock::Now() >= m_auth_token_expiry) clear_auth_token();
    if (m_auth_token.empty()) {
        start_auth_coroutine();
    } else {
        start_session_coroutine();
    }
}

void QVMetricsSessionHandler::stop() {
    auto& routines = CoroutineManager::Instance();
    routines.stop_coroutine(&m_coroutine_object, AUTH_COROUTINE_NAME);
    routines.stop_coroutine(&m_coroutine_object, SESSION_COROUTINE_NAME);
}

void QVMetricsSessionHandler::clear_auth_token() {
    m_auth_token.clear();
    m_auth_token_expiry = Engine::DateTime::MAX;
    Preferences::delete_key(SAVE_KEY_AUTH_TOKEN);
    Preferences::delete_key(SAVE_KEY_AUTH_TOKEN_EXPIRY);
}

void QVMetricsSessionHandler::set_user_id(const std::string& new_user_id) {
    if (new_user_id == m_user_id) return;
    m_user_id = new_user_id;
    m_auth_token.clear();
    CoroutineManager::Instance().stop_coroutine(&m_coroutine_object, AUTH_COROUTINE_NAME);
    start_auth_coroutine();
}

void QVMetricsSessionHandler::refresh_session() {
    clear_auth_token();
    stop();
    start_auth_coroutine();
}

void QVMetricsSessionHandler::start_auth_coroutine() {
    CoroutineManager::Instance().start_coroutine(&m_coroutine_object, AUTH_COROUTINE_NAME, new_auth_coroutine());
}

void QVMetricsSessionHandler::start_session_coroutine() {
    CoroutineManager::Instance().start_coroutine(&m_coroutine_object, SESSION_COROUTINE_NAME, new_session_coroutine());
}

Engine::Routine QVMetricsSessionHandler::new_auth_coroutine() {
    while (m_auth_token.empty()) {
        if (!m_is_busy) send_auth_request();
        co_await ATTEMPT_AUTHENTICATION_POLL_YIELD;
    }
}

Engine::Routine QVMetricsSessionHandler::new_session_coroutine() {
    while (m_current_session_id.empty()) {
        if (m_auth_token.empty()) {
            CoroutineManager::Instance().stop_coroutine(&m_coroutine_object, AUTH_COROUTINE_NAME);
            start_auth_coroutine();
            co_return;
        }
        if (!m_is_busy) send_session_request();
        co_await ATTEMPT_SESSION_FETCH_POLL_YIELD;
    }
}

void QVMetricsSessionHandler::send_auth_request() {
    if (!NetworkStateManager::isConnected() || m_is_busy) return;
    m_is_busy = true;
    m_auth_token.clear();
    Engine::ValueMap body;
    body[std::string(PARAM_KEY_AUTH_KEY)] = AppIDs::QVMetricsAuthKey().value_or("");
    body[std::string(PARAM_KEY_PASSWORD)] = AppIDs::QVMetricsAuthPassword().value_or("");
    MetricsHttp::post(std::string(ENVIRONMENT_JWT_AUTHORIZATION_IDENTIFIER), Engine::Json::write(body), json_headers(),
                      {this, &QVMetricsSessionHandler::on_auth_call_finished_listener});
}

void QVMetricsSessionHandler::on_auth_call_finished_listener(MetricsCallResult result) {
    m_is_busy = false;
    if (!result.HasRelay)
        return log_error("QVMetricsSessionHandler: on_auth_call_finished_listener: Null relay returned");
    if (!result.Data)
        return log_error("QVMetricsSessionHandler: on_auth_call_finished_listener:Relay missing response data");
    const auto reply = parse_reply(
        "QVMetricsSessionHandler: on_auth_call_finished_listener: failed to parse response data with exception: ",
        *result.Data);
    m_auth_token = text_member(reply, RESPONSE_KEY_ACCESS_TOKEN);
    const auto minutes = reply.contains(RESPONSE_KEY_EXPIRES_IN)
                             ? reply.find(RESPONSE_KEY_EXPIRES_IN)->second.as_number()
                             : std::nullopt;
    // However far the server puts it, the expiry stays in the calendar.
    m_auth_token_expiry = Engine::Clock::Now().add_clamped(Engine::TimeSpan::from_minutes(minutes.value_or(0)));
    if (m_auth_token.empty()) return clear_auth_token();
    Engine::ProtectedStore::set_string(SAVE_KEY_AUTH_TOKEN, m_auth_token);
    Preferences::set_string(SAVE_KEY_AUTH_TOKEN_EXPIRY, std::to_string(m_auth_token_expiry.to_binary()));
    start_session_coroutine();
}

void QVMetricsSessionHandler::send_session_request() {
    const std::string country = current_country_code();
    if (m_auth_token.empty() || !NetworkStateManager::isConnected() || country.empty()) return;
    m_is_busy = true;
    Engine::ValueMap body;
    body[std::string(PARAM_KEY_USER_ID)] = m_user_id;
    body[std::string(PARAM_KEY_COUNTRY)] = country;
    body[std::string(PARAM_KEY_OS)] = Engine::Device::OperatingSystem();
    body[std::string(PARAM_KEY_DEVICE_TYPE)] = Engine::Device::Model();
    auto headers = json_headers();
    headers.emplace_back(HEADER_KEY_AUTHORIZATION, std::string(HEADER_VALUE_AUTHORIZATION_PREFIX) + m_auth_token);
    MetricsHttp::post(std::string(ENVIRONMENT_SESSION_IDENTIFIER), Engine::Json::write(body), std::move(headers),
                      {this, &QVMetricsSessionHandler::on_new_session_call_finished_listener});
}

void QVMetricsSessionHandler::on_new_session_call_finished_listener(MetricsCallResult result) {
    m_is_busy = false;
    if (!result.HasRelay)
        return log_error("QVMetricsSessionHandler: on_new_session_call_finished_listener: Null relay returned");
    if (result.ErrorCode != 0) {
        log_error(
            fmt::format("QVMetricsSessionHandler: on_new_session_call_finished_listener: Relay returned error {} {}",
                        result.ErrorMessage, result.ErrorCode));
        if (result.ErrorCode == ERROR_CODE_INVALID_AUTH) {
            clear_auth_token();
            CoroutineManager::Instance().stop_coroutine(&m_coroutine_object, SESSION_COROUTINE_NAME);
            start_auth_coroutine();
        }
        return;
    }
    if (!result.Data)
        return log_error("QVMetricsSessionHandler: on_new_session_call_finished_listener:Relay missing response data");
    const auto reply = parse_reply(
        "QVMetricsSessionHandler: on_new_session_call_finished_listener: failed to parse "
        "response data with exception: ",
        *result.Data);
    const std::string session_id = text_member(reply, RESPONSE_KEY_SESSION_ID);
    if (session_id.empty()) return;
    m_current_session_id = session_id;
    m_last_active_session_id = session_id;
    Preferences::set_string(SAVE_KEY_LAST_ACTIVE_SESSION_ID, session_id);
}

}  // namespace Ostrik
