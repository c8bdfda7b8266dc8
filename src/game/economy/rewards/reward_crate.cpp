/*
 * Shows a crate as a reward and opens it on a claim. The display methods forward to the crate and
 * fall back to empty text or an empty sprite when the pointer is null; `grant` alone treats a null
 * crate as an error. A grant also stores the video status, which later picks between the two
 * closed sprites.
 */
#include "game/economy/rewards/reward_crate.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/crates/crate_base.h"

namespace Trel {

std::string RewardCrate::DisplayName() const {
    return m_crate ? m_crate->DisplayName() : "";
}

std::string RewardCrate::DisplayNameShort() const {
    return m_crate ? m_crate->DisplayNameShort() : "";
}

std::string RewardCrate::IconUnclaimed() const {
    return m_crate ? m_crate->Icon() : "";
}

Engine::Task<SpriteInfo> RewardCrate::get_reward_sprite_info_async(Engine::CancellationToken token) const {
    if (!m_crate) co_return SpriteInfo();
    co_return co_await ThemeManagerTrel::get_sprite_info_common_async(
        m_crate->WorldType(), AppliedVideoBonus() ? m_crate->SpriteClosedVideoBonus() : m_crate->SpriteClosed(), token);
}

std::string RewardCrate::to_string() const {
    return "Type: " + (m_crate ? m_crate->CrateID() : "");
}

bool RewardCrate::grant(std::string_view source, const Engine::Args& args) {
    if (!m_crate) {
        Ostrik::DebugManager::log_error(LOG_SYSTEM, "Crate is null");
        return false;
    }
    // Falls back to `Invalid` when the claim carries no status, which counts as no video bonus.
    m_video_status = args.get(IncentRewardStatus::Invalid);
    m_sub_rewards.clear();
    // Every opening appends to the same list, so three repeats leave the contents of all three in
    // the sub-rewards.
    for (int opening = 0; opening < Repeats(); ++opening) {
        std::ranges::move(m_crate->claim_reward(source, args), std::back_inserter(m_sub_rewards));
    }
    return true;
}

}  // namespace Trel
