#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Trel {

/// What `Main` knows that the rest of the game reads: how far the start has come, and the player's saved settings.
/// It stands apart so that the rules need nothing of the scene.
class MainState {
public:
    static inline Engine::Event<> on_game_playable_event;
    static inline Engine::Event<> on_before_save_event;
    static inline Engine::Event<bool> on_main_notifications_changed_event;
    static inline Engine::Event<bool> on_main_show_profits_changed_event;
    static inline Engine::Event<bool> on_main_vibration_changed_event;

    /// The managers are set up and the clock runs.
    static bool IsGameInitialized() { return s_is_game_initialized; }
    static void set_is_game_initialized(bool is_initialized) { s_is_game_initialized = is_initialized; }

    static bool IsGamePlayable() { return s_is_game_playable; }

    static int Session();
    static void set_session(int session);
    static bool IsFirstSession() { return Session() < 2; }

    static bool NotificationsOn();
    static bool ShowProfitsOn();
    static bool VibrationOn();
    static void set_notifications_on(bool is_on);
    static void set_show_profits_on(bool is_on);
    static void set_vibration_on(bool is_on);

    /// If the player allows it.
    static void vibrate();

    /// The version that the player began with, and the version and release that wrote the save.
    static std::string SaveSystemDataAppFirstRunVersion();
    static float SaveSystemDataAppVersion();
    static int SaveSystemDataAppRevision();
    static void set_save_system_data_app_first_run_version(std::string_view version);
    static void set_save_system_data_app_version(float version);
    static void set_save_system_data_app_revision(int revision);

    /// Whether the player began with the version that simplified the economy, or a later one.
    static bool HasSimpleEconomy();

    /// Gives the show-profits setting its default.
    static void setup_settings();

protected:
    /// Real seconds since the program started.
    static inline double s_time_session_set = 0;
    static inline bool s_is_game_initialized = false;
    static inline bool s_is_game_playable = false;
};

}  // namespace Trel
