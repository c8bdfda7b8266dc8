#include "game/spine/main/game_managers.h"

#include "game/spine/time/time_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

void GameManagers::setup() {
    WorldManager::load_manager()->setup();
    // TODO(economy): the managers
}

void GameManagers::update() {
    TimeManager::update();
    // TODO(economy): the managers
}

void GameManagers::setup_world([[maybe_unused]] WorldType world_type) {
    // TODO(economy): the managers
}

void GameManagers::reset_world(WorldType world_type) {
    if (world_type == WorldType::Invalid) return;
    setup_world(world_type);
    // TODO(economy): the managers
    on_reset_views_event.raise(world_type);
}

}  // namespace Trel
