#pragma once

#include <vector>

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/advisors/perk_type.h"
#include "game/economy/businesses/business_enums.h"
#include "game/spine/definitions/definition_base.h"

namespace Trel {

class AdvisorDefinition : public DefinitionBase {
public:
    static void describe(Engine::TypeInfo<AdvisorDefinition>& type);

    AdvisorDefinition() = default;
    /// Stands in for the advisor of a slot that has no business yet.
    explicit AdvisorDefinition(BusinessSlotID slot_id);

    const std::string& AdvisorID() const { return m_advisor_id; }
    bool IsGachaAdvisorRarityOnly() const { return m_is_gacha_advisor_rarity_only; }
    bool IsUnlockedByDefault() const { return m_is_unlocked_by_default; }
    AdvisorRarityType RarityType() const { return m_rarity_type; }
    Trel::PerkType PerkType() const { return m_perk_type; }
    const std::vector<std::string>& PerkTargetTypes() const { return m_perk_target_types; }
    /// The rank that announces the advisor, and the one from which it drops.
    int UnlockRank() const { return m_unlock_rank; }
    int UnlockRankGacha() const { return m_unlock_rank_gacha; }
    /// As the player reads them, from level 1.
    const std::vector<double>& PerkPowerLevels() const { return m_perk_power_levels; }

private:
    std::string m_advisor_id;
    bool m_is_gacha_advisor_rarity_only = false;
    bool m_is_unlocked_by_default = false;
    AdvisorRarityType m_rarity_type = AdvisorRarityType::Invalid;
    Trel::PerkType m_perk_type = Trel::PerkType::Invalid;
    std::vector<std::string> m_perk_target_types;
    int m_unlock_rank = 0;
    int m_unlock_rank_gacha = 0;
    std::vector<double> m_perk_power_levels;
};

/// What it takes to leave each level, from level 1: advisor currency (costs) and cards (thresholds).
class AdvisorGlobalDefinitions {
public:
    static void describe(Engine::TypeInfo<AdvisorGlobalDefinitions>& type);

    /// Null for an invalid rarity.
    const std::vector<int>* get_upgrade_costs(AdvisorRarityType rarity) const;
    const std::vector<int>* get_upgrade_thresholds(AdvisorRarityType rarity) const;

private:
    std::vector<int> m_upgrade_costs_common, m_upgrade_costs_rare, m_upgrade_costs_epic, m_upgrade_costs_legendary,
        m_upgrade_costs_event;
    std::vector<int> m_upgrade_thresholds_common, m_upgrade_thresholds_rare, m_upgrade_thresholds_epic,
        m_upgrade_thresholds_legendary, m_upgrade_thresholds_event;
};

}  // namespace Trel
