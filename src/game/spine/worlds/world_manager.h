#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "game/spine/managers/manager_scriptable.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// Which world is shown and ticked.
class WorldManager : public ManagerScriptable<WorldManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH = "Managers/World/WorldManager";
    static constexpr std::string_view SOURCE_WORLD_RESET = "WorldReset";

    static Engine::Ref<WorldManager> load_manager() { return Data() ? Data() : load_resource(ASSET_FILE_PATH); }

    static WorldType CurrentWorld() { return s_current_world; }
    /// Raises no event.
    static void set_current_world(WorldType world) { s_current_world = world; }
    static bool IsCurrentWorldMain() { return s_current_world == WorldType::Main; }
    static bool IsCurrentWorldFestival() { return !IsCurrentWorldMain(); }

    /// Makes it the current world and sets it up. A festival that is entered for the first time in its run starts
    /// afresh.
    static void set_world(WorldType world);
    static void reset_world(WorldType world);

    /// "F03_Default".
    static std::string create_variant_name(std::string_view variant, WorldType world);

    /// Empty but for a festival.
    static std::string get_display_name(WorldType world);

    /// The world has changed, but its managers are not set up yet.
    static inline Engine::Event<WorldType> on_world_change_start_event;
    static inline Engine::Event<WorldType> on_world_changed_event;
    static inline Engine::Event<WorldType> on_world_reset_event;

private:
    static constexpr std::string_view LOCALIZATION_KEY_DISPLAY_NAME = "DISPLAY_NAME_WORLD_{0}";

    static inline WorldType s_current_world = WorldType::Main;
};

}  // namespace Trel
