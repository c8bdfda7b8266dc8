/*
 * Describes the reward tracks for three sizes of festival and looks them up by size and table
 * number. Each table sorts its tiers by rank as it is filled. Lookups can therefore hand out views
 * of the stored data without copying or sorting.
 */
#include "game/events/festivals/festival_reward_table_manager.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void FestivalRewardDefinition::describe(Engine::TypeInfo<FestivalRewardDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_festival_size", &FestivalRewardDefinition::m_festival_size)
        .field("m_table", &FestivalRewardDefinition::m_table)
        .field("m_rank", &FestivalRewardDefinition::m_rank)
        .field("m_free_reward", &FestivalRewardDefinition::m_free_reward)
        .field("m_paid_reward", &FestivalRewardDefinition::m_paid_reward)
        .field("m_is_milestone", &FestivalRewardDefinition::m_is_milestone);
}

void FestivalRewardTable::describe(Engine::TypeInfo<FestivalRewardTable>& type) {
    // A property rather than a field, so that the loaded list passes through set_rewards and gets
    // sorted.
    type.property("m_rewards", &FestivalRewardTable::Rewards, &FestivalRewardTable::set_rewards);
}

void FestivalRewardTable::set_rewards(std::vector<FestivalRewardDefinition> rewards) {
    m_rewards = std::move(rewards);
    // Stable, so tiers of equal rank keep the order of the data.
    std::ranges::stable_sort(m_rewards, {}, &FestivalRewardDefinition::Rank);
}

void FestivalRewardTableManager::describe(Engine::TypeInfo<FestivalRewardTableManager>& type) {
    type.base<Engine::DataAsset>()
        .field("m_reward_tables_large", &FestivalRewardTableManager::m_reward_tables_large)
        .field("m_reward_tables_medium", &FestivalRewardTableManager::m_reward_tables_medium)
        .field("m_reward_tables_small", &FestivalRewardTableManager::m_reward_tables_small);
}

std::span<const FestivalRewardTable> FestivalRewardTableManager::get_tables(FestivalSize size) {
    if (!Data()) return {};
    switch (size) {
        case FestivalSize::Small: return Data()->m_reward_tables_small;
        case FestivalSize::Medium: return Data()->m_reward_tables_medium;
        case FestivalSize::Large: return Data()->m_reward_tables_large;
        default: return {};
    }
}

std::span<const FestivalRewardDefinition> FestivalRewardTableManager::get_definitions(FestivalSize size, int table) {
    const auto tables = get_tables(size);
    // Tables count from 0: with three of them, 2 is the last, and 3 or the -1 of a run without a
    // definition gives an empty span.
    if (table < 0 || table >= std::ssize(tables)) return {};
    return tables[table].Rewards();
}

}  // namespace Trel
