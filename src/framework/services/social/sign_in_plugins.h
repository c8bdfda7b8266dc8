#pragma once

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/render/texture.h"
#include "framework/services/device/phone_plugins.h"

// The platforms' sign-in services, as the adapters ask for them. Each class itself answers as a service that is not
// there would: every sign-in fails.
namespace Ostrik {

/// One player as the Google Play Games service describes them.
struct GooglePlayGamesProfile {
    std::string id;
    std::string user_name;
    /// Null when the player has none.
    Engine::Ref<Engine::Texture> picture;
};

/// How the Google Play Games client is set up.
struct GooglePlayGamesClientConfiguration {
    bool enable_saved_games = false;
    /// Offers a one-time code for the studio server, without a forced refresh.
    bool request_server_auth_code = false;
    /// Offers an ID token, with `scopes`.
    bool request_id_token = false;
    std::vector<std::string> scopes;
    std::string web_client_id;
};

/// Answers may come on any thread.
class GooglePlayGamesPlugin : public PhonePlugin<GooglePlayGamesPlugin> {
public:
    virtual void initialize(const GooglePlayGamesClientConfiguration& /*configuration*/, bool /*debug_logging*/) {}
    virtual bool is_authenticated() { return false; }
    virtual void authenticate(bool /*silent*/, Engine::Action<bool> answer) { answer(false); }
    virtual void sign_out() {}
    virtual GooglePlayGamesProfile local_user() { return {}; }
    virtual std::string display_name() { return {}; }
    /// Answers with success and the friends' profiles.
    virtual void load_friends(Engine::Action<bool, std::vector<GooglePlayGamesProfile>> answer) { answer(false, {}); }
    virtual std::string id_token() { return {}; }
    /// Asks the player again when need be; answers with the code, or empty.
    virtual void request_server_auth_code(Engine::Action<std::string> answer) { answer({}); }
};

/// Answers through `QVGameCenterManager`, on any thread.
class GameCenterPlugin : public PhonePlugin<GameCenterPlugin> {
public:
    /// Answers once with `QVGameCenterManager::on_login_complete`, then, on success, with
    /// `QVGameCenterManager::authentication_info_retrieval_finished`.
    virtual void authenticate_local_user();
};

}  // namespace Ostrik
