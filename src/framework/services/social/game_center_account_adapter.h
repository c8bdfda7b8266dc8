/*
 * Declares the Game Center form of the social adapter, which holds only its start-up flag and
 * three events of its own, while the login state and identity come from a static manager.
 */
#pragma once

#include "framework/services/social/social_adapter_base.h"

namespace Ostrik {

/// Signs the player in to Game Center and offers its authentication data to the studio login.
class GameCenterAccountAdapter : public SocialAdapterBase {
public:
    static constexpr std::string_view ADAPTER_ID = "GameCenter";
    static constexpr std::string_view SERVER_KEY = "gamecenter";

    static void describe(Engine::TypeInfo<GameCenterAccountAdapter>& type);

    std::string AdapterID() const override { return std::string(ADAPTER_ID); }
    std::string QVServerKey() const override { return std::string(SERVER_KEY); }
    bool IsLoggedIn() const override;
    std::string UserID() const override;
    // Left empty on purpose of the interface: the manager's user name is given out by DisplayName
    // instead.
    std::string Username() const override { return {}; }
    std::string DisplayName() const override;
    std::string SessionToken() const override;

    ResultEvent& OnLoginCompleteEvent() override { return m_on_login_complete_event; }
    ResultEvent& OnLogoutCompleteEvent() override { return m_on_logout_complete_event; }
    RenewEvent& OnRenewSessionTokenEvent() override { return m_on_renew_session_token_event; }

    void initialize() override;
    void login() override;
    void logout() override;
    void renew_session_token() override;

private:
    void on_login_complete_listener();
    void on_login_failed_listener();
    void on_logout_complete_listener();
    // Common end of both login listeners; it raises the login event through the main thread
    // dispatcher, not directly.
    void on_login_result(ErrorCode code, std::string message);

    // Guards the subscriptions made in initialize; it says nothing about whether a player is
    // logged in.
    bool m_is_initialized = false;
    ResultEvent m_on_login_complete_event;
    ResultEvent m_on_logout_complete_event;
    RenewEvent m_on_renew_session_token_event;
};

}  // namespace Ostrik
