#pragma once

#include "engine/core/ref.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class BusinessGlobalDefinitions;
class CurrencyManager;
class TrelSettings;

/// Sets up and ticks the managers of the rules, in the order on which they rely. It knows no view, so the whole game
/// can be played through it without one.
class GameManagers {
public:
    /// The assets that the main scene holds.
    struct Assets {
        Engine::Ref<TrelSettings> settings;
        Engine::Ref<CurrencyManager> currency_manager;
        Engine::Ref<BusinessGlobalDefinitions> business_global_definitions;
    };

    /// For the current world and the festivals that are near. The save store and the clock must be set up, and the
    /// managers that are components must exist.
    static void setup(const Assets& assets);
    /// The three steps of `setup`, for a caller that sets other managers up between them: the settings and the
    /// worlds; the rules of the current world; the festival worlds.
    static void setup_settings(const Assets& assets);
    static void setup_rules(const Assets& assets);
    static void setup_festival_worlds();

    /// Advances the clock and, unless it is paused, the current world.
    static void update();

    /// Sets up the managers of one world, once; ignores `Invalid`. `Main::reset_world` resets them.
    static void setup_world(WorldType world_type);
};

}  // namespace Trel
