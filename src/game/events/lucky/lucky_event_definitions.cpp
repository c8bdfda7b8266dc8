/*
 * Supplies the income that scales a lucky payout and the weight a definition carries among the
 * others. cache_weight() stores the weight that Weight() returns, so it has to run again before a
 * change in income or unlocks shows. The world must be stamped first, because the currency and its
 * income both depend on it.
 */
#include "game/events/lucky/lucky_event_definitions.h"

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/trades/trade_manager.h"
#include "game/events/lucky/lucky_event_manager.h"

namespace Trel {

void LuckyEventDefinitionBase::describe(Engine::TypeInfo<LuckyEventDefinitionBase>& type) {
    type.base<DefinitionBase>()
        .field("m_reward_type", &LuckyEventDefinitionBase::m_reward_type)
        .field("m_weight", &LuckyEventDefinitionBase::m_weight);
}

void LuckyEventSimpleDefinition::describe(Engine::TypeInfo<LuckyEventSimpleDefinition>& type) {
    type.base<LuckyEventDefinitionBase>();
}

void LuckyEventVideoOfferDefinition::describe(Engine::TypeInfo<LuckyEventVideoOfferDefinition>& type) {
    type.base<LuckyEventDefinitionBase>();
}

double LuckyEventDefinitionBase::get_income_per_second() const {
    if (m_world_type == Trel::WorldType::Invalid) {
        Ostrik::DebugManager::log_error(
            "LuckyEventDefinition",
            fmt::format("WorldType not set for for lucky event [{}]", Engine::enum_name(m_reward_type)));
        return 0;
    }
    const Trel::CurrencyType currency = CurrencyType();
    if (currency == CurrencyType::get_currency_soft_type(m_world_type)) {
        const auto& trades = TradeManager::get_world_specific(m_world_type);
        // A world without a trade manager counts as earning nothing.
        return trades ? trades->CurrencySoftRate() : 0;
    }
    if (CurrencyType::is_lineage_currency(currency)) {
        const auto& businesses = BusinessManager::get_world_specific(m_world_type);
        return businesses ? businesses->get_lineage_income_per_second(CurrencyType::get_lineage_type(currency)) : 0;
    }
    // A currency that is neither the world's soft one nor a lineage's has no rate here, so the
    // base cache_weight() gives it a weight of 0.
    return 0;
}

void LuckyEventDefinitionBase::cache_weight(std::string_view) {
    // Income only switches the weight on or off: a weight of 10 stays 10 at any positive income
    // and becomes 0 without one.
    m_cached_weight = get_income_per_second() > 0 ? m_weight : 0;
}

void LuckyEventVideoOfferDefinition::cache_weight(std::string_view source) {
    // The advisor currency is judged by its unlock, since the income test of the base class does
    // not cover it.
    if (RewardType() != LuckyEventRewardType::CurrencyAdvisor) return LuckyEventDefinitionBase::cache_weight(source);
    set_cached_weight(LuckyEventManager::is_video_currency_advisor_unlocked(WorldType()) ? AssetWeight() : 0);
}

}  // namespace Trel
