#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/economy/advisors/perk_type.h"
#include "game/economy/businesses/business_enums.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

/// One of a loadout's two bonuses. Its value is a plain multiplier, or percent points of crit chance.
class BusinessSlotLoadoutPerk {
public:
    static constexpr int MAX_PERK_VALUE = 25;
    static constexpr int MAX_PERK_VALUE_CRIT_BONUS = 2500;
    static constexpr int PERK_VALUE_CRIT_BONUS_INCREMENT = 100;

    static void describe(Engine::TypeInfo<BusinessSlotLoadoutPerk>& type);

    BusinessSlotLoadoutPerk() = default;
    BusinessSlotLoadoutPerk(Trel::PerkType perk_type, int value) : m_perk_type(perk_type), m_value(value) {}

    Trel::PerkType PerkType() const { return m_perk_type; }
    int Value() const { return m_value; }
    int ValueMax() const;
    float ValuePercent() const { return static_cast<float>(m_value) / ValueMax(); }

    static bool is_valid_perk_type(Trel::PerkType type);
    static bool is_valid_perk_value(Trel::PerkType type, int value);

private:
    Trel::PerkType m_perk_type = Trel::PerkType::Invalid;
    int m_value = 0;
};

/// The two bonuses that a business is bought with.
class BusinessSlotLoadout {
public:
    static void describe(Engine::TypeInfo<BusinessSlotLoadout>& type);

    BusinessSlotLoadout() = default;
    BusinessSlotLoadout(BusinessSlotLoadoutPerk top, BusinessSlotLoadoutPerk bottom) : m_perks{top, bottom} {}

    const BusinessSlotLoadoutPerk& PerkTop() const { return m_perks[0]; }
    const BusinessSlotLoadoutPerk& PerkBottom() const { return m_perks[1]; }
    const std::array<BusinessSlotLoadoutPerk, 2>& Perks() const { return m_perks; }

    /// "BusinessPower|2,BusinessSpeed|3".
    std::string to_string() const;

private:
    std::array<BusinessSlotLoadoutPerk, 2> m_perks;
};

/// The balance row of one slot. Prices are for one level.
class BusinessSlotDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<BusinessSlotDefinition>& type);

    BusinessSlotID SlotID() const { return m_slot_id; }
    Trel::LineageType LineageType() const { return BusinessEnums::get_lineage_type(m_slot_id); }
    Trel::WorldType WorldType() const { return BusinessEnums::get_world_type(m_slot_id); }

    int UnlockRank() const { return m_unlock_rank; }
    bool AutomateByDefault() const { return m_automate_by_default; }
    /// In percent points.
    double CritChance() const { return m_crit_chance; }
    double CritPower() const { return m_crit_power; }
    /// From a cycle's start until it pays.
    double DeliveryTime() const { return m_delivery_time; }
    double ProductionAmount() const { return m_production_amount; }
    double ProductionTimeBase() const { return m_production_time_base; }

    double PurchaseCostCurrencyLineageAmount() const { return m_purchase_cost_currency_lineage_amount; }
    double PurchaseCostCurrencySoftAmount() const { return m_purchase_cost_currency_soft_amount; }
    /// In levels of the slot below.
    double PurchaseCurrencyBusinessAmount() const { return m_purchase_cost_currency_business_amount; }

    /// What must be held to unlock: levels of the slot below, or for a first slot the previous lineage's currency.
    double UnlockCurrencyBusinessAmount() const { return m_unlock_currency_business_amount; }
    /// What a lineage's first slot grants to start with.
    double UnlockCurrencyLineageAmount() const { return m_unlock_currency_lineage_amount; }

    const std::vector<double>& MilestoneRewardAmounts() const { return m_milestone_reward_amounts; }
    /// Past the table's end its last entry; 0 without a table.
    double get_milestone_reward_amount(int index) const;

    int AdvisorUnlockRankGacha() const { return m_advisor_unlock_rank_gacha; }
    const std::vector<double>& SpeedPerkPowerLevels() const { return m_speed_perk_power_levels; }
    const std::vector<BusinessSlotLoadout>& Loadouts() const { return m_loadouts; }

private:
    BusinessSlotID m_slot_id = BusinessSlotID::Invalid;
    int m_unlock_rank = 0;
    bool m_automate_by_default = false;
    double m_crit_chance = 0;
    double m_crit_power = 0;
    double m_delivery_time = 0;
    double m_production_amount = 0;
    double m_production_time_base = 0;
    double m_purchase_cost_currency_lineage_amount = 0;
    double m_purchase_cost_currency_soft_amount = 0;
    double m_purchase_cost_currency_business_amount = 0;
    double m_unlock_currency_business_amount = 0;
    double m_unlock_currency_lineage_amount = 0;
    std::vector<double> m_milestone_reward_amounts;
    int m_advisor_unlock_rank_gacha = 0;
    std::vector<double> m_speed_perk_power_levels;
    std::vector<BusinessSlotLoadoutPerk> m_loadout_perks;
    std::vector<BusinessSlotLoadout> m_loadouts;
};

}  // namespace Trel
