#pragma once

#include <optional>

#include "game/economy/rewards/reward_base.h"
#include "game/spine/worlds/world_type.h"

namespace Trel {

class Advisor;

/// The crates of the ranks that are passed. The rank itself is raised by `PlayerRankManager`, which hears the claim.
class RewardRank : public RewardBase {
public:
    /// `rank_new` stops at the world's last rank.
    RewardRank(Trel::WorldType world_type, int rank_previous, int rank_new);

    Trel::WorldType WorldType() const { return m_world_type; }
    int RankPrevious() const { return m_rank_previous; }
    int RankNew() const { return m_rank_new; }
    const std::vector<Advisor*>& AdvisorsUnlocked() const { return m_advisors_unlocked; }

    std::string DisplayName() const override;
    std::string DisplayNameShort() const override { return std::to_string(m_rank_new); }
    std::string IconUnclaimed() const override { return {}; }
    Trel::RewardType RewardType() const override;
    std::string to_string() const override;

    /// The crates of a claim that started a rank-up, opened once its reset has run.
    void open_pending_crates();

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;

private:
    struct Claim {
        std::string source;
        Engine::Args args;
    };

    void open_crates(std::string_view source, const Engine::Args& args);

    Trel::WorldType m_world_type;
    int m_rank_previous;
    int m_rank_new;
    std::vector<Advisor*> m_advisors_unlocked;
    std::optional<Claim> m_pending_claim;
};

}  // namespace Trel
