/*
 * Switches VIP on through `VIPManager`, which receives neither the product nor the claim's source
 * and arguments from here.
 */
#include "game/economy/rewards/reward_vip.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/boosts/vip_manager.h"

namespace Trel {

bool RewardVIP::grant(std::string_view /*source*/, const Engine::Args& /*args*/) {
    VIPManager::activate_vip();
    return true;
}

void RewardVIP::report_already_claimed() const {
    Ostrik::DebugManager::log_error("RewardVIP", ERROR_ALREADY_CLAIMED);
}

}  // namespace Trel
