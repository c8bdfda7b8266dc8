/*
 * Compares a world's current rank and quest progress with a stored pair, which is filled from a
 * two-entry variable or a reflected field.
 */
#include "game/guidance/quests/quest_requirement.h"

#include "engine/core/reflection/field_reader.h"
#include "game/economy/ranks/player_rank_manager.h"

namespace Trel {

QuestRequirement::QuestRequirement(Ostrik::ABVariableArrayInt& variable) {
    const auto& entries = variable.Value();
    if (entries.size() == 2) {
        *this = {entries[0], entries[1]};
        return;
    }
    Ostrik::DebugManager::log_error("QuestRequirement", fmt::format("{} has wrong number of entries", variable.Name()));
}

bool QuestRequirement::is_above(WorldType world) const {
    const auto& ranks = PlayerRankManager::get_world_specific(world);
    // Pairs compare rank first: gate (2, 5) is passed at rank 2 with progress 5, and also at rank
    // 3 with progress 0.
    return ranks && std::pair(ranks->Rank(), ranks->RankProgress()) >= std::pair(m_rank, m_quest);
}

bool QuestRequirement::is_below(WorldType world) const {
    // Negating is_above alone would report a world without ranks as below.
    return PlayerRankManager::get_world_specific(world) && !is_above(world);
}

void QuestRequirement::read_field(const Engine::FieldInput& input) {
    std::array<int, 2> entries{};
    Engine::read_value(entries, input);
    *this = {entries[0], entries[1]};
}

}  // namespace Trel
