/*
 * Adapts the static QVGameCenterManager to the common social adapter interface. State queries go
 * straight to the manager, and its login and logout events are translated into adapter events that
 * carry a result code and message. Call initialize before login, since the manager's events reach
 * the adapter only once it has subscribed.
 */
#include "framework/services/social/game_center_account_adapter.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "framework/foundation/runtime/main_thread_dispatcher.h"
#include "framework/services/social/qv_game_center_manager.h"

namespace Ostrik {

using Code = QVServerCall::ErrorCode;

void GameCenterAccountAdapter::describe(Engine::TypeInfo<GameCenterAccountAdapter>& type) {
    type.base<SocialAdapterBase>();
}

bool GameCenterAccountAdapter::IsLoggedIn() const {
    return QVGameCenterManager::IsLoggedIn();
}

std::string GameCenterAccountAdapter::UserID() const {
    return QVGameCenterManager::UserID();
}

std::string GameCenterAccountAdapter::DisplayName() const {
    return QVGameCenterManager::UserName();
}

std::string GameCenterAccountAdapter::SessionToken() const {
    return QVGameCenterManager::SessionToken();
}

void GameCenterAccountAdapter::initialize() {
    if (m_is_initialized) return;
    // Set first, so a repeated call cannot subscribe the listeners twice and report each result
    // twice.
    m_is_initialized = true;
    set_is_attempting_login(false);
    QVGameCenterManager::on_login_complete_event.subscribe(this, &GameCenterAccountAdapter::on_login_complete_listener);
    QVGameCenterManager::on_login_failed_event.subscribe(this, &GameCenterAccountAdapter::on_login_failed_listener);
    QVGameCenterManager::on_logout_complete_event.subscribe(this,
                                                            &GameCenterAccountAdapter::on_logout_complete_listener);
    // Comes after the subscriptions, so that an event raised during the manager's start-up is
    // still heard.
    QVGameCenterManager::initialize(false);
}

void GameCenterAccountAdapter::login() {
    set_is_attempting_login(true);
    // An existing login is reported through the usual completion path, so callers get their event
    // without a new sign-in.
    if (IsLoggedIn()) return on_login_complete_listener();
    QVGameCenterManager::login();
}

void GameCenterAccountAdapter::logout() {
    if (IsLoggedIn()) return QVGameCenterManager::logout();
    // With nobody logged in, completion is raised directly and callers waiting for it are still
    // answered.
    m_on_logout_complete_event.raise(this, Code::None, {});
}

// Requests nothing new: it ends the renewing state and raises the event at once, within the call.
void GameCenterAccountAdapter::renew_session_token() {
    set_is_renewing_session(false);
    m_on_renew_session_token_event.raise(this);
}

void GameCenterAccountAdapter::on_login_complete_listener() {
    on_login_result(Code::None, {});
}

void GameCenterAccountAdapter::on_login_failed_listener() {
    if (Engine::Device::IsIOS()) return on_login_result(Code::ClientSocialLoginFailed, "GameCenter login failed");
    on_login_result(Code::ClientNotAllowed, "GameCenter only supported on iOS");
}

void GameCenterAccountAdapter::on_logout_complete_listener() {
    m_on_logout_complete_event.raise(this, Code::None, {});
}

// Success and failure both end here. Code and message are captured by value because the callback
// may outlive this call, and the attempting flag is cleared just before the event, so listeners
// may start another login. Logout events do not pass through the dispatcher.
void GameCenterAccountAdapter::on_login_result(ErrorCode code, std::string message) {
    MainThreadDispatcher::call_on_main({this, [this, code, message] {
                                            set_is_attempting_login(false);
                                            m_on_login_complete_event.raise(this, code, message);
                                        }});
}

}  // namespace Ostrik
