/*
 * Opens the crates of the ranks a player passes, at once or after a rank-up. The constructor
 * settles the rank range and the unlocked advisors, whose presence decides the reward type. A
 * claim that raises the rank is stored by `grant` and carried out by `open_pending_crates`; other
 * claims go straight to `open_crates`.
 */
#include "game/economy/rewards/reward_rank.h"

#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/advisors/advisor_sorting.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_crate.h"

namespace Trel {

RewardRank::RewardRank(Trel::WorldType world_type, int rank_previous, int rank_new)
    : m_world_type(world_type),
      m_rank_previous(rank_previous),
      m_rank_new(std::min(rank_new, PlayerRankManager::get_world_specific(world_type)->MaxRank())) {
    // Uses the capped rank: going from 3 to 12 in a world whose last rank is 10 gives an amount of
    // 7.
    set_amount(static_cast<double>(m_rank_new) - m_rank_previous);
    if (const auto& advisors = AdvisorManager::get_world_specific(world_type)) {
        m_advisors_unlocked = advisors->get_advisors_unlocked_at_rank(m_rank_new);
        AdvisorSorting::sort(m_advisors_unlocked, AdvisorSortType::Rarity);
    }
}

std::string RewardRank::DisplayName() const {
    return Engine::Localization::Format("PHRASE_RANK", m_rank_new);
}

RewardType RewardRank::RewardType() const {
    return m_advisors_unlocked.empty() ? Trel::RewardType::Rank : Trel::RewardType::RankWithAdvisors;
}

std::string RewardRank::to_string() const {
    return fmt::format("Type: Rank {}", m_rank_new);
}

bool RewardRank::grant(std::string_view source, const Engine::Args& args) {
    // A claim that raises the rank starts a prestige, whose reset would take back the lineage currency of crates
    // opened before it: they wait for the rank-up.
    const auto& ranks = PlayerRankManager::get_world_specific(m_world_type);
    if (ranks && ranks->is_raised_by(*this)) {
        // The source is copied into a string because the view may no longer be valid when the
        // crates are opened. The claim counts as granted although no crate has been opened yet.
        m_pending_claim = Claim{std::string(source), args};
        return true;
    }
    open_crates(source, args);
    return true;
}

void RewardRank::open_pending_crates() {
    // Does nothing without a stored claim, so calling it after an ordinary claim or a second time
    // is harmless.
    if (!m_pending_claim) return;
    const Claim claim = std::move(*m_pending_claim);
    // Emptied before the crates are opened, so a call that came back here meanwhile would not open
    // them again.
    m_pending_claim.reset();
    open_crates(claim.source, claim.args);
}

void RewardRank::open_crates(std::string_view source, const Engine::Args& args) {
    RewardPtr crate;
    // The previous rank is included and the new one is not: from 3 to 6, the crates of ranks 3, 4
    // and 5 are opened.
    for (int rank = m_rank_previous; rank < m_rank_new; ++rank) {
        crate = PlayerRankManager::get_world_specific(m_world_type)->get_reward_crate(rank);
        if (crate) crate->claim_reward(source, {rank, args});
    }
    // Only the last is shown.
    if (crate) m_sub_rewards = {crate};
}

}  // namespace Trel
