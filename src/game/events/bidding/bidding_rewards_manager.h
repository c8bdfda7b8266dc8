#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/events/bidding/bidding_enums.h"
#include "game/events/bidding/bidding_reward_set.h"

namespace Trel {

/// The day's prize set, the wait for the next one, and the one reward between the end of a pitch and its claim.
class BiddingRewardsManager {
public:
    static constexpr std::string_view SAVE_KEY_CURRENT_REWARD_SET_ID = "BiddingRewardsManager::CurrentRewardSetID";
    static constexpr std::string_view SAVE_KEY_COOLDOWN_NEXT_SET = "BiddingRewardsManager::CooldownNextSet";

    /// After a new set is picked.
    static inline Engine::Event<> on_reward_set_changed_event;

    /// A pending type other than Invalid rebuilds the reward of the saved result.
    BiddingRewardsManager(int rank, BiddingRewardType pending_reward_type);

    Cooldown& CooldownNextSet() { return m_cooldown_next_set; }
    const Cooldown& CooldownNextSet() const { return m_cooldown_next_set; }
    const std::shared_ptr<BiddingRewardSet>& CurrentRewardSet() const { return m_current_reward_set; }
    std::string CurrentRewardSetID() const;
    const Engine::Ref<BiddingConsolationRewardManager>& ConsolationManager() const { return m_consolation_manager; }
    const Engine::Ref<BiddingRewardSetManager>& SetManager() const { return m_set_manager; }
    const RewardPtr& PendingReward() const { return m_pending_reward; }
    BiddingRewardType PendingRewardType() const { return m_pending_reward_type; }

    int ClaimedRewardCount() const { return m_current_reward_set ? m_current_reward_set->ClaimedRewardCount() : 0; }
    int TotalRewardCount() const { return m_current_reward_set ? m_current_reward_set->TotalRewardCount() : 0; }
    /// Whether a further win today still pays a prize of the set.
    bool HasMoreDailyRewards() const;

    /// Picks the next set once its time has come and nothing is pending.
    void update(int rank);
    /// The current set, picked first when there is none or its day is over.
    std::shared_ptr<BiddingRewardSet> get_current_reward_set(int rank);
    void select_new_reward_set(int rank);
    RewardPtr unlock_next_reward(int rank, BiddingRewardType reward_type);
    RewardPtr get_next_reward() const;
    /// Pays what is pending. A consolation needs no set; a victory does.
    RewardPtr claim_pitch_reward();

private:
    Cooldown m_cooldown_next_set{SAVE_KEY_COOLDOWN_NEXT_SET};
    std::shared_ptr<BiddingRewardSet> m_current_reward_set;
    Engine::Ref<BiddingConsolationRewardManager> m_consolation_manager;
    Engine::Ref<BiddingRewardSetManager> m_set_manager;
    RewardPtr m_pending_reward;
    BiddingRewardType m_pending_reward_type = BiddingRewardType::Invalid;
};

}  // namespace Trel
