/*
 * Brings the festival managers up in a fixed order over the data already in place: the worlds and
 * reward tables first, then the festivals, the main world's quests and last the festival worlds.
 */
#include "support/festivals.h"

#include "engine/scene/scene_object.h"
#include "game/events/festivals/festival_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/guidance/quests/quest_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Testing {

using namespace Trel;

void start_festivals() {
    Engine::SceneObject::create("Festivals")->add_component<FestivalManager>();
    WorldManager::load_manager()->setup();
    FestivalRewardTableManager::load_manager()->setup();
    FestivalManager::setup();
    QuestManager::setup(WorldType::Main);
    FestivalManager::setup_worlds();
}

}  // namespace Testing
