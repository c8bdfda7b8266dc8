#include "framework/services/social/qv_google_play_games_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/services/app/app_ids.h"
#include "framework/services/device/qv_date_time.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/session/session_manager.h"
#include "framework/services/social/social_connect_metric.h"

namespace Ostrik {

QVGooglePlayGamesFriend::QVGooglePlayGamesFriend(const GooglePlayGamesProfile& profile, std::string display_name) {
    load_user(profile, std::move(display_name));
}

void QVGooglePlayGamesFriend::load_user(const GooglePlayGamesProfile& profile, std::string display_name) {
    m_id = profile.id;
    m_user_name = profile.user_name.empty() ? std::string(DEFAULT_USER_NAME) : profile.user_name;
    m_display_name = std::move(display_name);
    if (profile.picture) return set_picture(profile.picture);
    const auto manager = QVGooglePlayGamesManager::Instance();
    m_picture = manager ? manager->DefaultUserImage() : nullptr;
}

void QVGooglePlayGamesFriend::set_picture(Engine::Ref<Engine::Texture> picture) {
    m_picture = std::move(picture);
    on_picture_updated_event.raise(m_picture);
}

bool QVGooglePlayGamesFriend::PictureLoaded() const {
    const auto manager = QVGooglePlayGamesManager::Instance();
    return m_picture.get() != (manager ? manager->DefaultUserImage().get() : nullptr);
}

std::string QVGooglePlayGamesFriend::to_string() const {
    return fmt::format("[QVGooglePlayGamesFriend: Id={0}, UserName={1}, HasDefaultPicture={2}]", m_id, m_user_name,
                       m_has_default_picture ? "True" : "False");
}

void QVGooglePlayGamesManager::describe(Engine::TypeInfo<QVGooglePlayGamesManager>& type) {
    type.base<DataAsset>()
        .field("m_default_user_picture", &QVGooglePlayGamesManager::m_default_user_picture)
        .field("m_enable_local_request_for_upload", &QVGooglePlayGamesManager::m_enable_local_request_for_upload);
}

Engine::Ref<QVGooglePlayGamesManager> QVGooglePlayGamesManager::Instance() {
    static Engine::Ref<QVGooglePlayGamesManager> s_instance;
    if (!s_instance) s_instance = Engine::Resources::load<QVGooglePlayGamesManager>(ASSET_NAME);
    return s_instance;
}

void QVGooglePlayGamesManager::initialize(bool automatic_signin, bool enable_cloud_save, bool enable_logging,
                                          bool oauth_authentication) {
    if (m_is_initialized || Engine::Device::IsIOS()) return;
    SessionManager::OnApplicationResumeEvent().subscribe(this,
                                                         &QVGooglePlayGamesManager::on_application_resume_listener);
    m_is_oauth_authenticated = oauth_authentication;

    GooglePlayGamesClientConfiguration configuration;
    const std::string web_client_id = AppIDs::GooglePlayGamesWebClientID();
    if (enable_cloud_save) {
        configuration.enable_saved_games = true;
    } else if (web_client_id.empty() || !oauth_authentication) {
        configuration.request_server_auth_code = true;
    } else {
        configuration.request_id_token = true;
        configuration.scopes = {"email"};
        configuration.web_client_id = web_client_id;
    }
    auto& service = GooglePlayGamesPlugin::instance();
    service.initialize(configuration, enable_logging);
    m_is_initialized = true;

    if (service.is_authenticated()) {
        load_data();
    } else if (automatic_signin && Engine::Preferences::get_int(AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, 1) == 1) {
        login(true);
    }
    on_initialize_complete_event.raise();
}

void QVGooglePlayGamesManager::login(bool silent) {
    if (Engine::Device::IsIOS()) return;
    on_login_attempt_event.raise();
    GooglePlayGamesPlugin::instance().authenticate(
        silent, {this, [this, silent](bool success) { on_authenticate_answer(silent, success); }});
}

void QVGooglePlayGamesManager::on_authenticate_answer(bool silent, bool success) {
    if (success && GooglePlayGamesPlugin::instance().is_authenticated()) {
        load_data();
        on_login_complete_event.raise();
        Engine::Preferences::set_int(AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, 1);
        send_social_connect_metric(
            MetricsKeysGooglePlayGames::TAG_SYSTEM_NAME,
            {{"socialPlatform", EMS_IDENTIFIER}, {"socialAlias", "GooglePlayGames"}, {"action", "Connect"}});
        return;
    }
    Engine::Preferences::set_int(AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, 0);
    if (silent) return login(false);
    on_login_failed_event.raise();
}

void QVGooglePlayGamesManager::logout() {
    if (!IsLoggedIn()) return;
    m_current_user.reset();
    m_friends.clear();
    GooglePlayGamesPlugin::instance().sign_out();
    Engine::Preferences::set_int(AUTO_SIGN_IN_AVAILABLE_SAVE_KEY, 0);
    UserIDs::set_user_id(UserIDType::GooglePlayGames, {});
    on_logout_complete_event.raise();
}

void QVGooglePlayGamesManager::load_data() {
    m_last_data_request = QVDateTime::Now();
    load_current_user();
}

void QVGooglePlayGamesManager::load_current_user() {
    auto& service = GooglePlayGamesPlugin::instance();
    m_current_user = std::make_shared<QVGooglePlayGamesFriend>(service.local_user(), service.display_name());
    UserIDs::set_user_id(UserIDType::GooglePlayGames, m_current_user->Id());
    on_current_user_updated_event.raise(m_current_user);
}

void QVGooglePlayGamesManager::load_friends() {
    GooglePlayGamesPlugin::instance().load_friends(
        {this, [this](bool success, const std::vector<GooglePlayGamesProfile>& profiles) {
             on_friends_answer(success, profiles);
         }});
}

void QVGooglePlayGamesManager::on_friends_answer(bool success, const std::vector<GooglePlayGamesProfile>& profiles) {
    if (!success) return;
    if (profiles.empty()) return on_friends_loaded_event.raise();
    for (const auto& profile : profiles) {
        const auto known = std::find_if(m_friends.begin(), m_friends.end(),
                                        [&](const Friend& player) { return player->Id() == profile.id; });
        Friend record;
        if (known != m_friends.end()) {
            record = *known;
            record->load_user(profile, {});
        } else {
            record = m_friends.emplace_back(std::make_shared<QVGooglePlayGamesFriend>(profile, std::string()));
        }
        on_friend_loaded_event.raise(record);
    }
    m_friends_loaded = true;
    on_friends_loaded_event.raise();
}

QVGooglePlayGamesManager::Friend QVGooglePlayGamesManager::get_friend(const std::string& user_id) const {
    if (user_id.empty()) return nullptr;
    if (m_current_user && m_current_user->Id() == user_id) return m_current_user;
    for (const auto& player : m_friends) {
        if (player->Id() == user_id) return player;
    }
    return nullptr;
}

std::vector<QVGooglePlayGamesManager::Friend> QVGooglePlayGamesManager::get_friends_sorted_by_name() const {
    auto sorted = m_friends;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Friend& a, const Friend& b) { return a->UserName() < b->UserName(); });
    return sorted;
}

bool QVGooglePlayGamesManager::IsLoggedIn() const {
    return m_current_user && GooglePlayGamesPlugin::instance().is_authenticated();
}

std::vector<std::string> QVGooglePlayGamesManager::FriendIds() const {
    std::vector<std::string> ids;
    for (const auto& player : m_friends) ids.push_back(player->Id());
    return ids;
}

void QVGooglePlayGamesManager::on_application_resume_listener(bool) {
    if (!GooglePlayGamesPlugin::instance().is_authenticated()) return;
    if ((QVDateTime::Now() - m_last_data_request).TotalSeconds() < SECONDS_BETWEEN_DATA_REQUESTS) return;
    load_data();
}

}  // namespace Ostrik
