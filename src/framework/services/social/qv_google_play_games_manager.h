#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/time/date_time.h"
#include "engine/render/texture.h"
#include "framework/services/social/sign_in_plugins.h"

namespace Ostrik {

/// One player's profile on Google Play Games.
class QVGooglePlayGamesFriend : public Engine::Tracked {
public:
    static constexpr std::string_view DEFAULT_USER_NAME = "Unknown User";

    Engine::Event<Engine::Ref<Engine::Texture>> on_picture_updated_event;

    QVGooglePlayGamesFriend(const GooglePlayGamesProfile& profile, std::string display_name);

    void load_user(const GooglePlayGamesProfile& profile, std::string display_name);

    const std::string& Id() const { return m_id; }
    const std::string& UserName() const { return m_user_name; }
    const std::string& DisplayName() const { return m_display_name; }
    bool HasDefaultPicture() const { return m_has_default_picture; }
    void set_has_default_picture(bool value) { m_has_default_picture = value; }
    Engine::Ref<Engine::Texture> Picture() const { return m_picture; }
    void set_picture(Engine::Ref<Engine::Texture> picture);
    bool PictureLoaded() const;

    std::string to_string() const;

private:
    std::string m_id;
    std::string m_user_name;
    std::string m_display_name;
    bool m_has_default_picture = false;
    Engine::Ref<Engine::Texture> m_picture;
};

/// The player's Google Play Games sign-in, profile and friends. Acts on Android only.
class QVGooglePlayGamesManager : public Engine::DataAsset {
public:
    using Friend = std::shared_ptr<QVGooglePlayGamesFriend>;

    static constexpr std::string_view ASSET_NAME = "QVGooglePlayGamesManager";
    static constexpr std::string_view EMS_IDENTIFIER = "GPG";
    static constexpr double SECONDS_BETWEEN_DATA_REQUESTS = 10.0;
    static constexpr std::string_view AUTO_SIGN_IN_AVAILABLE_SAVE_KEY = "QVGooglePlayGamesManager.AutoSignInAvailable";

    static inline Engine::Event<> on_initialize_complete_event;
    static inline Engine::Event<> on_login_attempt_event;
    static inline Engine::Event<> on_login_complete_event;
    static inline Engine::Event<> on_login_failed_event;
    static inline Engine::Event<> on_logout_complete_event;
    static inline Engine::Event<> on_friends_loaded_event;
    static inline Engine::Event<Friend> on_friend_loaded_event;
    static inline Engine::Event<Friend> on_current_user_updated_event;

    static void describe(Engine::TypeInfo<QVGooglePlayGamesManager>& type);

    /// Loaded on first use and kept; null when the resource is missing.
    static Engine::Ref<QVGooglePlayGamesManager> Instance();

    void initialize(bool automatic_signin, bool enable_cloud_save, bool enable_logging, bool oauth_authentication);
    void login(bool silent);
    void logout();
    void load_data();
    void load_current_user();
    void load_friends();
    Friend get_friend(const std::string& user_id) const;
    std::vector<Friend> get_friends_sorted_by_name() const;

    /// Needs both a signed-in service user and a loaded current user.
    bool IsLoggedIn() const;
    Friend CurrentUser() const { return m_current_user; }
    const std::vector<Friend>& Friends() const { return m_friends; }
    std::vector<std::string> FriendIds() const;
    Engine::Ref<Engine::Texture> DefaultUserImage() const { return m_default_user_picture; }
    bool FriendsLoaded() const { return m_friends_loaded; }
    bool IsInitialized() const { return m_is_initialized; }
    bool IsOAuthAuthenticated() const { return m_is_oauth_authenticated; }
    bool EnableLocalRequestForUpload() const { return m_enable_local_request_for_upload; }
    void set_enable_local_request_for_upload(bool value) { m_enable_local_request_for_upload = value; }

private:
    void on_authenticate_answer(bool silent, bool success);
    void on_friends_answer(bool success, const std::vector<GooglePlayGamesProfile>& profiles);
    void on_application_resume_listener(bool is_new_session);

    Engine::Ref<Engine::Texture> m_default_user_picture;
    Friend m_current_user;
    std::vector<Friend> m_friends;
    Engine::DateTime m_last_data_request;
    bool m_enable_local_request_for_upload = false;
    bool m_friends_loaded = false;
    bool m_is_initialized = false;
    bool m_is_oauth_authenticated = false;
};

}  // namespace Ostrik
