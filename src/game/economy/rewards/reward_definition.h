#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class RewardBase;

/// A prize as content writes it.
struct RewardDefinition {
    static constexpr std::string_view REWARD_ADVISOR = "Advisor";

    static void describe(Engine::TypeInfo<RewardDefinition>& type);

    bool IsValid() const { return !RewardType.empty() && RewardAmount > 0; }

    /// A new, unclaimed reward, or null. A crate is always one crate, and cards are always of the main world.
    std::shared_ptr<RewardBase> get_reward(WorldType world_type, std::string_view reward_source) const;

    /// A crate's id, "Advisor" and a rarity, or a currency's id.
    std::string RewardType;
    double RewardAmount = 0;
};

}  // namespace Trel
