#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/resources/resource_id.h"
#include "game/economy/businesses/business_maturation_settings.h"
#include "game/economy/businesses/business_slot_definition.h"
#include "game/economy/currencies/currency_delta.h"
#include "game/economy/listener_table.h"
#include "game/spine/saving/save_object_base.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

class Advisor;
class Business;
class Currency;
class RewardAdvisor;
class RewardBase;
struct BusinessOfflineIncomeState;
enum class ProfitBoostSource;

/// One position in a lineage's chain. Its level is the amount of its own currency, and it produces the level of the
/// slot below, or as the first slot the lineage's currency. It lives for the rest of the run: keep a plain pointer.
class BusinessSlot : public SaveObjectBase, public ISortable {
public:
    using Cycles = std::vector<BusinessMaturationCycle>;
    using Balances = std::unordered_map<CurrencyType, double>;
    template <class... Args>
    using Listener = const Engine::Action<Args...>&;

    /// A purchase, with its total price in each currency.
    struct UpgradeInfo {
        BusinessSlot* Slot = nullptr;
        double CostBusiness = 0;
        double CostLineage = 0;
        double CostSoft = 0;
        bool IsInefficient = false;
        double UpgradeAmount = 0;
    };

    static constexpr std::string_view SOURCE_BUSINESS_MATURATION = "BusinessMaturation";
    static constexpr std::string_view SOURCE_BUSINESS_MILESTONE = "BusinessMilestone";
    static constexpr std::string_view SOURCE_BUSINESS_OFFLINE_INCOME = "BusinessOfflineIncome";
    static constexpr std::string_view SOURCE_BUSINESS_PRESTIGE = "BusinessPrestige";
    static constexpr std::string_view SOURCE_BUSINESS_PURCHASE = "BusinessPurchase";
    static constexpr std::string_view SOURCE_BUSINESS_UNLOCK = "BusinessUnlock";
    static constexpr std::string_view SOURCE_MANUAL_TAP = "ManualTap";
    static constexpr std::string_view RESOURCE_PATH_FORMAT_BUILDING_LOCKED =
        "Assets/Prefabs/WorldObjects/EmptyLots/WorldObjectEmptyLot{0}";
    static constexpr std::string_view SPRITE_NAME_CURRENCY_BUSINESS = "IconCurrencyBusiness";
    static constexpr int BUILDING_NEVER_OWNED_COUNT = 5;
    static constexpr int MILESTONE_RANK_REQUIREMENT = 2;
    static constexpr int MILESTONE_COUNT = 308;

    // Events of any slot. Each comes after the listeners of the slot itself.

    /// With what the pending reward has grown by; 0 once it is claimed.
    static inline Engine::Event<BusinessSlot&, double> on_business_milestone_changed_event;
    /// With the milestone's index and the amount paid.
    static inline Engine::Event<BusinessSlot&, int, double> on_business_milestone_claimed_event;
    static inline Engine::Event<BusinessSlot&> on_business_unlocked_event;
    static inline Engine::Event<BusinessSlot&> on_business_unlock_seen_event;
    static inline Engine::Event<UpgradeInfo> on_business_upgraded_event;
    /// With whether it is the slot's first cycle ever.
    static inline Engine::Event<BusinessSlot&, BusinessMaturationCycle, bool> on_economy_cycle_created_event;

    // Listeners of one slot or lineage

    /// Also called on leaving that state.
    static void add_business_entered_chevron_state_listener(BusinessSlotID id, Listener<> listener);
    static void remove_business_entered_chevron_state_listener(BusinessSlotID id, Listener<> listener);
    static void add_business_maturation_changed_listener(BusinessSlotID id, Listener<> listener);
    static void remove_business_maturation_changed_listener(BusinessSlotID id, Listener<> listener);
    static void add_business_milestone_changed_listener(BusinessSlotID id, Listener<BusinessSlot&, double> listener);
    static void remove_business_milestone_changed_listener(BusinessSlotID id, Listener<BusinessSlot&, double> listener);
    static void add_business_milestone_claimed_listener(BusinessSlotID id,
                                                        Listener<BusinessSlot&, int, double> listener);
    static void remove_business_milestone_claimed_listener(BusinessSlotID id,
                                                           Listener<BusinessSlot&, int, double> listener);
    static void add_business_unlocked_listener(BusinessSlotID id, Listener<BusinessSlot&> listener);
    static void remove_business_unlocked_listener(BusinessSlotID id, Listener<BusinessSlot&> listener);
    static void add_business_upgraded_listener(BusinessSlotID id, Listener<BusinessSlot&> listener);
    static void remove_business_upgraded_listener(BusinessSlotID id, Listener<BusinessSlot&> listener);
    static void add_economy_cycle_created_listener(BusinessSlotID id,
                                                   Listener<BusinessSlot&, BusinessMaturationCycle, bool> listener);
    static void remove_economy_cycle_created_listener(BusinessSlotID id,
                                                      Listener<BusinessSlot&, BusinessMaturationCycle, bool> listener);
    static void add_economy_cycles_rebuilt_listener(BusinessSlotID id, Listener<BusinessSlot&, Cycles> listener);
    static void remove_economy_cycles_rebuilt_listener(BusinessSlotID id, Listener<BusinessSlot&, Cycles> listener);
    static void add_lineage_milestones_changed_listener(Trel::LineageType lineage, Listener<> listener);
    static void remove_lineage_milestones_changed_listener(Trel::LineageType lineage, Listener<> listener);

    explicit BusinessSlot(const BusinessSlotDefinition& definition);
    BusinessSlot(const BusinessSlot&) = delete;

    std::string_view SaveKeyBase() const override { return {}; }
    void assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override = {}) override;

    int SortOrder() const override { return m_definition->SortOrder(); }
    int sort_int(SortType sort_type) const override { return m_definition->sort_int(sort_type); }
    std::string sort_string(SortType sort_type) const override { return m_definition->sort_string(sort_type); }

    /// `purchase_cost_business` is the slot below, if there is one.
    void set_dependency(CurrencyType currency_output, CurrencyType unlock_cost_currency_type,
                        BusinessSlot* purchase_cost_business);

    /// Recomputes every number of the slot.
    void refresh(double time);

    // What the slot is

    const BusinessSlotDefinition& Definition() const { return *m_definition; }
    BusinessSlotID SlotID() const { return m_definition->SlotID(); }
    Trel::WorldType WorldType() const { return m_world_type; }
    Trel::LineageType LineageType() const { return m_lineage_type; }
    int IndexInLineage() const { return BusinessEnums::get_index_in_lineage(SlotID()); }
    /// It is its lineage's first.
    bool IsLineageBusiness() const { return m_is_lineage_business; }
    std::string DisplayName() const;

    /// These three are null until a business is chosen.
    Trel::Business* Business() const { return m_business; }
    Advisor* BusinessAdvisor() const { return m_business_advisor; }
    const BusinessSlotLoadout* Loadout() const;

    Trel::BusinessID BusinessID() const;
    void set_business_id(Trel::BusinessID business_id);
    int LoadoutIndex() const;
    void set_loadout_index(int index);
    const std::vector<BusinessSlotLoadout>& Loadouts() const { return m_definition->Loadouts(); }

    /// The perk's neutral value where the loadout lacks it.
    double get_loadout_bonus(PerkType perk_type) const;
    /// What the world's advisors together give this slot.
    double get_advisor_bonus(PerkType perk_type) const;

    /// The cards of the business's advisor.
    CurrencyType CurrencyTypeAdvisor() const { return m_currency_type_advisor; }
    CurrencyType CurrencyTypePoweredBy() const { return m_currency_type_powered_by; }
    CurrencyType CurrencyTypeOutput() const { return m_currency_type_output; }
    double Level() const;

    // Production

    bool IsMaturing() const;
    bool IsMaturationAutomated() const { return m_maturation_settings.IsMaturationAutomated; }
    bool IsMaturationInChevronState() const { return m_maturation_settings.IsMaturationInChevronState; }
    double CritChance() const { return m_maturation_settings.CritChance; }
    double CritChanceDisplayValue() const { return CritChance() * 100; }
    double CritPower() const { return m_maturation_settings.CritPower; }
    double CritMultiplierOfflineIncome() const { return m_maturation_settings.CritMultiplierOfflineIncome; }
    double MaturationAmount() const { return m_maturation_settings.MaturationAmount; }
    double MaturationAmountCrit() const { return m_maturation_settings.MaturationAmountCrit; }
    double MaturationDuration() const { return m_maturation_settings.MaturationDuration; }
    double MaturationDurationInverse() const { return m_maturation_settings.MaturationDurationInverse; }
    double ProductionAmount() const { return m_maturation_settings.ProductionAmount; }
    double ProductionDuration() const { return m_maturation_settings.ProductionDuration; }
    double DeliveryTime() const { return m_definition->DeliveryTime(); }
    double AmountPerSecond() const { return m_amount_per_second; }

    /// While the player has profits shown, these give the output's worth in the lineage's currency.
    double DisplayMaturationAmount() const { return to_display_amount(MaturationAmount()); }
    double DisplayMaturationAmountCrit() const { return to_display_amount(MaturationAmountCrit()); }

    const Cycles& ProductionQueue() const { return m_production_queue; }
    int EconomyCycleCount() const;
    void set_economy_cycle_count(int count);
    int TimesStartedMaturation() const;
    void set_times_started_maturation(int count);
    bool HasEverStartedMaturation() const { return TimesStartedMaturation() > 0; }

    /// When the next cycle starts; for a manual slot, when the last one did.
    double LastMaturationTime() const;
    void set_last_maturation_time(double time);

    void refresh_maturation() { refresh_maturation(IsMaturationInChevronState()); }

    /// Pays the cycles that have arrived, and starts the next.
    void update(double time, std::string_view source);
    /// Takes over from the offline simulation.
    void update(const BusinessOfflineIncomeState& state, std::string_view source);
    void update_maturation(double time, std::string_view source);

    /// False while the last cycle still runs.
    bool manual_tap();
    void offline_income(double maturation_cycles, bool update_last_maturation_time, std::string_view source);
    void rebuild_economy_cycles(double time);

    /// Makes a whole cycle due.
    void reset_maturation_time();
    BusinessMaturationCycle create_production_cycle(double time) const;

    // Buying levels

    BusinessSlot* PurchaseCostBusiness() const { return m_purchase_cost_business; }
    const CurrencyDelta& PurchaseCostCurrencyBusiness() const { return m_purchase_cost_currency_business; }
    const CurrencyDelta& PurchaseCostCurrencyLineage() const { return m_purchase_cost_currency_lineage; }
    const CurrencyDelta& PurchaseCostCurrencySoft() const { return m_purchase_cost_currency_soft; }
    CurrencyType PurchaseCostCurrencyBusinessType() const;
    CurrencyType PurchaseCostCurrencyLineageType() const { return CurrencyType::get_currency_type(m_lineage_type); }
    CurrencyType PurchaseCostCurrencySoftType() const { return CurrencyType::get_currency_soft_type(m_world_type); }
    bool IsPurchaseAvailable() const { return get_num_purchases_available() > 0; }

    void refresh_purchase_costs();
    double get_num_purchases_available(double limit = std::numeric_limits<double>::max()) const;
    /// As if the currencies in `currency_overrides` had those balances.
    double get_num_purchases_available(const Balances& currency_overrides, double limit) const;
    UpgradeInfo get_upgrade_info(double count_desired, bool stop_at_next_slot_unlockable) const;

    /// Takes all three prices, or nothing.
    bool purchase(double amount, bool is_inefficient_upgrade = false);

    // Unlocking

    bool IsLocked() const { return m_maturation_settings.IsLocked; }
    void set_is_locked(bool is_locked) { m_maturation_settings.IsLocked = is_locked; }
    bool CanUnlock() const;
    bool HasEverUnlocked() const { return BusinessID() != Trel::BusinessID::Invalid; }
    int UnlockRank() const { return m_definition->UnlockRank(); }

    /// Not a price: what a lineage's first slot gives the player to start with.
    CurrencyDelta UnlockCost() const;
    CurrencyType UnlockCurrencyType() const { return PurchaseCostCurrencyLineageType(); }
    /// What must be held.
    CurrencyDelta UnlockRequirement() const;
    CurrencyType UnlockCostCurrencyType() const { return m_unlock_cost_currency_type; }

    /// Its business is built, and the player has not seen it yet.
    bool IsNew() const;
    void set_is_new(bool is_new);

    /// Which empty lot it shows; drawn at the first asking.
    int BuildingIndexLocked();
    void set_building_index_locked(int index);
    const ResourceID& ResourceIDBuildingLocked();

    void unlock(bool debug_skip_cost = false);
    /// Builds the business, and gives the claimed card of its advisor. Null unless the slot was locked.
    std::shared_ptr<RewardAdvisor> unlock(Trel::BusinessID business_id, int loadout_index,
                                          bool debug_skip_cost = false);
    void refresh_business();

    // Milestones: a level of 10, 100, 1000 ... in each rank

    /// Reached and not claimed yet.
    double MilestoneRewardAmount() const { return m_milestone_reward_amount; }
    CurrencyDelta MilestoneReward() const;
    /// -1 after the last.
    double MilestoneTargetAmount() const { return m_milestone_target_amount; }
    int MilestoneRewardIndexClaimed() const;
    void set_milestone_reward_index_claimed(int index);
    int HighestMilestoneRewardIndexClaimed() const;
    void set_highest_milestone_reward_index_claimed(int index);
    double LevelMaxCurrentRank() const;
    void set_level_max_current_rank(double level);

    /// Of the highest one reached; -1 before the first.
    int get_milestone_index() const;
    void refresh_milestones();
    void claim_milestone_rewards();

    // Starting over

    /// Locks the slot, which keeps its business.
    void prestige(double time);
    void reset_world();

protected:
    void cache_save_keys(std::string_view save_crumb) override;

private:
    static const std::array<double, MILESTONE_COUNT> s_milestone_thresholds;

    static inline ListenerTable<BusinessSlotID> s_business_entered_chevron_state;
    static inline ListenerTable<BusinessSlotID> s_business_maturation_changed_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&, double> s_business_milestone_changed_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&, int, double> s_business_milestone_claimed_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&> s_business_unlocked_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&> s_business_upgraded_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&, BusinessMaturationCycle, bool>
        s_economy_cycle_created_events;
    static inline ListenerTable<BusinessSlotID, BusinessSlot&, Cycles> s_economy_cycles_rebuilt_events;
    static inline ListenerTable<Trel::LineageType> s_lineage_milestones_changed_events;

    void refresh_maturation(bool was_in_chevron_state);
    void refresh_profit_boost(Trel::WorldType world);
    void restart_maturation_time();
    bool is_unlock_allowed() const;
    void clear_production_queue();
    void raise_milestone_changed(double amount);
    double to_display_amount(double amount) const;

    void on_currency_change_listener(Currency& currency, double delta, std::string_view source);
    void on_advisor_level_changed_listener(Advisor& advisor);
    void on_player_rank_changed_listener(Trel::WorldType world, int, int,
                                         const std::vector<std::shared_ptr<RewardBase>>&);
    void on_profit_boost_activated_listener(Trel::WorldType world, double, ProfitBoostSource) {
        refresh_profit_boost(world);
    }
    void on_profit_boost_expired_listener(Trel::WorldType world) { refresh_profit_boost(world); }

    const BusinessSlotDefinition* m_definition = nullptr;
    Trel::WorldType m_world_type;
    Trel::LineageType m_lineage_type;
    bool m_is_lineage_business = false;
    Trel::Business* m_business = nullptr;
    Advisor* m_business_advisor = nullptr;
    BusinessSlot* m_purchase_cost_business = nullptr;

    CurrencyType m_currency_type_advisor;
    CurrencyType m_currency_type_powered_by;
    CurrencyType m_currency_type_output;
    CurrencyType m_unlock_cost_currency_type;
    CurrencyDelta m_purchase_cost_currency_business;
    CurrencyDelta m_purchase_cost_currency_lineage;
    CurrencyDelta m_purchase_cost_currency_soft;

    Cycles m_production_queue;
    BusinessMaturationSettings m_maturation_settings;
    double m_amount_per_second = 0;
    double m_milestone_reward_amount = 0;
    double m_milestone_target_amount = 0;
    ResourceID m_resource_id_building_locked;

    std::string m_save_key_building_never_owned_index;
    std::string m_save_key_business_id;
    SaveSystem::Entry<int> m_economy_cycle_count;
    std::string m_save_key_times_started_maturation;
    std::string m_save_key_highest_milestone_reward_index_claimed;
    std::string m_save_key_is_new;
    SaveSystem::Entry<double> m_last_maturation_time;
    std::string m_save_key_level_max_current_rank;
    std::string m_save_key_loadout_index;
    std::string m_save_key_milestone_reward_index_claimed;
};

}  // namespace Trel
