#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The player's board total at each rank, and the totals of the characters on the board by place.
class LeaderboardDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<LeaderboardDefinition>& type);

    /// Entry r - 1 is the total at rank r.
    const std::vector<double>& PlayerPointsPerRank() const { return m_player_points_per_rank; }
    /// Entry 0 is first place; highest first.
    const std::vector<double>& LeaderboardPointValues() const { return m_leaderboard_point_values; }

private:
    std::vector<double> m_player_points_per_rank;
    std::vector<double> m_leaderboard_point_values;
};

/// The local board that a rank-up climbs. Nothing of it comes from a server.
class LeaderboardManager : public ManagerScriptable<LeaderboardManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH = "Managers/Leaderboard/LeaderboardManager_Main_Default";
    static constexpr std::string_view LOCALIZATION_FORMAT_DISPLAY_NAME = "DISPLAY_NAME_LEADERBOARD_NPC_{0}";

    static void describe(Engine::TypeInfo<LeaderboardManager>& type);
    /// The instance that is set up, else the asset.
    static Engine::Ref<LeaderboardManager> load_manager() { return Data() ? Data() : load_resource(ASSET_FILE_PATH); }

    /// The board character's name; the index is written with four digits.
    static std::string get_npc_display_name(int index);
    static std::vector<double> get_player_point_totals();
    static std::vector<double> get_leaderboard_values();

    const LeaderboardDefinition& Definition() const { return m_leaderboard_definition; }

private:
    LeaderboardDefinition m_leaderboard_definition;
};

}  // namespace Trel
