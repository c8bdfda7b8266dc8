/*
 * Picks the bidding event's prize sets and consolation payments by rank, and keeps one set's
 * rewards together with a saved claim count. Both managers choose their row through row_for_rank,
 * so they treat ranks outside the table alike. A BiddingRewardSet turns a definition's entries
 * into rewards, and its saved count then serves both as progress and as the index of the next
 * prize. The set manager's setup() has to run before the order of the sets within a group can be
 * relied on.
 */
#include "game/events/bidding/bidding_reward_set.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/currencies/currency_type.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

std::string main_default() {
    return WorldManager::create_variant_name("Default", WorldType::Main);
}

template <class Row>
const Row* row_for_rank(const std::vector<Row>& rows, int rank) {
    if (rows.empty()) return nullptr;
    // Ranks count from 1 and positions from 0: with three rows, rank 2 gives index 1 and rank 7
    // falls back to the last row. Rank 0 and below are held at index 0, which also keeps the
    // unsigned cast from wrapping round to a huge number.
    const auto index = static_cast<std::size_t>(std::max(rank - 1, 0));
    return index < rows.size() ? &rows[index] : &rows.back();
}

}  // namespace

void BiddingRewardSetDefinition::describe(Engine::TypeInfo<BiddingRewardSetDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_reward_id", &BiddingRewardSetDefinition::m_reward_id)
        .field("m_rank", &BiddingRewardSetDefinition::m_rank)
        .field("m_rewards", &BiddingRewardSetDefinition::m_rewards);
}

void BiddingRewardSetDefinitionGroup::describe(Engine::TypeInfo<BiddingRewardSetDefinitionGroup>& type) {
    type.field("m_rank", &BiddingRewardSetDefinitionGroup::m_rank)
        .field("m_definitions", &BiddingRewardSetDefinitionGroup::m_definitions);
}

void BiddingRewardSetDefinitionGroup::sort_definitions() {
    // The sort is stable, so sets with the same sort order keep the order they have in the data.
    std::ranges::stable_sort(m_definitions, {}, &BiddingRewardSetDefinition::SortOrder);
}

const BiddingRewardSetDefinition* BiddingRewardSetDefinitionGroup::get_definition(std::string_view id) const {
    const auto found = std::ranges::find(m_definitions, id, &BiddingRewardSetDefinition::UniqueID);
    return found == m_definitions.end() ? nullptr : &*found;
}

const BiddingRewardSetDefinition* BiddingRewardSetDefinitionGroup::get_random_definition(std::string_view exclude_id) {
    // A lone set is returned even if it is the excluded one, since leaving it out would give
    // nothing to draw.
    if (m_definitions.size() == 1) return &m_definitions.front();
    // The weights are rewritten before each draw, so no earlier exclusion carries over. With three
    // sets and the second excluded they become 1, 0, 1; an id that matches no set leaves them all
    // at 1.
    for (auto& definition : m_definitions) definition.set_weight(definition.UniqueID() == exclude_id ? 0 : 1);
    return WeightedObjectHelper::get_random_object(m_definitions, "BiddingRewardSet");
}

void BiddingRewardSetManager::describe(Engine::TypeInfo<BiddingRewardSetManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &BiddingRewardSetManager::m_definitions);
}

Engine::Ref<BiddingRewardSetManager> BiddingRewardSetManager::load_manager() {
    return Data() ? Data() : load_variant(main_default(), RESOURCE_FOLDER);
}

void BiddingRewardSetManager::setup() {
    ManagerScriptable::setup();
    // This sorts the sets within each group but leaves the groups where they are, because
    // get_definition_group finds a group by its position and not by its m_rank.
    for (auto& group : m_definitions) group.sort_definitions();
}

BiddingRewardSetDefinitionGroup* BiddingRewardSetManager::get_definition_group(int rank) {
    // The cast is valid because this method is not const, so the group may be changed; the caller
    // needs that to set the weights for a draw.
    return const_cast<BiddingRewardSetDefinitionGroup*>(row_for_rank(m_definitions, rank));
}

const BiddingRewardSetDefinition* BiddingRewardSetManager::get_definition(std::string_view reward_set_id) const {
    // Every group is searched whatever the rank, so a set id saved at one rank is still found
    // after the player has reached another. If an id occurs twice, the earlier group wins.
    for (const auto& group : m_definitions) {
        if (const auto* definition = group.get_definition(reward_set_id)) return definition;
    }
    return nullptr;
}

const BiddingRewardSetDefinition* BiddingRewardSetManager::get_random_definition(int rank,
                                                                                 std::string_view exclude_id) {
    auto* group = get_definition_group(rank);
    const auto* definition = group ? group->get_random_definition(exclude_id) : nullptr;
    // An empty catalogue and a draw without a result both end here, and the caller still has to
    // handle the null.
    if (!definition) DebugManager::log_error("BiddingRewardSetManager", fmt::format("No rewards for rank {}", rank));
    return definition;
}

void BiddingConsolationRewardDefinition::describe(Engine::TypeInfo<BiddingConsolationRewardDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_rank", &BiddingConsolationRewardDefinition::m_rank)
        .field("m_currency_advisor_amount", &BiddingConsolationRewardDefinition::m_currency_advisor_amount);
}

void BiddingConsolationRewardManager::describe(Engine::TypeInfo<BiddingConsolationRewardManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &BiddingConsolationRewardManager::m_definitions);
}

Engine::Ref<BiddingConsolationRewardManager> BiddingConsolationRewardManager::load_manager() {
    return Data() ? Data() : load_variant(main_default(), RESOURCE_FOLDER);
}

const BiddingConsolationRewardDefinition* BiddingConsolationRewardManager::get_definition(int rank) const {
    return row_for_rank(m_definitions, rank);
}

RewardPtr BiddingConsolationRewardManager::get_reward(int rank) const {
    const auto* definition = get_definition(rank);
    if (!definition) {
        DebugManager::log_error("BiddingConsolationRewardManager", fmt::format("No reward defined for rank {}!", rank));
        return nullptr;
    }
    return std::make_shared<RewardCurrency>(CurrencyType::get_currency_advisor_type(WorldType::Main),
                                            definition->CurrencyAdvisorAmount(), REWARD_SOURCE);
}

RewardPtr BiddingConsolationRewardManager::claim_reward(int rank) const {
    auto reward = get_reward(rank);
    if (reward) reward->claim_reward(REWARD_SOURCE);
    return reward;
}

BiddingRewardSet::BiddingRewardSet(const BiddingRewardSetDefinition* definition) : m_definition(definition) {
    assign_definition(definition);
    if (!definition) return;
    const int claimed = ClaimedRewardCount();
    for (const auto& entry : definition->Rewards()) {
        auto reward = entry.get_reward(WorldType::Main, REWARD_SOURCE);
        // The list's size is the index of the entry at hand: with 2 claimed out of 3, entries 0
        // and 1 are marked and entry 2 stays open.
        if (reward && static_cast<int>(m_rewards.size()) < claimed) reward->set_claimed(true);
        // A null reward is stored as well, so that positions here keep matching the definition and
        // the saved count.
        m_rewards.push_back(std::move(reward));
    }
}

void BiddingRewardSet::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    m_save_key_claim_count = SaveKeyPrefix() + std::string(SAVE_KEY_CLAIMED_REWARD_COUNT);
}

std::string BiddingRewardSet::RewardID() const {
    return m_definition ? m_definition->RewardID() : std::string();
}

int BiddingRewardSet::ClaimedRewardCount() const {
    return SaveSystem::get_int(m_save_key_claim_count);
}

void BiddingRewardSet::set_claimed_reward_count(int count) {
    SaveSystem::set_int(m_save_key_claim_count, count);
}

RewardPtr BiddingRewardSet::get_next_reward() const {
    // The count is also the index: after 2 claims out of 3 the next prize is at position 2, and
    // after 3 claims there is none.
    const int position = ClaimedRewardCount();
    if (position < 0 || position >= TotalRewardCount()) return nullptr;
    if (!m_rewards[position]) {
        DebugManager::log_error("BiddingRewardSet", fmt::format("Invalid reward [{}] in {}", position, RewardID()));
    }
    return m_rewards[position];
}

RewardPtr BiddingRewardSet::claim_next_reward() {
    auto reward = get_next_reward();
    if (!reward) return nullptr;
    reward->claim_reward(REWARD_SOURCE);
    // The count moves on only after a prize has been granted, since the return above leaves it
    // alone when there is none.
    set_claimed_reward_count(ClaimedRewardCount() + 1);
    return reward;
}

}  // namespace Trel
