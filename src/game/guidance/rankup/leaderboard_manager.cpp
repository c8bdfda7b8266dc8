/*
 * Serves the board's point tables and character names through static functions. Each table comes
 * from whichever manager load_manager yields and is returned by value, so the caller's copy does
 * not depend on the asset staying loaded.
 */
#include "game/guidance/rankup/leaderboard_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "engine/kit/localization.h"

namespace Trel {

void LeaderboardDefinition::describe(Engine::TypeInfo<LeaderboardDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_player_points_per_rank", &LeaderboardDefinition::m_player_points_per_rank)
        .field("m_leaderboard_point_values", &LeaderboardDefinition::m_leaderboard_point_values);
}

void LeaderboardManager::describe(Engine::TypeInfo<LeaderboardManager>& type) {
    type.base<Engine::DataAsset>().field("m_leaderboard_definition", &LeaderboardManager::m_leaderboard_definition);
}

// Index 7 is padded to 0007, which makes the key DISPLAY_NAME_LEADERBOARD_NPC_0007.
std::string LeaderboardManager::get_npc_display_name(int index) {
    return Engine::Localization::Get(
        Engine::format(LOCALIZATION_FORMAT_DISPLAY_NAME, Engine::format_number(index, "0000")));
}

std::vector<double> LeaderboardManager::get_player_point_totals() {
    // Without a manager the result is empty, so check the size before indexing by rank.
    const auto manager = load_manager();
    return manager ? manager->m_leaderboard_definition.PlayerPointsPerRank() : std::vector<double>{};
}

std::vector<double> LeaderboardManager::get_leaderboard_values() {
    const auto manager = load_manager();
    return manager ? manager->m_leaderboard_definition.LeaderboardPointValues() : std::vector<double>{};
}

}  // namespace Trel
