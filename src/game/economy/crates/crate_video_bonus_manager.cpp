/*
 * Answers bonus queries from a table of rows held in a data asset. Both bonus getters go through
 * get_definition, which picks a row by its position, so the rows have to be stored in rank order.
 * An empty table gives a bonus of 0.
 */
#include "game/economy/crates/crate_video_bonus_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"

namespace Trel {

void CrateVideoBonusDefinition::describe(Engine::TypeInfo<CrateVideoBonusDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_rank", &CrateVideoBonusDefinition::m_rank)
        .field("m_bonus_duplicates", &CrateVideoBonusDefinition::m_bonus_duplicates)
        .field("m_bonus_currency_advisor", &CrateVideoBonusDefinition::m_bonus_currency_advisor);
}

void CrateVideoBonusManager::describe(Engine::TypeInfo<CrateVideoBonusManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &CrateVideoBonusManager::m_definitions);
}

void CrateVideoBonusManager::setup(Trel::WorldType world_type) {
    std::optional<std::string_view> variant;
    // Other worlds pass on no variant, and the AB variable is not read for them.
    if (world_type == Trel::WorldType::Main) {
        variant = Ostrik::ABVariables::CRATES_MAIN_CHOOSE_YOUR_BRIEFCASE_BALANCE_VARIANT->Value();
    }
    setup(variant, world_type);
}

const CrateVideoBonusDefinition* CrateVideoBonusManager::get_definition(int rank) const {
    if (m_definitions.empty()) return nullptr;
    // With 5 rows, rank 0 gives index 0, rank 3 gives 2 and rank 9 gives 4. The empty test must
    // stay first, since std::clamp is undefined when its upper bound is below the lower one.
    return &m_definitions[std::clamp(rank, 1, static_cast<int>(m_definitions.size())) - 1];
}

int CrateVideoBonusManager::get_bonus_duplicates(int rank) const {
    const auto* definition = get_definition(rank);
    return definition ? definition->BonusDuplicates() : 0;
}

int CrateVideoBonusManager::get_bonus_currency_advisor(int rank) const {
    const auto* definition = get_definition(rank);
    return definition ? definition->BonusCurrencyAdvisor() : 0;
}

}  // namespace Trel
