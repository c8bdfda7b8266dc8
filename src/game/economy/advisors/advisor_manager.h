#pragma once

#include <map>

#include "game/economy/advisors/advisor.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class QuestRequirement;

/// The advisors of one world, their level tables, and the one fold through which their perks reach the economy.
class AdvisorManager : public ManagerScriptableWorldSpecific<AdvisorManager>, public IRewardableProvider {
public:
    using List = std::vector<Advisor*>;

    static constexpr std::string_view REWARDABLE_TYPE_ADVISOR = "Advisor";
    static constexpr std::string_view SAVE_KEY_IS_UNLOCKED = "AdvisorManager::IsUnlocked";

    static inline Engine::Event<> on_advisors_unlocked_event;

    static void describe(Engine::TypeInfo<AdvisorManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;
    void shutdown() override;
    void reset_world();

    /// Goes by the current world, not by the manager's: a festival is always unlocked.
    static bool IsUnlocked();
    static void set_is_unlocked(bool is_unlocked);
    static const QuestRequirement& UnlockRequirement();

    // Levels

    int get_level_max(AdvisorRarityType rarity) const;
    int MaxLevelCommon() const { return get_level_max(AdvisorRarityType::Common); }
    int MaxLevelRare() const { return get_level_max(AdvisorRarityType::Rare); }
    int MaxLevelEpic() const { return get_level_max(AdvisorRarityType::Epic); }
    int MaxLevelLegendary() const { return get_level_max(AdvisorRarityType::Legendary); }
    int MaxLevelEvent() const { return get_level_max(AdvisorRarityType::Event); }

    /// Cards, and advisor currency, to leave a level. A level outside the table reads its last entry.
    int get_upgrade_threshold(AdvisorRarityType rarity, int level) const;
    int get_upgrade_threshold(const Advisor& advisor) const;
    double get_upgrade_cost(AdvisorRarityType rarity, int level) const;
    double get_upgrade_cost(const Advisor& advisor) const;

    // Finding advisors

    const std::vector<AdvisorDefinition>& Definitions() const { return m_advisor_definitions; }
    const List& Advisors() const { return m_advisors; }
    const std::map<PerkType, List>& AdvisorPerkTable() const { return m_advisor_perk_table; }
    const std::map<AdvisorRarityType, List>& AdvisorRarityTable() const { return m_advisor_rarity_table; }
    int NumNewAdvisors() const;
    int NumUpgradeableAdvisors() const;

    Advisor* get_advisor(std::string_view advisor_id) const;
    Advisor* get_advisor(PerkType perk_type, const std::vector<std::string>& target_types) const;
    Advisor* get_advisor(PerkType perk_type, BusinessID business_id) const;
    const List& get_advisors(AdvisorRarityType rarity_type) const;
    /// Appends them, owned or not.
    void get_advisors_for_target(List& advisors, PerkType perk_type, std::string_view target) const;
    List get_advisors_unlocked_at_rank(int rank) const;
    /// Business advisors are not counted.
    int get_num_advisors_unlocked_at_rank(int rank) const;
    Advisor* get_random_advisor(const std::vector<std::string>& exclude_advisor_ids = {}) const;

    /// These two are of the current world.
    static List get_advisors_owned();
    static Advisor* get_advisor_lucky_event_best_value(bool include_common_rarity);

    /// The sum or product of the perks of the owned advisors that apply; the type's neutral value when none does.
    double get_value(PerkType perk_type, std::string_view perk_target, bool display_value = false,
                     BusinessSlotID slot_id = BusinessSlotID::Invalid) const;
    double get_value(PerkType perk_type, BusinessSlotID slot_id, bool display_value = false) const;

    ResourceID get_portrait_resource_id(std::string_view advisor_id) const;
    ResourceID get_portrait_material_business_resource_id(std::string_view advisor_id) const;
    ResourceID get_portrait_material_quest_resource_id(std::string_view advisor_id) const;
    const ResourceID& get_portrait_background_resource_id(AdvisorRarityType rarity_type);

    std::vector<std::string> RewardableTypes() const override { return {std::string(REWARDABLE_TYPE_ADVISOR)}; }
    std::vector<IRewardable*> Rewardables() override { return {m_advisors.begin(), m_advisors.end()}; }

private:
    static void unlock_if_due(Trel::WorldType world_type);
    void on_player_rank_progress_changed_listener(Trel::WorldType world_type, int progress);

    std::vector<AdvisorDefinition> m_advisor_definitions;
    AdvisorGlobalDefinitions m_global_definitions;

    std::vector<std::unique_ptr<Advisor>> m_owned_advisors;
    List m_advisors;
    std::map<PerkType, List> m_advisor_perk_table;
    std::map<AdvisorRarityType, List> m_advisor_rarity_table;
    std::map<AdvisorRarityType, ResourceID> m_portrait_backgrounds;
};

}  // namespace Trel
