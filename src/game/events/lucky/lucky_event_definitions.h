#pragma once

#include "game/events/lucky/lucky_event_enums.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// One kind of lucky payout, with its weight among the others of its world.
class LuckyEventDefinitionBase : public DefinitionBase, public IWeightedObject {
public:
    static void describe(Engine::TypeInfo<LuckyEventDefinitionBase>& type);

    LuckyEventRewardType RewardType() const { return m_reward_type; }
    Trel::WorldType WorldType() const { return m_world_type; }
    /// Stamped by the world manager that serves it.
    void set_world_type(Trel::WorldType world) { m_world_type = world; }
    Trel::CurrencyType CurrencyType() const { return LuckyEventEnums::get_currency_type(m_reward_type, m_world_type); }

    /// Of the currency that it pays, in its world; 0 for any other currency.
    double get_income_per_second() const;

    int Weight() const override { return m_cached_weight; }
    /// Its weight while its currency earns something, else 0.
    void cache_weight(std::string_view source) override;

protected:
    int AssetWeight() const { return m_weight; }
    void set_cached_weight(int weight) { m_cached_weight = weight; }

private:
    LuckyEventRewardType m_reward_type = LuckyEventRewardType::Invalid;
    int m_weight = 0;
    int m_cached_weight = 0;
    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
};

class LuckyEventSimpleDefinition : public LuckyEventDefinitionBase {
public:
    static void describe(Engine::TypeInfo<LuckyEventSimpleDefinition>& type);
};

class LuckyEventVideoOfferDefinition : public LuckyEventDefinitionBase {
public:
    static void describe(Engine::TypeInfo<LuckyEventVideoOfferDefinition>& type);

    /// The advisor currency waits for its own unlock.
    void cache_weight(std::string_view source) override;
};

}  // namespace Trel
