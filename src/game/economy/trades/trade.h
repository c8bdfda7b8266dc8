#pragma once

#include <vector>

#include "engine/core/event.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/trades/trade_speech_type.h"
#include "game/spine/definitions/definition_base.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

class TradeDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<TradeDefinition>& type);

    Trel::LineageType LineageType() const { return m_lineage_type; }
    /// Soft currency a second: at level 0, and for each level.
    double BaseRate() const { return m_base_rate; }
    double IncrementRate() const { return m_increment_rate; }
    /// Of leaving each level, from level 0.
    const std::vector<double>& TradeCosts() const { return m_trade_costs; }
    /// -1 outside the table.
    double get_upgrade_cost(int level) const;

private:
    Trel::LineageType m_lineage_type = Trel::LineageType::Invalid;
    double m_base_rate = 0;
    double m_increment_rate = 0;
    std::vector<double> m_trade_costs;
};

/// A lineage's deal: levels bought with its currency, which pay the world's soft currency every second.
class Trade final : public SaveObjectBase {
public:
    static constexpr std::string_view SAVE_KEY_BASE = "Trade::";
    static constexpr std::string_view SOURCE_TRADE = "Trade";

    /// With the old level and the new.
    static inline Engine::Event<Trade&, int, int> on_trade_level_changed_event;

    Trade(Trel::WorldType world_type, const TradeDefinition* definition);

    Trel::WorldType WorldType() const { return m_world_type; }
    Trel::LineageType LineageType() const { return m_definition->LineageType(); }
    double BaseRate() const { return m_definition->BaseRate(); }
    double IncrementRateBase() const { return m_definition->IncrementRate(); }
    /// These two include the advisors.
    double IncrementRate() const { return IncrementRateBase() * Power(); }
    double CurrencySoftPerSecond() const { return m_currency_soft_per_second; }

    int Level() const;
    void set_level(int level);
    int HighestLevelLifetime() const;
    bool IsMaxed() const;

    CurrencyType CurrencyTypeCost() const { return m_currency_type_cost; }
    /// Invalid when maxed.
    const CurrencyDelta& UpgradeCost() const { return m_upgrade_cost; }
    double get_upgrade_cost(int level) const { return m_definition->get_upgrade_cost(level); }
    bool CanUpgrade() const;
    int AffordableUpgradeCount() const;
    int get_upgradable_count(double currency_lineage_amount) const;

    /// Leaves the manager's rate stale: features call `TradeManager::upgrade`.
    bool upgrade();
    void refresh();
    void reset() { set_level(0); }

    bool is_relevant(TradeSpeechType speech_type) const;

    std::string_view SaveKeyBase() const override { return SAVE_KEY_BASE; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

private:
    void cache_save_keys(std::string_view save_crumb) override;
    double Power() const;

    Trel::WorldType m_world_type;
    /// A blank row when there is none.
    const TradeDefinition* m_definition = nullptr;
    std::string m_save_key_level, m_save_key_highest_level_lifetime;
    double m_currency_soft_per_second = 0;
    CurrencyType m_currency_type_cost;
    CurrencyDelta m_upgrade_cost;
};

}  // namespace Trel
