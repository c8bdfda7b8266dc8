/*
 * Keeps one reward track for each festival world and builds its tiers from the definitions for the
 * world's size and a table number; setup must come first, or the lookups give null.
 */
#include "game/events/festivals/festival_reward_manager.h"

#include <map>

#include "game/economy/rewards/reward_festival.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

// A map's entries never move, so the pointers handed out stay good as worlds are added.
static std::map<WorldType, FestivalRewardManager> s_world_specific;

void FestivalRewardManager::setup(Trel::WorldType world) {
    // A second call leaves the existing manager with its table and tiers.
    if (world != WorldType::Invalid && world != WorldType::Main) s_world_specific.try_emplace(world, world);
}

FestivalRewardManager* FestivalRewardManager::get_world_specific(Trel::WorldType world) {
    const auto found = s_world_specific.find(world);
    return found == s_world_specific.end() ? nullptr : &found->second;
}

FestivalRewardManager* FestivalRewardManager::CurrentWorldSpecific() {
    return get_world_specific(WorldManager::CurrentWorld());
}

void FestivalRewardManager::set_reward_table(int table) {
    m_tiers = get_reward_tiers(table);
    m_table = table;
}

FestivalRewardManager::Tiers FestivalRewardManager::get_reward_tiers(int table) const {
    Tiers tiers;
    for (const auto& definition :
         FestivalRewardTableManager::get_definitions(FestivalEnums::get_festival_size(m_world_type), table)) {
        // The rank is the place in the list: the third definition gets 3, whatever its own Rank()
        // says.
        tiers.push_back(
            std::make_shared<RewardFestivalTier>(m_world_type, static_cast<int>(tiers.size()) + 1, &definition));
    }
    return tiers;
}

}  // namespace Trel
