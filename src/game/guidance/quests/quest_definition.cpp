/*
 * Gives meaning to the plain fields of a quest's data, which depend on each other. The kind of
 * quest decides whether the target text is read as a currency, a lineage or not at all, and the
 * reward type decides whether the value is a crate's id or an amount. A group takes its quests
 * through a setter that sorts them, so that a position in its list is also a place in the order of
 * play.
 */
#include "game/guidance/quests/quest_definition.h"

#include "engine/core/reflection/type_info.h"
#include "engine/core/text/number_text.h"
#include "game/economy/crates/crate_manager.h"
#include "game/economy/rewards/reward_crate.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/guidance/quests/quest.h"
#include "game/spine/helpers/enum_helper.h"

namespace Trel {

void QuestDefinition::describe(Engine::TypeInfo<QuestDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_quest_number_overall", &QuestDefinition::m_quest_number_overall)
        .field("m_quest_number_in_rank", &QuestDefinition::m_quest_number_in_rank)
        .field("m_rank", &QuestDefinition::m_rank)
        .field("m_reward_type", &QuestDefinition::m_reward_type)
        .field("m_reward_value", &QuestDefinition::m_reward_value)
        .field("m_target_amount", &QuestDefinition::m_target_amount)
        .field("m_quest_type", &QuestDefinition::m_quest_type)
        .field("m_target_type", &QuestDefinition::m_target_type)
        .field("m_world_type", &QuestDefinition::m_world_type);
}

// Advisor quests count any advisor, and their events name no currency.
bool QuestDefinition::IsTargetRequired() const {
    return m_quest_type != QuestType::CollectAdvisors && m_quest_type != QuestType::UpgradeAdvisors;
}

CurrencyType QuestDefinition::TargetCurrencyType() const {
    // Invalid has to be ruled out by name, since `IsTargetRequired` is true for it.
    const bool is_currency =
        IsTargetRequired() && m_quest_type != QuestType::UnlockLineage && m_quest_type != QuestType::Invalid;
    return is_currency ? CurrencyType(m_target_type) : CurrencyType::INVALID;
}

LineageType QuestDefinition::LineageType() const {
    switch (m_quest_type) {
        case QuestType::UnlockLineage: return EnumHelper::parse_enum<Trel::LineageType>(m_target_type);
        // A business currency leads to its lineage by way of its business slot, not directly.
        case QuestType::SaveBusiness:
            return BusinessEnums::get_lineage_type(CurrencyType::get_business_slot_id(TargetCurrencyType()));
        default: return CurrencyType::get_lineage_type(TargetCurrencyType());
    }
}

QuestRewardType QuestDefinition::RewardType() const {
    // Whatever is not exactly "Crate" is taken as a currency's id, so Invalid is never returned.
    return m_reward_type == REWARD_TYPE_CRATE ? QuestRewardType::Crate : QuestRewardType::Currency;
}

std::string QuestDefinition::CrateID() const {
    return RewardType() == QuestRewardType::Crate ? m_reward_value : "";
}

CurrencyType QuestDefinition::RewardCurrencyType() const {
    return RewardType() == QuestRewardType::Currency ? CurrencyType(m_reward_type) : CurrencyType::INVALID;
}

std::shared_ptr<RewardBase> QuestDefinition::get_reward() const {
    if (RewardType() == QuestRewardType::Currency) {
        // An amount that does not parse pays 0 and raises no error.
        const double amount = Engine::parse_double(m_reward_value).value_or(0);
        return std::make_shared<RewardCurrency>(RewardCurrencyType(), amount, Quest::CURRENCY_SOURCE);
    }
    const auto crates = CrateManager::get_world_specific(m_world_type);
    // Without a crate manager for the world the reward is built around a null crate, so the
    // returned pointer itself is not null.
    return std::make_shared<RewardCrate>(crates ? crates->get_crate(m_reward_value) : nullptr);
}

void QuestDefinitionGroup::describe(Engine::TypeInfo<QuestDefinitionGroup>& type) {
    type.field("m_rank", &QuestDefinitionGroup::m_rank)
        .property("m_definitions", &QuestDefinitionGroup::Definitions, &QuestDefinitionGroup::set_definitions);
}

// The pointer leads into the group's own vector and dangles once `set_definitions` replaces it.
const QuestDefinition* QuestDefinitionGroup::get_definition(std::string_view id) const {
    const auto found = std::ranges::find(m_definitions, id, &QuestDefinition::UniqueID);
    return found == m_definitions.end() ? nullptr : &*found;
}

void QuestDefinitionGroup::set_definitions(std::vector<QuestDefinition> definitions) {
    m_definitions = std::move(definitions);
    // Quest numbers 3, 1, 2 end up as 1, 2, 3; equal numbers keep the order in which they came.
    std::ranges::stable_sort(m_definitions, {}, &QuestDefinition::SortOrder);
}

}  // namespace Trel
