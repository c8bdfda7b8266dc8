#pragma once

#include "framework/services/social/social_adapter_base.h"

namespace Ostrik {

/// Signs the player in to Google Play Games and offers a one-time server code, or an ID token, to the studio login.
class GooglePlayGamesAccountAdapter : public SocialAdapterBase {
public:
    static constexpr std::string_view ADAPTER_ID = "GooglePlayGames";
    static constexpr std::string_view SERVER_KEY = "gpgs";
    static constexpr std::string_view AUTH_CODE_KEY = "AuthCode";
    static constexpr std::string_view ID_TOKEN_KEY = "IDToken";
    static constexpr std::string_view INVALID_AUTH_CODE = "Invalid";

    static void describe(Engine::TypeInfo<GooglePlayGamesAccountAdapter>& type);

    std::string AdapterID() const override { return std::string(ADAPTER_ID); }
    std::string QVServerKey() const override { return std::string(SERVER_KEY); }
    bool IsLoggedIn() const override;
    std::string UserID() const override;
    std::string Username() const override;
    std::string DisplayName() const override;
    std::string SessionToken() const override { return m_auth_data; }

    ResultEvent& OnLoginCompleteEvent() override { return m_on_login_complete_event; }
    ResultEvent& OnLogoutCompleteEvent() override { return m_on_logout_complete_event; }
    RenewEvent& OnRenewSessionTokenEvent() override { return m_on_renew_session_token_event; }

    void initialize() override;
    void login() override;
    void logout() override;
    void renew_session_token() override;

private:
    bool is_id_token_mode() const;
    void on_login_complete_listener();
    void on_login_failed_listener();
    void on_logout_complete_listener();
    void on_login_auth_code_received_listener(const std::string& code);
    void on_renew_auth_code_received_listener(const std::string& code);
    void on_login_result(ErrorCode code, std::string message);

    std::string m_auth_data;
    bool m_is_initialized = false;
    ResultEvent m_on_login_complete_event;
    ResultEvent m_on_logout_complete_event;
    RenewEvent m_on_renew_session_token_event;
};

}  // namespace Ostrik
