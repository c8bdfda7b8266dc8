#pragma once

#include <memory>
#include <vector>

#include "game/economy/currencies/currency_type.h"
#include "game/guidance/quests/quest_enums.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

class RewardBase;

/// What one quest asks for and what it pays.
class QuestDefinition : public DefinitionBase {
public:
    static constexpr std::string_view REWARD_TYPE_CRATE = "Crate";

    static void describe(Engine::TypeInfo<QuestDefinition>& type);

    int SortOrder() const override { return m_quest_number_overall; }
    int Rank() const { return m_rank; }
    Trel::QuestType QuestType() const { return m_quest_type; }
    double TargetAmount() const { return m_target_amount; }

    /// A currency's id or a lineage's name, by the kind of quest.
    const std::string& TargetType() const { return m_target_type; }
    bool IsTargetRequired() const;

    /// Invalid for the kinds whose target is no currency.
    CurrencyType TargetCurrencyType() const;

    /// The lineage that the quest concerns, if any.
    Trel::LineageType LineageType() const;

    QuestRewardType RewardType() const;
    /// Empty for a currency reward.
    std::string CrateID() const;
    /// Invalid for a crate reward.
    CurrencyType RewardCurrencyType() const;

    /// A new one each time.
    std::shared_ptr<RewardBase> get_reward() const;

private:
    int m_quest_number_overall = -1;
    int m_quest_number_in_rank = -1;
    int m_rank = -1;
    /// "Crate" with the crate's id as the value, or a currency's id with the amount.
    std::string m_reward_type;
    std::string m_reward_value;
    double m_target_amount = 0;
    Trel::QuestType m_quest_type = Trel::QuestType::Invalid;
    std::string m_target_type;
    WorldType m_world_type = WorldType::Invalid;
};

/// The quests of one rank, or all those of a festival, in the order in which they are handed out.
class QuestDefinitionGroup : public ISortable {
public:
    static void describe(Engine::TypeInfo<QuestDefinitionGroup>& type);

    int Rank() const { return m_rank; }
    const std::vector<QuestDefinition>& Definitions() const { return m_definitions; }
    const QuestDefinition* get_definition(std::string_view id) const;

    int SortOrder() const override { return m_rank; }
    int sort_int(SortType sort_type) const override { return sort_type == SortType::SortOrder ? m_rank : 0; }
    std::string sort_string(SortType) const override { return ""; }

private:
    void set_definitions(std::vector<QuestDefinition> definitions);

    int m_rank = 0;
    std::vector<QuestDefinition> m_definitions;
};

}  // namespace Trel
