/*
 * Works out what a trade costs, what it pays and how many levels a balance can buy. The level
 * lives in the save data and is read from there each time, while the next cost and the income per
 * second are cached by `refresh`. An upgrade takes the payment and then goes through `set_level`,
 * which saves, refreshes and raises the event. A change in an advisor's perk needs a call of
 * `refresh` before the cached income is right.
 */
#include "game/economy/trades/trade.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

using Ostrik::ListExtensions;

void TradeDefinition::describe(Engine::TypeInfo<TradeDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_lineage_type", &TradeDefinition::m_lineage_type)
        .field("m_base_rate", &TradeDefinition::m_base_rate)
        .field("m_increment_rate", &TradeDefinition::m_increment_rate)
        .field("m_trade_costs", &TradeDefinition::m_trade_costs);
}

double TradeDefinition::get_upgrade_cost(int level) const {
    return ListExtensions::value_or_default(m_trade_costs, level);
}

Trade::Trade(Trel::WorldType world_type, const TradeDefinition* definition) : m_world_type(world_type) {
    // The definition comes first, since `refresh` reads its rates, costs and currency.
    assign_definition(definition);
    refresh();
}

void Trade::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    static const TradeDefinition s_blank;
    const auto* row = dynamic_cast<const TradeDefinition*>(definition);
    // A null definition or one of another type falls back to the static blank row, so
    // `m_definition` is not null from here on and the accessors need no check. The blank row has
    // no costs, which makes a trade at level 0 maxed at once.
    m_definition = row ? row : &s_blank;
    // Reads the lineage through `m_definition`, so it has to follow the assignment above.
    m_currency_type_cost = CurrencyType::get_currency_type(LineageType());
    SaveObjectBase::assign_definition(definition, save_crumb_override);
}

void Trade::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    // These suffixes are part of the save format: after a change, levels stored under the old key
    // are no longer found.
    m_save_key_level = SaveKeyPrefix() + "Level";
    m_save_key_highest_level_lifetime = SaveKeyPrefix() + "HighestLevelLifetime";
}

int Trade::Level() const {
    return SaveSystem::get_int(m_save_key_level);
}

void Trade::set_level(int level) {
    const int level_old = Level();
    if (level == level_old) return;
    // Saved before `refresh`, which reads the level back from the save. The event comes last, so
    // its listeners see the new cost and rate.
    SaveSystem::set_int(m_save_key_level, level);
    // The lifetime record only rises here, so a reset to level 0 leaves it alone.
    if (level > HighestLevelLifetime()) SaveSystem::set_int(m_save_key_highest_level_lifetime, level);
    refresh();
    on_trade_level_changed_event.raise(*this, level_old, level);
}

int Trade::HighestLevelLifetime() const {
    return SaveSystem::get_int(m_save_key_highest_level_lifetime);
}

bool Trade::IsMaxed() const {
    // Costs are indexed by the level being left: with 5 costs, levels 0 to 4 can be upgraded and
    // level 5 is maxed.
    return !ListExtensions::is_index_valid(m_definition->TradeCosts(), Level());
}

bool Trade::CanUpgrade() const {
    return CurrencyManager::has_amount(m_upgrade_cost);
}

int Trade::AffordableUpgradeCount() const {
    return get_upgradable_count(CurrencyManager::get_amount(m_currency_type_cost));
}

int Trade::get_upgradable_count(double currency_lineage_amount) const {
    const auto& costs = m_definition->TradeCosts();
    int count = 0;
    for (int level = Level(); ListExtensions::is_index_valid(costs, level); ++level, ++count) {
        // With costs 10, 20, 30, 40, 50, level 2 and an amount of 75, paying 30 leaves 45, paying
        // 40 leaves 5, and 50 goes below zero, so the count is 2. Ending on exactly zero still
        // counts.
        currency_lineage_amount -= costs[level];
        if (currency_lineage_amount < 0) break;
    }
    return count;
}

bool Trade::upgrade() {
    // The payment uses the cached cost of the current level, so it has to happen before
    // `set_level` replaces that cost.
    if (!CurrencyManager::remove_amount(m_upgrade_cost)) return false;
    set_level(Level() + 1);
    return true;
}

void Trade::refresh() {
    const int level = Level();
    m_upgrade_cost =
        IsMaxed() ? CurrencyDelta::INVALID : CurrencyDelta(m_currency_type_cost, get_upgrade_cost(level), SOURCE_TRADE);
    // A base of 5, an increment of 2, level 3 and a power of 1.5 give (5 + 2 * 3) * 1.5 = 16.5 a
    // second.
    m_currency_soft_per_second = (BaseRate() + IncrementRateBase() * level) * Power();
}

double Trade::Power() const {
    const auto& advisors = AdvisorManager::get_world_specific(m_world_type);
    // Without advisors for this world the factor is a neutral 1. The perk is looked up by the
    // lineage's enum name, so renaming an enumerator changes what is asked for.
    return advisors ? advisors->get_value(PerkType::TradePower, Engine::enum_name(LineageType())) : 1;
}

bool Trade::is_relevant(TradeSpeechType speech_type) const {
    if (!LineageManager::is_unlocked(m_world_type, LineageType())) return false;
    switch (speech_type) {
        // An affordable trade at level 0 fits this case and the next one too.
        case TradeSpeechType::FirstTradeAvailable: return Level() == 0 && CanUpgrade();
        case TradeSpeechType::TradeAvailable: return CanUpgrade();
        case TradeSpeechType::TradeNotAvailable: return !CanUpgrade();
        default: return false;
    }
}

}  // namespace Trel
