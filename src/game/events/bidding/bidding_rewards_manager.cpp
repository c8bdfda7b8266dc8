/*
 * Runs the prizes around each bidding pitch: it holds the day's set, draws another after local
 * midnight, and keeps one reward pending between the end of a pitch and its claim.
 * unlock_next_reward() fills the pending reward and claim_pitch_reward() pays and clears it. While
 * a reward is pending the current set is not replaced, so a victory is paid from the set that
 * offered it. The id of the set is saved, which lets the constructor pick up the same set again.
 */
#include "game/events/bidding/bidding_rewards_manager.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr double SECONDS_PER_DAY = 86400;

}  // namespace

BiddingRewardsManager::BiddingRewardsManager(int rank, BiddingRewardType pending_reward_type) {
    m_consolation_manager = BiddingConsolationRewardManager::load_manager();
    if (m_consolation_manager) m_consolation_manager->setup();
    m_set_manager = BiddingRewardSetManager::load_manager();
    if (m_set_manager) m_set_manager->setup();

    const std::string saved_id = CurrentRewardSetID();
    if (saved_id.empty()) {
        select_new_reward_set(rank);
    } else if (const auto* definition = m_set_manager ? m_set_manager->get_definition(saved_id) : nullptr) {
        // If the catalogue does not have the saved id, there is no set yet, and
        // get_current_reward_set tries to pick one when it is next called.
        m_current_reward_set = std::make_shared<BiddingRewardSet>(definition);
    }

    m_pending_reward_type = pending_reward_type;
    // This comes after the set is restored, because a victory takes its prize from that set.
    if (pending_reward_type != BiddingRewardType::Invalid) unlock_next_reward(rank, pending_reward_type);
}

std::string BiddingRewardsManager::CurrentRewardSetID() const {
    return SaveSystem::get_string(SAVE_KEY_CURRENT_REWARD_SET_ID);
}

bool BiddingRewardsManager::HasMoreDailyRewards() const {
    if (!m_current_reward_set) return false;
    const int total = TotalRewardCount();
    const int claimed = ClaimedRewardCount();
    if (claimed < total - 1) return true;
    // With 3 prizes, 0 or 1 claimed always leaves more. With 2 claimed the last prize is still
    // open, unless a pending victory is about to take it.
    if (claimed == total - 1) return m_pending_reward_type != BiddingRewardType::Victory;
    return false;
}

void BiddingRewardsManager::update(int rank) {
    if (!m_pending_reward && !m_cooldown_next_set.IsActive()) select_new_reward_set(rank);
}

std::shared_ptr<BiddingRewardSet> BiddingRewardsManager::get_current_reward_set(int rank) {
    if (!m_current_reward_set || !m_cooldown_next_set.IsActive()) select_new_reward_set(rank);
    return m_current_reward_set;
}

void BiddingRewardsManager::select_new_reward_set(int rank) {
    // get_current_reward_set does not look for a pending reward itself and relies on this check to
    // keep the set.
    if (m_current_reward_set && m_pending_reward) return;
    const auto* definition = m_set_manager ? m_set_manager->get_random_definition(rank, CurrentRewardSetID()) : nullptr;
    // Nothing has been changed up to here, so a failed draw leaves the old set, its id and its
    // cooldown as they were.
    if (!definition) return;

    if (m_current_reward_set) m_current_reward_set->destroy();
    SaveSystem::set_string(SAVE_KEY_CURRENT_REWARD_SET_ID, definition->UniqueID());
    double midnight = TimeManager::MidnightLocal();
    // The wait must end in the future. If midnight is 1000 and the time is 5000, the target
    // becomes 87400.
    if (midnight <= TimeManager::CurrentTime()) midnight += SECONDS_PER_DAY;
    m_cooldown_next_set.start_with_time_reset(midnight, true);
    m_current_reward_set = std::make_shared<BiddingRewardSet>(definition);
    on_reward_set_changed_event.raise();
}

RewardPtr BiddingRewardsManager::unlock_next_reward(int rank, BiddingRewardType reward_type) {
    m_pending_reward_type = reward_type;
    if (reward_type == BiddingRewardType::Consolation) {
        m_pending_reward = m_consolation_manager ? m_consolation_manager->get_reward(rank) : nullptr;
    } else if (reward_type == BiddingRewardType::Victory) {
        // This is the set's own reward object and not a copy; the set's claim count stays put
        // until the claim.
        m_pending_reward = get_next_reward();
    }
    return m_pending_reward;
}

RewardPtr BiddingRewardsManager::get_next_reward() const {
    if (!m_current_reward_set) {
        DebugManager::log_error("BiddingRewardsManager", "No reward set active");
        return nullptr;
    }
    return m_current_reward_set->get_next_reward();
}

RewardPtr BiddingRewardsManager::claim_pitch_reward() {
    if (!m_pending_reward) return nullptr;
    if (m_pending_reward_type == BiddingRewardType::Victory) {
        // A prize belongs to the day's set; without one it waits.
        if (!m_current_reward_set) {
            DebugManager::log_error("BiddingRewardsManager", "No reward set active");
            return nullptr;
        }
        // Claiming through the set also raises its saved count, so the next victory gets the
        // following prize.
        m_current_reward_set->claim_next_reward();
    } else if (m_pending_reward_type == BiddingRewardType::Consolation) {
        // A consolation depends only on the rank, so it is paid whether or not a set is active.
        m_pending_reward->claim_reward(BiddingConsolationRewardManager::REWARD_SOURCE);
    }
    auto reward = std::move(m_pending_reward);
    m_pending_reward = nullptr;
    // With the type cleared, HasMoreDailyRewards goes by the claim count alone again.
    m_pending_reward_type = BiddingRewardType::Invalid;
    return reward;
}

}  // namespace Trel
