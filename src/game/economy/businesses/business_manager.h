#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/economy/businesses/business.h"
#include "game/economy/businesses/business_choice.h"
#include "game/economy/businesses/business_slot.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

class RewardCurrency;

/// Owns and ticks the slots and businesses of one world. Queries give null, or nothing, where there is no match.
class BusinessManager : public ManagerScriptableWorldSpecific<BusinessManager> {
public:
    using Slots = std::vector<BusinessSlot*>;
    using SlotsPerLineage = Engine::OrderedMap<LineageType, Slots>;

    static constexpr std::string_view PREFIX_BUSINESS_SLOT = "BusinessSlot";
    static constexpr std::string_view SOURCE_WORLD_RESET = WorldManager::SOURCE_WORLD_RESET;
    /// A longer gap between two ticks goes to the offline simulation.
    static constexpr double OFFLINE_CALCULATION_TIME_THRESHOLD = 5.0;

    /// The slot waits for the player to choose its business.
    static inline Engine::Event<BusinessSlot&> on_business_unlock_available_event;

    static void describe(Engine::TypeInfo<BusinessManager>& type);

    /// After the world's rank and advisors.
    static void setup(Trel::WorldType world);
    void setup() override;

    static void add_listeners();
    static void remove_listeners();

    void update(double time);
    void update_unlocks();

    /// Simulates from the last tick up to `time`. What was earned is appended to `results`, if given.
    void calculate_offline_income(bool apply_business_states, bool apply_currency_deltas, double time,
                                  std::string_view source, std::vector<CurrencyDelta>* results = nullptr);

    /// Appends what the span earns, without paying it. A preview leaves the slots alone as well.
    void time_warp(double seconds, bool preview, std::vector<CurrencyDelta>& results);

    /// The milestone rewards that were left unclaimed, if any, for the caller to claim.
    std::shared_ptr<RewardCurrency> prestige();
    void reset_world();
    /// The slots that held a business when the last prestige of this run locked them again, in slot order: the city
    /// that the player has just left. Empty before the first prestige and after a reset of the world.
    const Slots& SlotsBuiltBeforePrestige() const { return m_slots_built_before_prestige; }

    const std::vector<BusinessSlotDefinition>& SlotDefinitions() const { return m_slot_definitions; }
    const Slots& BusinessSlots() const { return m_slots; }
    const SlotsPerLineage& BusinessSlotsPerLineage() const { return m_slots_per_lineage; }

    BusinessSlot* get_slot(BusinessSlotID slot_id) const;
    /// The one on which that business is built.
    BusinessSlot* get_slot(BusinessID business_id) const;
    BusinessSlot* get_slot(LineageType lineage, int index) const;
    BusinessSlot* get_lineage_unlock_slot(LineageType lineage) const { return get_slot(lineage, 0); }
    std::span<BusinessSlot* const> get_slots(LineageType lineage) const;
    static BusinessSlot* get_slot_from_all_worlds(BusinessSlotID slot_id);
    BusinessSlot* get_business_slot_powered_by(CurrencyType currency) const;
    BusinessSlot* get_business_slot_outputing(CurrencyType currency) const;
    /// The slot that waits for its business to be chosen.
    BusinessSlot* get_unlockable_business(LineageType lineage) const { return m_unlockable_slots.value_or(lineage); }

    Business* get_business(BusinessID business_id) const;
    Business* get_business(LineageType lineage, int index) const;
    std::span<Business* const> get_businesses(LineageType lineage) const;

    /// Drawn anew at each call, unless the choice is scripted.
    std::optional<BusinessChoice> get_business_choices(const BusinessSlot* slot);

    LineageType get_lineage(BusinessID business_id) const;
    LineageType get_lineage(BusinessSlotID slot_id) const;
    double get_lineage_income_per_second(LineageType lineage) const;
    double get_milestone_currency_available(LineageType lineage) const;
    double get_milestone_currency_available() const;
    int get_num_unlocked_slots(LineageType lineage) const;
    bool is_highest_automated_business_in_lineage(const BusinessSlot* slot) const;

    /// Whether the player's rank allows crits in that world.
    static bool are_crits_unlocked(Trel::WorldType world);

private:
    void create_businesses();
    void create_slots();
    void link_slots(double time);
    void top_up_unlock_costs();

    static void on_business_unlocked_listener(BusinessSlot& slot);
    static void on_currency_change_listener(Currency& currency, double delta, std::string_view source);

    std::vector<BusinessSlotDefinition> m_slot_definitions;
    std::vector<std::unique_ptr<Business>> m_businesses;
    Engine::OrderedMap<LineageType, std::vector<Business*>> m_businesses_per_lineage;
    bool m_check_for_unlocks = false;
    double m_last_update_time = 0;
    std::vector<std::unique_ptr<BusinessSlot>> m_owned_slots;
    Slots m_slots;
    SlotsPerLineage m_slots_per_lineage;
    Engine::OrderedMap<LineageType, BusinessSlot*> m_unlockable_slots;
    Slots m_slots_built_before_prestige;
};

}  // namespace Trel
