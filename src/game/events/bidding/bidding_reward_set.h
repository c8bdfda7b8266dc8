#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/economy/rewards/reward_base.h"
#include "game/economy/rewards/reward_definition.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/managers/manager_scriptable.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

/// A day's prizes for a rank, won one after the other.
class BiddingRewardSetDefinition : public DefinitionBase, public WeightedObject {
public:
    static void describe(Engine::TypeInfo<BiddingRewardSetDefinition>& type);

    const std::string& RewardID() const { return m_reward_id; }
    int Rank() const { return m_rank; }
    int SortOrder() const override { return m_rank; }
    const std::vector<RewardDefinition>& Rewards() const { return m_rewards; }

private:
    std::string m_reward_id;
    int m_rank = 0;
    std::vector<RewardDefinition> m_rewards;
};

/// The sets written for one rank.
class BiddingRewardSetDefinitionGroup : public ISortable {
public:
    static void describe(Engine::TypeInfo<BiddingRewardSetDefinitionGroup>& type);

    int Rank() const { return m_rank; }
    int SortOrder() const override { return m_rank; }
    int sort_int(SortType sort_type) const override { return sort_type == SortType::SortOrder ? m_rank : 0; }
    std::string sort_string(SortType /*sort_type*/) const override { return {}; }
    const std::vector<BiddingRewardSetDefinition>& Definitions() const { return m_definitions; }

    /// Sorts the sets by their sort order.
    void sort_definitions();
    const BiddingRewardSetDefinition* get_definition(std::string_view id) const;
    /// Any set but the excluded one, each as likely; the only set when there is one.
    const BiddingRewardSetDefinition* get_random_definition(std::string_view exclude_id);

private:
    int m_rank = 0;
    std::vector<BiddingRewardSetDefinition> m_definitions;
};

/// The catalogue of prize sets; position i holds those of rank i + 1.
class BiddingRewardSetManager : public ManagerScriptable<BiddingRewardSetManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "BiddingMinigame/Rewards/";

    static void describe(Engine::TypeInfo<BiddingRewardSetManager>& type);
    static Engine::Ref<BiddingRewardSetManager> load_manager();

    void setup() override;

    const std::vector<BiddingRewardSetDefinitionGroup>& Definitions() const { return m_definitions; }
    /// Ranks past the catalogue take its last group.
    BiddingRewardSetDefinitionGroup* get_definition_group(int rank);
    const BiddingRewardSetDefinition* get_definition(std::string_view reward_set_id) const;
    const BiddingRewardSetDefinition* get_random_definition(int rank, std::string_view exclude_id);

private:
    std::vector<BiddingRewardSetDefinitionGroup> m_definitions;
};

/// The advisor currency paid for a loss at one rank.
class BiddingConsolationRewardDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<BiddingConsolationRewardDefinition>& type);

    int Rank() const { return m_rank; }
    int SortOrder() const override { return m_rank; }
    double CurrencyAdvisorAmount() const { return m_currency_advisor_amount; }

private:
    int m_rank = 0;
    int m_currency_advisor_amount = 0;
};

/// The consolation of each rank; position i holds that of rank i + 1.
class BiddingConsolationRewardManager : public ManagerScriptable<BiddingConsolationRewardManager> {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "BiddingMinigame/ConsolationRewards/";
    static constexpr std::string_view REWARD_SOURCE = "BiddingMinigameConsolation";

    static void describe(Engine::TypeInfo<BiddingConsolationRewardManager>& type);
    static Engine::Ref<BiddingConsolationRewardManager> load_manager();

    const std::vector<BiddingConsolationRewardDefinition>& Definitions() const { return m_definitions; }
    /// Ranks past the table take its last entry.
    const BiddingConsolationRewardDefinition* get_definition(int rank) const;
    /// A new, unclaimed reward; null (logged) without an entry.
    RewardPtr get_reward(int rank) const;
    RewardPtr claim_reward(int rank) const;

private:
    std::vector<BiddingConsolationRewardDefinition> m_definitions;
};

/// The day's prizes as rewards, and how many of them are claimed.
class BiddingRewardSet : public SaveObjectBase {
public:
    static constexpr std::string_view REWARD_SOURCE = "BiddingMinigame";
    static constexpr std::string_view SAVE_KEY_BASE = "BiddingRewardSet::";
    static constexpr std::string_view SAVE_KEY_CLAIMED_REWARD_COUNT = "ClaimedRewardCount";

    explicit BiddingRewardSet(const BiddingRewardSetDefinition* definition);

    std::string_view SaveKeyBase() const override { return SAVE_KEY_BASE; }

    const BiddingRewardSetDefinition* Definition() const { return m_definition; }
    /// Null where the definition's entry gives no reward.
    const RewardList& Rewards() const { return m_rewards; }
    std::string RewardID() const;
    int TotalRewardCount() const { return static_cast<int>(m_rewards.size()); }
    int ClaimedRewardCount() const;
    void set_claimed_reward_count(int count);

    /// The first unclaimed prize; null after the last.
    RewardPtr get_next_reward() const;
    /// Grants the next prize and counts it.
    RewardPtr claim_next_reward();

protected:
    void cache_save_keys(std::string_view save_crumb) override;

private:
    const BiddingRewardSetDefinition* m_definition;
    RewardList m_rewards;
    std::string m_save_key_claim_count;
};

}  // namespace Trel
