#include "framework/services/social/google_play_games_account_adapter.h"

#include "engine/core/data/json.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/social/qv_google_play_games_manager.h"
#include "framework/services/social/sign_in_plugins.h"

namespace Ostrik {
namespace {

using Code = QVServerCall::ErrorCode;

Engine::Ref<QVGooglePlayGamesManager> manager() {
    return QVGooglePlayGamesManager::Instance();
}

std::string auth_json(std::string_view key, const std::string& value) {
    return Engine::Json::write(Engine::ValueMap{{std::string(key), value}});
}

}  // namespace

void GooglePlayGamesAccountAdapter::describe(Engine::TypeInfo<GooglePlayGamesAccountAdapter>& type) {
    type.base<SocialAdapterBase>();
}

bool GooglePlayGamesAccountAdapter::IsLoggedIn() const {
    const auto games = manager();
    return games && games->IsLoggedIn();
}

std::string GooglePlayGamesAccountAdapter::UserID() const {
    const auto games = manager();
    return games && games->CurrentUser() ? games->CurrentUser()->Id() : std::string();
}

std::string GooglePlayGamesAccountAdapter::Username() const {
    const auto games = manager();
    return games && games->CurrentUser() ? games->CurrentUser()->UserName() : std::string();
}

std::string GooglePlayGamesAccountAdapter::DisplayName() const {
    const auto games = manager();
    return games && games->CurrentUser() ? games->CurrentUser()->DisplayName() : std::string();
}

void GooglePlayGamesAccountAdapter::initialize() {
    if (m_is_initialized) return;
    m_is_initialized = true;
    set_is_attempting_login(false);
    QVGooglePlayGamesManager::on_login_complete_event.subscribe(
        this, &GooglePlayGamesAccountAdapter::on_login_complete_listener);
    QVGooglePlayGamesManager::on_login_failed_event.subscribe(this,
                                                              &GooglePlayGamesAccountAdapter::on_login_failed_listener);
    QVGooglePlayGamesManager::on_logout_complete_event.subscribe(
        this, &GooglePlayGamesAccountAdapter::on_logout_complete_listener);
    if (const auto games = manager()) games->initialize(false, false, false, false);
}

void GooglePlayGamesAccountAdapter::login() {
    set_is_attempting_login(true);
    // The service does nothing on iOS; answer at once, or the sign-ins would never all resolve.
    if (Engine::Device::IsIOS())
        return on_login_result(Code::ClientNotAllowed, "GooglePlayGames only supported on Android");
    if (IsLoggedIn()) return on_login_complete_listener();
    if (const auto games = manager()) return games->login(false);
    on_login_failed_listener();
}

void GooglePlayGamesAccountAdapter::logout() {
    if (IsLoggedIn()) return manager()->logout();
    m_on_logout_complete_event.raise(this, Code::None, {});
}

void GooglePlayGamesAccountAdapter::renew_session_token() {
    if (IsRenewingSession()) return;
    if (is_id_token_mode()) {
        m_auth_data = auth_json(ID_TOKEN_KEY, GooglePlayGamesPlugin::instance().id_token());
        return on_login_result(Code::None, {});
    }
    set_is_renewing_session(true);
    m_auth_data = INVALID_AUTH_CODE;
    GooglePlayGamesPlugin::instance().request_server_auth_code(
        {this, [this](const std::string& code) { on_renew_auth_code_received_listener(code); }});
}

bool GooglePlayGamesAccountAdapter::is_id_token_mode() const {
    const auto games = manager();
    return !AppIDs::GooglePlayGamesWebClientID().empty() && games && games->IsOAuthAuthenticated();
}

void GooglePlayGamesAccountAdapter::on_login_complete_listener() {
    if (is_id_token_mode()) {
        m_auth_data = auth_json(ID_TOKEN_KEY, GooglePlayGamesPlugin::instance().id_token());
        return on_login_result(Code::None, {});
    }
    m_auth_data.clear();
    GooglePlayGamesPlugin::instance().request_server_auth_code(
        {this, [this](const std::string& code) { on_login_auth_code_received_listener(code); }});
}

void GooglePlayGamesAccountAdapter::on_login_auth_code_received_listener(const std::string& code) {
    if (code.empty()) {
        m_auth_data = INVALID_AUTH_CODE;
        return on_login_result(Code::ClientInvalidData, "Invalid Auth Code");
    }
    m_auth_data = auth_json(AUTH_CODE_KEY, code);
    const auto games = manager();
    if (games && games->CurrentUser()) return on_login_result(Code::None, {});
    on_login_result(Code::ClientMissingData, "User object empty");
}

void GooglePlayGamesAccountAdapter::on_login_failed_listener() {
    on_login_result(Code::ClientSocialLoginFailed, "GooglePlayGames login failed");
}

void GooglePlayGamesAccountAdapter::on_logout_complete_listener() {
    m_on_logout_complete_event.raise(this, Code::None, {});
}

void GooglePlayGamesAccountAdapter::on_renew_auth_code_received_listener(const std::string& code) {
    set_is_renewing_session(false);
    m_auth_data = code.empty() ? std::string(INVALID_AUTH_CODE) : auth_json(AUTH_CODE_KEY, code);
    m_on_renew_session_token_event.raise(this);
}

void GooglePlayGamesAccountAdapter::on_login_result(ErrorCode code, std::string message) {
    MainThreadDispatcher::call_on_main({this, [this, code, message] {
                                            set_is_attempting_login(false);
                                            m_on_login_complete_event.raise(this, code, message);
                                        }});
}

}  // namespace Ostrik
