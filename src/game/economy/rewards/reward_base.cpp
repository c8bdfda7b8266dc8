/*
 * Runs the claim that the kinds of reward share: the kind's own grant(), then the open
 * sub-rewards, then the claim event. A grant of currency can go through pay(), which refuses an
 * invalid delta.
 */
#include "game/economy/rewards/reward_base.h"

#include "engine/core/numbers.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/currencies/currency_manager.h"

namespace Trel {

using Ostrik::DebugManager;

void RewardBase::claim_reward(std::string_view source, const Engine::Args& args) {
    // A listener of the grant may well try to claim the same reward.
    if (m_is_claimed || m_is_claiming) return report_already_claimed();

    // Keeps the reward alive should a listener drop the last other pointer; throws if no
    // shared_ptr owns the reward.
    const auto self = shared_from_this();
    // Clears the flag on every way out, a failed grant or an exception included, so that the
    // reward can be claimed later.
    struct Claiming {
        bool& flag;
        ~Claiming() { flag = false; }
    } const claiming{m_is_claiming = true};

    if (!grant(source, args)) return;
    for (const auto& reward : SubRewards()) {
        if (reward && !reward->IsClaimed()) reward->claim_reward(source, args);
    }
    // Set before the event, so that a listener which hands the reward on finds it claimed.
    m_is_claimed = true;
    on_reward_claimed_event.raise(self, source, args);
}

void RewardBase::report_already_claimed() const {
    DebugManager::log_error(LOG_SYSTEM, ERROR_ALREADY_CLAIMED);
}

bool RewardBase::pay(const CurrencyDelta& delta) {
    if (!delta.IsValid()) {
        DebugManager::log_error(LOG_SYSTEM, "CurrencyDelta is invalid");
        return false;
    }
    CurrencyManager::add_amount(delta);
    return true;
}

int RewardBase::Repeats() const {
    // 2.7 gives 2, and 0.4 gives 1.
    return std::max(1, Engine::floor_to_int(Amount()));
}

Engine::Task<SpriteInfo> RewardBase::get_reward_sprite_info_async(Engine::CancellationToken /*token*/) const {
    return {};
}

void RewardProgressContainer::report_already_claimed() const {
    DebugManager::log_error(LOG_SYSTEM, "Reward already claimed");
}

void RewardTypeScale::describe(Engine::TypeInfo<RewardTypeScale>& type) {
    type.field("RewardType", &RewardTypeScale::RewardType).field("Scale", &RewardTypeScale::Scale);
}

float RewardTypeScale::find(const std::vector<RewardTypeScale>& scales, Trel::RewardType reward_type) {
    const auto found = std::ranges::find(scales, reward_type, &RewardTypeScale::RewardType);
    return found == scales.end() ? 1 : found->Scale;
}

}  // namespace Trel
