/*
 * Looks up how much of a currency a lucky event pays at a given rank, with separate amounts for
 * video rewards. setup loads one balance table per world, and get_amount then reads the row for
 * the rank and picks the column by currency kind.
 */
#include "game/events/lucky/lucky_event_reward_manager.h"

#include "engine/core/reflection/type_info.h"
#include "framework/config/ab_variables.h"

namespace Trel {

void LuckyEventRewardDefinition::describe(Engine::TypeInfo<LuckyEventRewardDefinition>& type) {
    type.field("m_player_rank", &LuckyEventRewardDefinition::m_player_rank)
        .field("m_currency_advisor_video", &LuckyEventRewardDefinition::m_currency_advisor_video)
        .field("m_currency_lineage", &LuckyEventRewardDefinition::m_currency_lineage)
        .field("m_currency_lineage_video", &LuckyEventRewardDefinition::m_currency_lineage_video)
        .field("m_currency_soft", &LuckyEventRewardDefinition::m_currency_soft)
        .field("m_currency_soft_video", &LuckyEventRewardDefinition::m_currency_soft_video);
}

void LuckyEventRewardManager::describe(Engine::TypeInfo<LuckyEventRewardManager>& type) {
    type.base<Engine::DataAsset>().field("m_definitions", &LuckyEventRewardManager::m_definitions);
}

void LuckyEventRewardManager::setup(Trel::WorldType world) {
    // A world that already has its table is left alone, so a variant that changes later does not
    // replace it.
    if (world == Trel::WorldType::Invalid || get_world_specific(world)) return;
    // Only the main world has its variant chosen by an A/B variable.
    const auto variant = world == Trel::WorldType::Main
                             ? Ostrik::ABVariables::LUCKY_EVENT_MAIN_REWARD_BALANCE_VARIANT->Value()
                             : std::string("Default");
    ManagerScriptableWorldSpecific::setup(std::string_view(variant), world, RESOURCE_FOLDER);
}

double LuckyEventRewardManager::get_amount(int rank, CurrencyType currency, bool is_video) const {
    if (m_definitions.empty()) return 0;
    // Ranks count from 1 and rows from 0, so rank 3 reads row 2. Any rank outside the table, 0 and
    // below included, gets the last row: with ten rows, rank 12 pays as rank 10.
    const auto& row = rank >= 1 && rank <= std::ssize(m_definitions) ? m_definitions[static_cast<std::size_t>(rank - 1)]
                                                                     : m_definitions.back();
    // Advisor currency has a video amount only; without a video it falls through to the error
    // below and pays 0.
    if (CurrencyType::is_currency_advisor(currency) && is_video) return row.CurrencyAdvisorVideo();
    if (CurrencyType::is_lineage_currency(currency))
        return is_video ? row.CurrencyLineageVideo() : row.CurrencyLineage();
    if (CurrencyType::is_currency_soft(currency)) return is_video ? row.CurrencySoftVideo() : row.CurrencySoft();
    Ostrik::DebugManager::log_error(
        "LuckyEventRewardManager",
        fmt::format("Missing definition for Rank {}, {}, is_video {}", rank, currency, is_video));
    return 0;
}

}  // namespace Trel
