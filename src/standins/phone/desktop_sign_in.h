#pragma once

#include "engine/core/lifeline.h"
#include "framework/services/social/sign_in_plugins.h"

namespace Standins {

/// A Google Play Games service that signs in at once as one player of this data folder, and notes each request in
/// "phone/sign_in.log".
class DesktopGooglePlayGames : public Ostrik::GooglePlayGamesPlugin, public Engine::Tracked {
public:
    void initialize(const Ostrik::GooglePlayGamesClientConfiguration& configuration, bool debug_logging) override;
    bool is_authenticated() override { return m_is_authenticated; }
    void authenticate(bool silent, Engine::Action<bool> answer) override;
    void sign_out() override;
    Ostrik::GooglePlayGamesProfile local_user() override;
    std::string display_name() override;
    void load_friends(Engine::Action<bool, std::vector<Ostrik::GooglePlayGamesProfile>> answer) override;
    std::string id_token() override;
    void request_server_auth_code(Engine::Action<std::string> answer) override;

private:
    bool m_is_authenticated = false;
};

/// A Game Center that authenticates at once as one player of this data folder, and notes each request in
/// "phone/sign_in.log".
class DesktopGameCenter : public Ostrik::GameCenterPlugin {
public:
    void authenticate_local_user() override;
};

/// The name that the sign-in services give the player of this data folder, chosen once from the settings.
std::string desktop_player_name();

}  // namespace Standins
