#pragma once

#include "engine/core/console.h"
#include "engine/device/preferences.h"

namespace Ostrik {

/// Wipes the preferences, the framework's and the game's alike.
class PlayerPrefHelper {
public:
    static void delete_player_prefs() {
        Engine::Console::log("The player preferences were deleted.");
        Engine::Preferences::delete_all();
    }
};

}  // namespace Ostrik
