#pragma once

#include <string>

#include "engine/async/routine.h"
#include "engine/core/event.h"
#include "engine/core/lifeline.h"

namespace Ostrik {

/// The player's Game Center sign-in, with a time-out. Acts on iOS only; its state is class-wide.
class QVGameCenterManager {
public:
    static constexpr std::string_view JSON_KEY_PLAYER_ID = "player_id";
    static constexpr std::string_view JSON_KEY_DISPLAY_NAME = "display_name";
    static constexpr double LOGIN_TIMEOUT = 10.0;
    static constexpr std::string_view EMS_IDENTIFIER = "Gctr";

    static inline Engine::Event<> on_initialize_complete_event;
    static inline Engine::Event<> on_login_attempt_event;
    static inline Engine::Event<> on_login_complete_event;
    static inline Engine::Event<> on_login_failed_event;
    static inline Engine::Event<> on_logout_complete_event;
    static inline Engine::Event<> on_login_authentication_complete_event;
    static inline Engine::Event<> on_login_authentication_timeout_event;

    static void initialize(bool automatic_signin);
    static void login();
    static void logout();
    /// The platform's answer to the authentication.
    static void on_login_complete(bool result);
    /// The platform's authentication data: JSON text with at least the player id and display name.
    static void authentication_info_retrieval_finished(const std::string& json_data);

    static bool IsLoggedIn();
    static std::string SessionToken();
    static const std::string& UserID() { return s_user_id; }
    static const std::string& UserName() { return s_user_name; }
    static bool IsInitialized() { return s_is_initialized; }

private:
    static constexpr std::string_view TIMEOUT_ROUTINE_NAME = "QVGameCenterManager.login_timeout";

    static Engine::Routine login_timeout_routine();
    static void stop_timeout();

    static inline bool s_is_authenticated = false;
    static inline std::string s_session_token;
    static inline std::string s_user_id;
    static inline std::string s_user_name;
    static inline bool s_is_initialized = false;
    static inline const char s_routine_owner = 0;
};

}  // namespace Ostrik
