#pragma once

#include <span>
#include <vector>

#include "game/economy/rewards/reward_definition.h"
#include "game/events/festivals/festival_enums.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// One tier of a reward track.
class FestivalRewardDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<FestivalRewardDefinition>& type);

    int Table() const { return m_table; }
    int Rank() const { return m_rank; }
    const RewardDefinition& FreeReward() const { return m_free_reward; }
    /// For holders of the pass, besides the free one.
    const RewardDefinition& PaidReward() const { return m_paid_reward; }
    bool IsMilestone() const { return m_is_milestone; }

    int SortOrder() const override { return m_rank; }

private:
    FestivalSize m_festival_size = FestivalSize::Invalid;
    int m_table = 0;
    int m_rank = 0;
    RewardDefinition m_free_reward;
    RewardDefinition m_paid_reward;
    bool m_is_milestone = false;
};

/// The tiers of one track, by rank.
class FestivalRewardTable {
public:
    static void describe(Engine::TypeInfo<FestivalRewardTable>& type);

    const std::vector<FestivalRewardDefinition>& Rewards() const { return m_rewards; }

private:
    void set_rewards(std::vector<FestivalRewardDefinition> rewards);

    std::vector<FestivalRewardDefinition> m_rewards;
};

/// The numbered reward tracks for each size of festival.
class FestivalRewardTableManager : public ManagerScriptable<FestivalRewardTableManager> {
public:
    static constexpr std::string_view ASSET_FILE_PATH =
        "Managers/FestivalRewardTable/FestivalRewardTableManager_Default";

    static void describe(Engine::TypeInfo<FestivalRewardTableManager>& type);
    static Engine::Ref<FestivalRewardTableManager> load_manager() {
        return Data() ? Data() : load_resource(ASSET_FILE_PATH);
    }

    /// Both are empty for a size or table that does not exist.
    static std::span<const FestivalRewardTable> get_tables(FestivalSize size);
    static std::span<const FestivalRewardDefinition> get_definitions(FestivalSize size, int table);

private:
    std::vector<FestivalRewardTable> m_reward_tables_large;
    std::vector<FestivalRewardTable> m_reward_tables_medium;
    std::vector<FestivalRewardTable> m_reward_tables_small;
};

}  // namespace Trel
