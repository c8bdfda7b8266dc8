/*
 * Tracks which level milestones a slot has reached and pays their rewards. The saved highest level
 * of the rank gives the index reached, and the saved claimed index tells where the unpaid ones
 * begin. refresh_milestones sums the rewards between the two into a pending amount, which
 * claim_milestone_rewards pays out as it stands, so a refresh has to come before a claim.
 */
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

// Multiplied up one by one: the large ones are not quite the powers of ten.
constinit const std::array<double, BusinessSlot::MILESTONE_COUNT> BusinessSlot::s_milestone_thresholds = [] {
    // Index 0 holds 10 and index 307 about 1e308, close to the largest double; one more entry
    // would overflow.
    std::array<double, MILESTONE_COUNT> thresholds{10};
    for (int index = 1; index < MILESTONE_COUNT; ++index) thresholds[index] = thresholds[index - 1] * 10;
    return thresholds;
}();

int BusinessSlot::MilestoneRewardIndexClaimed() const {
    // -1 means none claimed, so that counting from claimed + 1 starts at index 0.
    return SaveSystem::get_int(m_save_key_milestone_reward_index_claimed, -1);
}

void BusinessSlot::set_milestone_reward_index_claimed(int index) {
    SaveSystem::set_int(m_save_key_milestone_reward_index_claimed, index);
    // The highest index only rises here: setting the claimed one back to -1 leaves it alone.
    if (index > HighestMilestoneRewardIndexClaimed()) set_highest_milestone_reward_index_claimed(index);
}

int BusinessSlot::HighestMilestoneRewardIndexClaimed() const {
    return SaveSystem::get_int(m_save_key_highest_milestone_reward_index_claimed, -1);
}

void BusinessSlot::set_highest_milestone_reward_index_claimed(int index) {
    SaveSystem::set_int(m_save_key_highest_milestone_reward_index_claimed, index);
}

double BusinessSlot::LevelMaxCurrentRank() const {
    return SaveSystem::get_double(m_save_key_level_max_current_rank);
}

void BusinessSlot::set_level_max_current_rank(double level) {
    // Stored as given, even if lower than before; keeping it a maximum is up to the caller.
    SaveSystem::set_double(m_save_key_level_max_current_rank, level);
}

CurrencyDelta BusinessSlot::MilestoneReward() const {
    return {CurrencyType::get_currency_advisor_type(m_world_type), m_milestone_reward_amount,
            SOURCE_BUSINESS_MILESTONE};
}

// At or past the last threshold the index stays the last one, so that its reward can still be claimed.
int BusinessSlot::get_milestone_index() const {
    // Finds the first threshold above the level, so one met exactly counts: 9 gives -1, 10 gives
    // 0, 250 gives 1.
    return std::ranges::upper_bound(s_milestone_thresholds, LevelMaxCurrentRank()) - s_milestone_thresholds.begin() - 1;
}

void BusinessSlot::refresh_milestones() {
    // Below the required rank the main world keeps its target and pending amount as they were;
    // other worlds have no such gate.
    if (m_world_type == WorldType::Main && PlayerRankManager::get_rank(m_world_type) < MILESTONE_RANK_REQUIREMENT)
        return;

    const int reached = get_milestone_index();
    // Set before the return below, so the target is right even when nothing is left to claim.
    m_milestone_target_amount = reached + 1 < MILESTONE_COUNT ? s_milestone_thresholds[reached + 1] : -1;
    const int claimed = MilestoneRewardIndexClaimed();
    if (reached < 0 || reached == claimed) return;

    double amount = 0;
    // With claimed 0 and reached 2 this adds entries 1 and 2.
    for (int index = std::max(claimed + 1, 0); index <= reached; ++index)
        amount += m_definition->get_milestone_reward_amount(index);
    const double old_amount = std::exchange(m_milestone_reward_amount, amount);
    // Listeners get the difference, and a refresh that changes nothing stays silent.
    if (amount != old_amount) raise_milestone_changed(amount - old_amount);
}

void BusinessSlot::claim_milestone_rewards() {
    const int reached = get_milestone_index();
    if (reached < 0 || reached == MilestoneRewardIndexClaimed()) return;

    // Kept in a local, since the field is cleared before the claimed listeners are told the sum.
    const double amount = m_milestone_reward_amount;
    CurrencyManager::add_amount(CurrencyType::get_currency_advisor_type(m_world_type), amount,
                                SOURCE_BUSINESS_MILESTONE);
    m_milestone_reward_amount = 0;
    // Saved before the events below, so a listener that refreshes finds nothing left to count.
    set_milestone_reward_index_claimed(reached);

    raise_milestone_changed(0);
    s_business_milestone_claimed_events.raise(SlotID(), *this, reached, amount);
    on_business_milestone_claimed_event.raise(*this, reached, amount);
}

void BusinessSlot::raise_milestone_changed(double amount) {
    s_business_milestone_changed_events.raise(SlotID(), *this, amount);
    s_lineage_milestones_changed_events.raise(m_lineage_type);
    on_business_milestone_changed_event.raise(*this, amount);
}

}  // namespace Trel
