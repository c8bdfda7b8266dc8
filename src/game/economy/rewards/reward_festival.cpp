/*
 * Makes and claims the prizes of a festival track. A tier builds its free and paid prize in the
 * constructor and claims them in its grant. A festival reward fetches the track during its own
 * grant, claims each tier up to its rank and gathers the claimed prizes as sub-rewards. The pass
 * tier travels from the festival to its tiers inside the claim's arguments.
 */
#include "game/economy/rewards/reward_festival.h"

#include "engine/kit/localization.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/events/festivals/festival_reward_manager.h"
#include "game/events/festivals/festival_reward_table_manager.h"
#include "game/spine/main/game_managers.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view LOG_SYSTEM_TIER = "RewardFestivalTier";
constexpr std::string_view LOG_SYSTEM_FESTIVAL = "RewardFestival";

Engine::Task<SpriteInfo> get_sprite_info_async(const RewardPtr& reward, const Engine::CancellationToken& token) {
    // Hands on the reward's own task; without a reward the task is a default one.
    return reward ? reward->get_reward_sprite_info_async(token) : Engine::Task<SpriteInfo>();
}

}  // namespace

RewardFestivalTier::RewardFestivalTier(Trel::WorldType world_type, int rank, const FestivalRewardDefinition* definition)
    : m_world_type(world_type),
      m_rank(rank),
      m_localization_key_display_name(Engine::format(LOCALIZATION_KEY_DISPLAY_NAME, world_type, rank)) {
    // The object stays usable for display without a definition, but it has no prizes and is no
    // milestone, and its grant fails.
    if (!definition) {
        DebugManager::log_error(LOG_SYSTEM_TIER, "definition is null");
        return;
    }
    m_is_milestone = definition->IsMilestone();
    m_reward_free = get_reward(*definition, FestivalRewardPassTier::Free);
    m_reward_paid = get_reward(*definition, FestivalRewardPassTier::Paid);
}

RewardPtr RewardFestivalTier::get_reward(const FestivalRewardDefinition& definition, FestivalRewardPassTier pass_tier) {
    const bool is_paid = pass_tier == FestivalRewardPassTier::Paid;
    // A pass tier other than `Free` or `Paid` has no prize and gives null.
    if (!is_paid && pass_tier != FestivalRewardPassTier::Free) return nullptr;
    // Prizes are made for the main world, whatever the tier's own world is, so a crate id is
    // looked up among the main world's crates.
    return (is_paid ? definition.PaidReward() : definition.FreeReward())
        .get_reward(Trel::WorldType::Main, REWARD_SOURCE);
}

std::string RewardFestivalTier::DisplayName() const {
    return Engine::Localization::Get(m_localization_key_display_name);
}

std::string RewardFestivalTier::IconUnclaimed() const {
    // The free prize stands for the whole tier, here as in the sprite; the paid one has a sprite
    // method of its own.
    return m_reward_free ? m_reward_free->IconUnclaimed() : "";
}

Engine::Task<SpriteInfo> RewardFestivalTier::get_reward_sprite_info_async(Engine::CancellationToken token) const {
    return get_sprite_info_async(m_reward_free, token);
}

Engine::Task<SpriteInfo> RewardFestivalTier::get_reward_paid_sprite_info_async(Engine::CancellationToken token) const {
    return get_sprite_info_async(m_reward_paid, token);
}

std::string RewardFestivalTier::to_string() const {
    return fmt::format("Type: Tier {}", m_rank);
}

std::string RewardFestivalTier::sort_string(SortType sort_type) const {
    return sort_type == SortType::DisplayName ? DisplayName() : "";
}

bool RewardFestivalTier::grant(std::string_view source, const Engine::Args& args) {
    // The free prize is required. Without it the grant stops here, and a paid prize is not claimed
    // either.
    if (!m_reward_free) {
        DebugManager::log_error(LOG_SYSTEM_TIER, "Reward is invalid!");
        return false;
    }
    // The prizes receive the tier's rank together with the arguments of the claim.
    m_reward_free->claim_reward(source, {m_rank, args});
    // `Free` is the fallback, so a claim that names no pass tier grants the free prize alone.
    if (m_reward_paid && args.get(FestivalRewardPassTier::Free) == FestivalRewardPassTier::Paid) {
        m_reward_paid->claim_reward(source, {m_rank, args});
    }
    return true;
}

void RewardFestivalTier::report_already_claimed() const {
    DebugManager::log_error(LOG_SYSTEM_TIER, ERROR_ALREADY_CLAIMED);
}

std::string RewardFestival::to_string() const {
    return fmt::format("Type: Festival {}", m_world_type);
}

bool RewardFestival::grant(std::string_view source, const Engine::Args& args) {
    // Runs before the track is fetched, because the lookup below is made for this world and may
    // find none.
    GameManagers::setup_world(m_world_type);
    if (const auto* track = FestivalRewardManager::get_world_specific(m_world_type)) {
        m_reward_tiers = track->get_reward_tiers(m_table);
    }
    if (m_reward_tiers.empty()) {
        DebugManager::log_error(LOG_SYSTEM_FESTIVAL, fmt::format("{} has no tiers in table {}", m_world_type, m_table));
    }

    m_sub_rewards.clear();
    for (const auto& tier : m_reward_tiers) {
        // Skips instead of ending the loop, so the result does not depend on the order of the
        // tiers. With rank 5, tier 5 is still claimed and tier 6 is not.
        if (tier->Rank() > m_rank) continue;
        // Adds the pass tier to the arguments, where the tier's grant looks for it.
        tier->claim_reward(source, {m_reward_pass_tier, args});
        for (const auto& prize : {tier->RewardFree(), tier->RewardPaid()}) {
            // Checked after the tier's claim, so a paid prize that the pass does not cover stays
            // out of the list, as does a missing one.
            if (prize && prize->IsClaimed()) m_sub_rewards.push_back(prize);
        }
    }
    return true;
}

void RewardFestival::report_already_claimed() const {
    DebugManager::log_error(LOG_SYSTEM_FESTIVAL, ERROR_ALREADY_CLAIMED);
}

}  // namespace Trel
