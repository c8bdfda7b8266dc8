#pragma once

#include <memory>
#include <vector>

#include "game/spine/worlds/world_type.h"

namespace Trel {

class RewardFestivalTier;

/// One festival world's reward track.
class FestivalRewardManager {
public:
    using Tiers = std::vector<std::shared_ptr<RewardFestivalTier>>;

    /// Makes a festival world's manager, once.
    static void setup(Trel::WorldType world);

    /// Null for a world that has none. Managers are never freed.
    static FestivalRewardManager* get_world_specific(Trel::WorldType world);
    static FestivalRewardManager* CurrentWorldSpecific();

    explicit FestivalRewardManager(Trel::WorldType world) : m_world_type(world) {}

    Trel::WorldType WorldType() const { return m_world_type; }
    int Table() const { return m_table; }
    const Tiers& FestivalRewardTiers() const { return m_tiers; }
    void set_reward_table(int table);

    /// New tiers each time, ranked from 1; none for a table that does not exist.
    Tiers get_reward_tiers(int table) const;

private:
    Trel::WorldType m_world_type;
    int m_table = -1;
    Tiers m_tiers;
};

}  // namespace Trel
