/*
 * Switches and resets worlds; the current world is set before the start event and the setup, so
 * both already find the new one, and the changed event closes the switch.
 */
#include "game/events/festivals/festival_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void WorldManager::set_world(WorldType world) {
    if (world == WorldType::Invalid || world == s_current_world) return;
    // The reset runs before the current world is switched.
    if (FestivalManager::ActiveFestival() == WorldType::Invalid && world == FestivalManager::CurrentFestival())
        reset_world(world);

    s_current_world = world;
    on_world_change_start_event.raise(world);
    Main::setup_world(world);
    on_world_changed_event.raise(world);
}

void WorldManager::reset_world(WorldType world) {
    Main::reset_world(world);
    on_world_reset_event.raise(world);
}

}  // namespace Trel
