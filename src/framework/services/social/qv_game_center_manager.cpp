#include "framework/services/social/qv_game_center_manager.h"

#include "engine/core/data/json.h"
#include "engine/device/device.h"
#include "framework/foundation/runtime/coroutine_manager.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/social/sign_in_plugins.h"
#include "framework/services/social/social_connect_metric.h"

namespace Ostrik {
namespace {

bool acts_here() {
    return Engine::Device::IsIOS() && !Engine::Device::IsEditor();
}

std::string text_member(const Engine::ValueMap& data, std::string_view key) {
    const auto found = data.find(std::string(key));
    if (found == data.end() || !found->second.as_text()) return {};
    return *found->second.as_text();
}

}  // namespace

void GameCenterPlugin::authenticate_local_user() {
    QVGameCenterManager::on_login_complete(false);
}

void QVGameCenterManager::initialize(bool automatic_signin) {
    if (!Engine::Device::IsIOS() || s_is_initialized) return;
    if (automatic_signin) login();
    s_is_initialized = true;
    on_initialize_complete_event.raise();
}

void QVGameCenterManager::login() {
    if (!acts_here()) return on_login_failed_event.raise();
    on_login_attempt_event.raise();
    CoroutineManager::Instance().start_coroutine(&s_routine_owner, TIMEOUT_ROUTINE_NAME, login_timeout_routine());
    GameCenterPlugin::instance().authenticate_local_user();
}

Engine::Routine QVGameCenterManager::login_timeout_routine() {
    co_await Engine::Wait::seconds(LOGIN_TIMEOUT);
    on_login_authentication_timeout_event.raise();
    on_login_failed_event.raise();
}

void QVGameCenterManager::stop_timeout() {
    CoroutineManager::Instance().stop_coroutine(&s_routine_owner, TIMEOUT_ROUTINE_NAME);
}

void QVGameCenterManager::on_login_complete(bool result) {
    on_login_authentication_complete_event.raise();
    if (result) return;
    stop_timeout();
    on_login_failed_event.raise();
}

void QVGameCenterManager::authentication_info_retrieval_finished(const std::string& json_data) {
    stop_timeout();
    const auto data = json_data.empty() ? nullptr : Engine::Json::parse_map(json_data);
    const std::string player_id = data ? text_member(*data, JSON_KEY_PLAYER_ID) : std::string();
    // Data without a player id is a failed sign-in, and leaves the state as it was.
    if (player_id.empty()) return on_login_failed_event.raise();

    s_is_authenticated = true;
    s_session_token = json_data;
    s_user_id = player_id;
    s_user_name = text_member(*data, JSON_KEY_DISPLAY_NAME);
    UserIDs::set_user_id(UserIDType::GameCenter, s_user_id);
    on_login_complete_event.raise();
    send_social_connect_metric(
        MetricsKeysGameCenter::TAG_SYSTEM_NAME,
        {{"socialPlatform", EMS_IDENTIFIER}, {"socialAlias", "GameCenter"}, {"action", "Connect"}});
}

void QVGameCenterManager::logout() {
    if (!Engine::Device::IsIOS()) return;
    s_is_authenticated = false;
    s_user_id.clear();
    s_user_name.clear();
    UserIDs::set_user_id(UserIDType::GameCenter, {});
    on_logout_complete_event.raise();
}

bool QVGameCenterManager::IsLoggedIn() {
    return Engine::Device::IsIOS() && s_is_authenticated;
}

std::string QVGameCenterManager::SessionToken() {
    return IsLoggedIn() ? s_session_token : std::string();
}

}  // namespace Ostrik
