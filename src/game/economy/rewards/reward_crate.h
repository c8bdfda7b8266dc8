/*
 * Declares the reward that wraps a crate and remembers the video status of its latest grant.
 */
#pragma once

#include "game/economy/rewards/reward_base.h"

namespace Trel {

class CrateBase;

/// Opens a crate `amount` times, and at least once. Its sub-rewards are what was inside.
class RewardCrate : public RewardBase {
public:
    // A null crate is accepted here and is only turned down when the reward is granted.
    explicit RewardCrate(CrateBase* crate, double amount = 1) : RewardBase(amount), m_crate(crate) {}

    CrateBase* Crate() const { return m_crate; }
    IncentRewardStatus VideoStatus() const { return m_video_status; }
    // False until a grant has stored `Succeeded` or `Consolation`, since the status starts as
    // `Invalid`.
    bool AppliedVideoBonus() const { return is_video_bonus_applied(m_video_status); }

    std::string DisplayName() const override;
    std::string DisplayNameShort() const override;
    std::string IconUnclaimed() const override;
    Trel::RewardType RewardType() const override { return Trel::RewardType::Crate; }
    Engine::Task<SpriteInfo> get_reward_sprite_info_async(Engine::CancellationToken token) const override;
    std::string to_string() const override;

protected:
    bool grant(std::string_view source, const Engine::Args& args) override;

private:
    // Not owned: nothing here deletes it, so the crate has to outlive the reward.
    CrateBase* m_crate;
    IncentRewardStatus m_video_status = IncentRewardStatus::Invalid;
};

}  // namespace Trel
