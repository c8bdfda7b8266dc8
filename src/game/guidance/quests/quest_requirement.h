#pragma once

#include "engine/core/reflection/field_input.h"
#include "framework/config/ab/ab_variable.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

/// An unlock gate: a rank, and the quests done within that rank. Content writes it as "2,5".
class QuestRequirement {
public:
    constexpr QuestRequirement() = default;
    constexpr QuestRequirement(int rank, int quest) : m_rank(rank), m_quest(quest) {}

    /// A variable that has not two entries is logged and gives the open gate (0, 0).
    explicit QuestRequirement(Ostrik::ABVariableArrayInt& variable);

    int Rank() const { return m_rank; }
    int Quest() const { return m_quest; }
    bool IsValid() const { return m_rank >= 0 && m_quest >= 0; }

    /// Whether the world's player has passed the gate, or not yet. Both are false for a world that is not set up.
    bool is_above(WorldType world) const;
    bool is_below(WorldType world) const;

    void read_field(const Engine::FieldInput& input);

    bool operator==(const QuestRequirement&) const = default;

private:
    int m_rank = 0;
    int m_quest = 0;
};

}  // namespace Trel
