/*
 * Turns a prize from content into a reward object. The type string is tried first as a crate id of
 * the given world, then as an advisor rarity, and whatever matches neither is taken as a currency
 * id. The order matters: a crate whose id began with "Advisor" would still be found as a crate.
 */
#include "game/economy/rewards/reward_definition.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/format.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/helpers/enum_helper.h"

namespace Trel {

void RewardDefinition::describe(Engine::TypeInfo<RewardDefinition>& type) {
    type.field("RewardType", &RewardDefinition::RewardType).field("RewardAmount", &RewardDefinition::RewardAmount);
}

RewardPtr RewardDefinition::get_reward(WorldType world_type, std::string_view reward_source) const {
    if (!IsValid()) return nullptr;

    // Without a crate manager for the world, the crate step is skipped and the string goes on to
    // the other two.
    const auto& crates = CrateManager::get_world_specific(world_type);
    if (auto* crate = crates ? crates->get_crate(RewardType) : nullptr) return std::make_shared<RewardCrate>(crate);

    if (!RewardType.starts_with(REWARD_ADVISOR)) {
        return std::make_shared<RewardCurrency>(RewardType, RewardAmount, reward_source);
    }
    // Cuts off the prefix, so "AdvisorRare" is parsed as "Rare".
    const auto rarity = EnumHelper::parse_enum<AdvisorRarityType>(RewardType.substr(REWARD_ADVISOR.size()));
    if (rarity == AdvisorRarityType::Invalid) {
        Ostrik::DebugManager::log_error(Engine::format("Could not parse rarity from {0}", RewardType));
        return nullptr;
    }
    return std::make_shared<RewardAdvisorRarity>(WorldType::Main, rarity, RewardAmount);
}

}  // namespace Trel
