/*
 * Unpacks a shop pack into separate sub-rewards for its advisors, currencies and crates. The grant
 * only builds the list and claims none of the entries itself.
 */
#include "game/economy/rewards/reward_pack.h"

#include "engine/core/numbers.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/shop/packs/product_pack.h"

namespace Trel {

std::string RewardPack::DisplayName() const {
    return Engine::deref(m_product_pack).OfferDisplayName();
}

std::string RewardPack::to_string() const {
    return "Type: " + Engine::deref(m_product_pack).InstanceID();
}

bool RewardPack::grant(std::string_view /*source*/, const Engine::Args& /*args*/) {
    const auto& pack = Engine::deref(m_product_pack);
    // Cleared first, so that a repeated grant does not add to an earlier list.
    m_sub_rewards.clear();
    for (int copy = 0; copy < Repeats(); ++copy) {
        // A new object is made for every copy, which gives each its own claimed state.
        for (const auto& cards : pack.OfferAdvisors()) m_sub_rewards.push_back(std::make_shared<RewardAdvisor>(*cards));
        for (const auto& delta : pack.OfferCurrencies())
            m_sub_rewards.push_back(std::make_shared<RewardCurrency>(delta));
        for (const auto& crates : pack.OfferCrates()) {
            // A fractional amount is rounded up: 2.5 gives three single crates, and with two
            // copies of the pack, six.
            for (int crate = 0; crate < Engine::ceil_to_int(crates.Amount); ++crate) {
                m_sub_rewards.push_back(std::make_shared<RewardCrate>(crates.Crate));
            }
        }
    }
    return true;
}

void RewardPack::report_already_claimed() const {
    Ostrik::DebugManager::log_error("RewardPack", ERROR_ALREADY_CLAIMED);
}

}  // namespace Trel
