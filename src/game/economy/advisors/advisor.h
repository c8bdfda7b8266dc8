/*
 * Joins fixed data, saved progress and cached results in one object that serves as a card, as a
 * source of rewards and as an entry in weighted draws. The definition supplies the fixed traits,
 * the save system holds the level and the new mark, and cached members hold what was worked out
 * from them. Those caches are only as fresh as the last refresh, whereas Level() and IsNew() ask
 * the save system on each call. Other code can follow two static events shared by all advisors,
 * one for level changes and one for upgrades.
 */
#pragma once

#include "engine/core/event.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/advisors/advisor_definition.h"
#include "game/economy/advisors/perk.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/rewards/rewardable.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/saving/save_object_base.h"

namespace Trel {

class Currency;

/// A collectible card with one perk. Its cards are units of a currency of its own, whose first change unlocks it.
/// Advisors live as long as the game, so a plain pointer to one is safe.
class Advisor final : public SaveObjectBase, public IRewardable, public IWeightedObject {
public:
    /// The costs are those of the level that was left.
    struct UpgradeInfo {
        // Already at the new level when the upgrade event is raised, so its current costs differ
        // from the two stored here.
        Trel::Advisor* Advisor = nullptr;
        CurrencyDelta CostCurrencyAdvisor;
        CurrencyDelta CostDuplicates;
        std::string Source;
    };

    // The level that an automatic upgrade leaves, not the one it reaches: 1 becomes 2, which is
    // also the level at which a business counts as automated.
    static constexpr int AUTO_UPGRADE_LEVEL = 1;
    static constexpr int ADVISOR_BUSINESS_AUTOMATED_LEVEL = 2;
    // The whole weight of a drawable advisor with no levels missing. The coefficient below
    // multiplies the number of missing levels.
    static constexpr int ADVISORS_MAIN_GACHA_BASE_VALUE = 1000;
    static constexpr float ADVISORS_MAIN_GACHA_DUPLICATE_COEFFICIENT = 10000;
    static constexpr std::string_view SOURCE_ADVISOR_UPGRADE = "AdvisorUpgrade";
    // upgrade() compares its source with this text and leaves the new mark in place on a match.
    static constexpr std::string_view SOURCE_AUTO_UPGRADE = "AutoUpgrade";
    static constexpr std::string_view SPRITE_NAME_RARITY_FRAME_MYSTERY = "SpriteAdvisorRarityFrame00";
    static constexpr std::string_view RESOURCE_PATH_FORMAT_UPGRADE_FX =
        "Assets/Prefabs/VisualEffects/FX_AdvisorUpgradeEffects_{0}";

    // During an upgrade this comes before the costs are removed, so a handler still sees the old
    // amounts; on_advisor_upgrade_event follows after the removal.
    static inline Engine::Event<Advisor&> on_advisor_level_changed_event;
    static inline Engine::Event<UpgradeInfo> on_advisor_upgrade_event;

    Advisor(Trel::WorldType world_type, const AdvisorDefinition& definition);
    /// A blank card for a slot that has no business yet. It belongs to the view that made it.
    explicit Advisor(Trel::BusinessSlotID slot_id);

    const std::string& AdvisorID() const { return m_definition->AdvisorID(); }
    Trel::WorldType WorldType() const { return m_world_type; }
    Trel::PerkType PerkType() const { return m_definition->PerkType(); }
    AdvisorRarityType RarityType() const { return m_definition->RarityType(); }
    const std::vector<std::string>& PerkTargetTypes() const { return m_definition->PerkTargetTypes(); }
    int UnlockRank() const { return m_definition->UnlockRank(); }
    // Starts from the definition but can be replaced by override_stats(), unlike UnlockRank().
    int UnlockRankGacha() const { return m_unlock_rank_gacha; }
    bool IsGachaAdvisorRarityOnly() const { return m_definition->IsGachaAdvisorRarityOnly(); }
    CurrencyType AdvisorDuplicatesCurrencyType() const { return m_duplicates_currency_type; }

    // Levels

    /// 0 is not owned.
    int Level() const;
    // Checks no range and takes no cost. Setting the present level again saves nothing and raises
    // no event.
    void set_level(int level);
    bool IsUnlocked() const { return Level() > 0; }
    bool IsMaxed() const { return m_is_maxed; }
    bool IsInProgress() const { return !m_is_maxed && IsUnlocked() && !m_is_gacha_blocked_by_rank; }
    AdvisorProgressState get_advisor_progress_state() const;

    bool IsNew() const;
    void set_is_new(bool is_new);
    /// Not saved; the reveal clears it.
    bool IsNewAutoUpgraded() const { return m_is_new_auto_upgraded; }
    void set_is_new_auto_upgraded(bool is_new) { m_is_new_auto_upgraded = is_new; }
    /// The cards held as the last automatic upgrade left its level, before its cost was taken; not saved.
    double DuplicatesBeforeAutoUpgrade() const { return m_duplicates_before_auto_upgrade; }

    const CurrencyDelta& UpgradeCostAdvisorDuplicates() const { return m_upgrade_cost_advisor_duplicates; }
    const CurrencyDelta& UpgradeCostCurrencyAdvisor() const { return m_upgrade_cost_currency_advisor; }
    bool IsUpgradeBlockedByAdvisorDuplicates() const { return m_is_upgrade_blocked_by_advisor_duplicates; }
    bool IsUpgradeBlockedByCurrencyAdvisor() const;
    bool CanAutoUpgrade() const;
    bool CanUpgrade() const;
    // Returns false and changes nothing if the advisor cannot upgrade; on success it rises by one
    // level.
    bool upgrade(std::string_view source);

    void reset_world();

    // The perk

    const Trel::Perk& Perk() const { return m_perk; }
    // At level 0 this holds the value that unlocking would give, while Perk() holds 0.
    const Trel::Perk& PerkNextLevel() const { return m_perk_next_level; }
    const Trel::Perk& PerkPreviousLevel() const { return m_perk_previous_level; }
    bool is_relevant(Trel::PerkType perk_type, std::string_view perk_target, Trel::BusinessSlotID slot_id) const;
    // Compares the whole target list, order included.
    bool is_perk(Trel::PerkType perk_type, const std::vector<std::string>& perk_targets) const;

    /// These two come from the first target.
    Trel::BusinessID BusinessID() const { return m_business_id; }
    Trel::LineageType LineageType() const;

    bool IsBusinessAdvisor() const;
    bool IsBusinessAutomated() const { return IsBusinessAdvisor() && Level() >= ADVISOR_BUSINESS_AUTOMATED_LEVEL; }
    /// The slot that holds its business.
    Trel::BusinessSlotID BusinessSlotID() const { return m_business_slot_id; }
    /// The slot that takes its business also sets its strength and the rank from which it drops.
    void override_stats(int unlock_rank_gacha, const std::vector<double>& perk_power_levels,
                        Trel::BusinessSlotID business_slot_id);

    // Draws

    bool IsGachaBlockedByRank() const { return m_is_gacha_blocked_by_rank; }
    bool IsAvailableForGacha() const;
    // Holds the result of the last cache_weight(), which therefore has to run with the source of
    // the draw before the weight is used.
    int Weight() const override { return m_weight; }
    void cache_weight(std::string_view source) override;

    // Looks

    std::string DisplayName() const;
    std::string FlavorText() const;
    std::string SpriteNameRarityFrame() const;
    const ResourceID& ResourceIDPortrait() const { return m_resource_id_portrait; }
    const ResourceID& ResourceIDPortraitMaterialBusiness() const { return m_resource_id_portrait_material_business; }
    const ResourceID& ResourceIDPortraitMaterialQuest() const { return m_resource_id_portrait_material_quest; }
    ResourceID ResourceIDBackground() const;
    // Refers to an entry in a cache that advisors of the same rarity share.
    const ResourceID& ResourceIDUpgradeFX() const;
    /// The effect that an upgrade of an advisor of `rarity` plays.
    static ResourceID get_upgrade_fx_resource_id(AdvisorRarityType rarity);

    const std::string& UniqueID() const override { return AdvisorID(); }
    std::vector<std::string> Categories() const override;
    std::shared_ptr<RewardBase> create_reward(const std::vector<std::string>& data, std::string_view source) override;
    std::optional<std::string> get_reward_data(double value) const override;
    int SortOrder() const override { return m_definition->SortOrder(); }
    int sort_int(SortType sort_type) const override { return m_definition->sort_int(sort_type); }
    std::string sort_string(SortType sort_type) const override { return m_definition->sort_string(sort_type); }

    std::string_view SaveKeyBase() const override { return {}; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

    void debug_set_level(int level);
    void debug_set_max_level() { set_level(LevelMax()); }
    const std::string& DebugWeightInfo() const { return m_debug_weight_info; }
    void debug_set_weight_info(std::string info) { m_debug_weight_info = std::move(info); }

private:
    void cache_save_keys(std::string_view save_crumb) override;
    int LevelMax() const;
    bool can_be_drawn(std::string_view source) const;

    void refresh();
    // The separate parts let a change of rank or currency update just the flag that depends on it.
    void refresh_for_rank();
    void refresh_for_level();
    void refresh_for_duplicates();

    void on_currency_changed_listener(Currency& currency, double delta, std::string_view source);
    void on_player_rank_changed_listener(Trel::WorldType world_type, int rank_previous, int rank_new,
                                         const std::vector<std::shared_ptr<RewardBase>>& rewards);

    // Filled only for a blank card, where m_definition points into it. Otherwise the definition is
    // owned elsewhere and has to outlive the advisor.
    std::unique_ptr<AdvisorDefinition> m_placeholder_definition;
    const AdvisorDefinition* m_definition = nullptr;
    Trel::WorldType m_world_type;
    CurrencyType m_duplicates_currency_type;
    Trel::BusinessID m_business_id = Trel::BusinessID::Invalid;
    Trel::BusinessSlotID m_business_slot_id = Trel::BusinessSlotID::Invalid;
    int m_unlock_rank_gacha;
    // Entry 0 belongs to level 1.
    std::vector<double> m_perk_power_levels;
    // The order of declaration counts: the constructor copies the other two from m_perk, so it has
    // to be built first.
    Trel::Perk m_perk, m_perk_next_level, m_perk_previous_level;
    // The costs of leaving the present level, rewritten by refresh_for_level().
    CurrencyDelta m_upgrade_cost_advisor_duplicates, m_upgrade_cost_currency_advisor;
    // This flag and the next two are written by the level, duplicates and rank parts of refresh().
    // On a blank card they stay false.
    bool m_is_maxed = false;
    bool m_is_upgrade_blocked_by_advisor_duplicates = false;
    bool m_is_gacha_blocked_by_rank = false;
    bool m_is_new_auto_upgraded = false;
    double m_duplicates_before_auto_upgrade = 0;
    /// Cards that are wiped must not unlock or upgrade.
    bool m_is_discarding_cards = false;
    // Stays 0 until cache_weight() has run for an advisor that can be drawn.
    int m_weight = 0;
    std::string m_debug_weight_info;
    std::string m_localization_key_display_name, m_localization_key_flavor_text;
    ResourceID m_resource_id_portrait, m_resource_id_portrait_material_business, m_resource_id_portrait_material_quest;
    // Built in cache_save_keys(), so the level and the new mark cannot be looked up before that.
    std::string m_save_key_level, m_save_key_is_new;
};

}  // namespace Trel
