/*
 * Holds one slot's state and recomputes its production when something it depends on changes. The
 * level is the amount held of the currency that powers the slot, so paying out that currency
 * raises the level and spending it lowers it. The chosen business, the loadout and the milestone
 * progress are kept in the save system under the slot's own keys. After construction, the
 * manager's link_slots() sets what the slot outputs and costs, and listeners then refresh the
 * parts that an event touches.
 */
#include "game/economy/businesses/business_slot.h"

#include "engine/kit/localization.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/boosts/profit_boost_manager.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

BusinessSlot::BusinessSlot(const BusinessSlotDefinition& definition)
    : m_world_type(definition.WorldType()),
      m_lineage_type(definition.LineageType()),
      m_currency_type_powered_by(CurrencyType::get_currency_type(definition.SlotID())) {
    m_production_queue.reserve(10);
    // Comes before the steps below because production is computed from the definition.
    BusinessSlot::assign_definition(&definition, definition.UniqueID() + "::");
    // The lock is derived from the level: an amount of 0.5 is locked, 1 is not.
    set_is_locked(Level() < 1);
    m_maturation_settings.DeliveryDuration = DeliveryTime();
    refresh_business();

    // Listening starts once the slot's state is filled in, so that no event reaches it half built.
    // This listener hears only the currency that holds the slot's level.
    Currency::add_currency_change_listener(m_currency_type_powered_by,
                                           {this, &BusinessSlot::on_currency_change_listener});
    Advisor::on_advisor_level_changed_event.subscribe(this, &BusinessSlot::on_advisor_level_changed_listener);
    PlayerRankManager::on_player_rank_changed_event.subscribe(this, &BusinessSlot::on_player_rank_changed_listener);
    ProfitBoostManager::on_profit_boost_activated_event.subscribe(this,
                                                                  &BusinessSlot::on_profit_boost_activated_listener);
    ProfitBoostManager::on_profit_boost_expired_event.subscribe(this, &BusinessSlot::on_profit_boost_expired_listener);
}

void BusinessSlot::assign_definition(const DefinitionBase* definition, std::string_view save_crumb_override) {
    // Set before the base call, so whatever the base class triggers already sees the new
    // definition.
    m_definition = &Engine::deref(dynamic_cast<const BusinessSlotDefinition*>(definition));
    SaveObjectBase::assign_definition(definition, save_crumb_override);
}

void BusinessSlot::cache_save_keys(std::string_view save_crumb) {
    SaveObjectBase::cache_save_keys(save_crumb);
    const std::string& prefix = SaveKeyPrefix();
    m_save_key_building_never_owned_index = prefix + "BuildingNeverOwnedIndex";
    m_save_key_business_id = prefix + "BusinessID";
    m_economy_cycle_count = SaveSystem::Entry<int>(prefix + "EconomyCycleCount");
    m_save_key_times_started_maturation = prefix + "TimesStartedMaturation";
    m_save_key_highest_milestone_reward_index_claimed = prefix + "HighestMilestoneRewardIndexClaimed";
    m_save_key_is_new = prefix + "IsNew";
    m_last_maturation_time = SaveSystem::Entry<double>(prefix + "LastMaturationTime");
    m_save_key_level_max_current_rank = prefix + "LevelMaxCurrentRank";
    m_save_key_loadout_index = prefix + "LoadoutIndex";
    m_save_key_milestone_reward_index_claimed = prefix + "MilestoneRewardIndexClaimed";
    // Uses the times-started key, so it has to stay below the line that builds it.
    SaveSystem::patch_int(prefix + "HasEverStartedMaturation", m_save_key_times_started_maturation, SavePatchType::Max);
}

void BusinessSlot::set_dependency(CurrencyType currency_output, CurrencyType unlock_cost_currency_type,
                                  BusinessSlot* purchase_cost_business) {
    m_currency_type_output = currency_output;
    m_unlock_cost_currency_type = unlock_cost_currency_type;
    m_purchase_cost_business = purchase_cost_business;
    // link_slots() gives a lineage currency only to the first slot of a lineage, so this tells
    // that slot from the ones above it.
    m_is_lineage_business = CurrencyType::is_lineage_currency(currency_output);
}

void BusinessSlot::refresh(double time) {
    // The production values decide the chevron state, so the state is taken before them, or no change would be heard.
    const bool was_in_chevron_state = IsMaturationInChevronState();
    m_maturation_settings.refresh_production_values(*this);
    m_maturation_settings.refresh_profit_boost(*this, time);
    refresh_purchase_costs();
    refresh_maturation(was_in_chevron_state);
    refresh_milestones();
}

std::string BusinessSlot::DisplayName() const {
    return m_business ? m_business->DisplayName() : Engine::Localization::Get("PHRASE_NEW_BUSINESS");
}

double BusinessSlot::Level() const {
    return CurrencyManager::get_amount(m_currency_type_powered_by);
}

Trel::BusinessID BusinessSlot::BusinessID() const {
    return SaveSystem::get_enum<Trel::BusinessID>(m_save_key_business_id);
}

void BusinessSlot::set_business_id(Trel::BusinessID business_id) {
    SaveSystem::set_enum(m_save_key_business_id, business_id);
}

int BusinessSlot::LoadoutIndex() const {
    return SaveSystem::get_int(m_save_key_loadout_index, -1);
}

void BusinessSlot::set_loadout_index(int index) {
    SaveSystem::set_int(m_save_key_loadout_index, index);
}

const BusinessSlotLoadout* BusinessSlot::Loadout() const {
    const int index = LoadoutIndex();
    // Both -1, the default when nothing is saved, and an index beyond the current list mean no
    // loadout.
    return index >= 0 && index < std::ssize(Loadouts()) ? &Loadouts()[index] : nullptr;
}

// The first perk of the type counts; further ones are ignored. Without a match the result is
// neutral, 0 for a sum and 1 for a product, so the production formulas need no special case.
double BusinessSlot::get_loadout_bonus(PerkType perk_type) const {
    if (const auto* loadout = Loadout()) {
        for (const auto& perk : loadout->Perks()) {
            if (perk.PerkType() == perk_type) return perk.Value();
        }
    }
    return Perk::is_additive(perk_type) ? 0 : 1;
}

double BusinessSlot::get_advisor_bonus(PerkType perk_type) const {
    const auto& advisors = AdvisorManager::get_world_specific(m_world_type);
    // A world that has no advisor manager gets the perk's default value.
    return advisors ? advisors->get_value(perk_type, SlotID()) : Perk::get_default_value(perk_type);
}

// Takes the slot back to locked but keeps its business and loadout, which reset_world() clears.
void BusinessSlot::prestige(double time) {
    CurrencyManager::reset(m_currency_type_powered_by, SOURCE_BUSINESS_PRESTIGE);
    // Locked before refresh(), which copies the flag into the maturation settings and then leaves
    // the payout numbers as they are.
    set_is_locked(true);
    // The highest index ever claimed is left alone here; reset_world() clears that one as well.
    set_milestone_reward_index_claimed(-1);
    m_milestone_reward_amount = 0;
    set_level_max_current_rank(0);
    // Set one full cycle back, as if a cycle had just passed: at time 100 with a duration of 4 it
    // becomes 96.
    set_last_maturation_time(time - MaturationDuration());
    clear_production_queue();
    refresh(time);
    // Raised last, so that listeners see the emptied queue and the refreshed numbers.
    s_economy_cycles_rebuilt_events.raise(SlotID(), *this, m_production_queue);
}

void BusinessSlot::reset_world() {
    // The output is the lineage currency or the level of the slot below, so a currency shared by
    // two neighbours is reset by both.
    CurrencyManager::reset(m_currency_type_output, BusinessManager::SOURCE_WORLD_RESET);
    CurrencyManager::reset(m_currency_type_powered_by, BusinessManager::SOURCE_WORLD_RESET);
    clear_production_queue();

    m_business = nullptr;
    m_business_advisor = nullptr;
    m_currency_type_advisor = CurrencyType::INVALID;
    set_business_id(Trel::BusinessID::Invalid);
    set_loadout_index(-1);
    // Depends on what the currency reset left: at 1 or more the slot stays open, unlike in
    // prestige(), which locks it regardless.
    set_is_locked(Level() < 1);
    SaveSystem::set_bool(m_save_key_is_new, false);
    set_times_started_maturation(0);
    restart_maturation_time();

    m_milestone_reward_amount = m_milestone_target_amount = 0;
    set_level_max_current_rank(0);
    set_milestone_reward_index_claimed(-1);
    set_highest_milestone_reward_index_claimed(-1);
    // Comes last because the production numbers and milestones are computed from the values
    // cleared above.
    refresh(TimeManager::CurrentTime());
}

void BusinessSlot::on_currency_change_listener(Currency& currency, double delta, std::string_view) {
    // Only gains can raise the highest level of this rank. After reaching 12 and spending 5, the
    // level is 7 but the recorded peak stays 12.
    if (delta > 0) {
        set_level_max_current_rank(std::max(LevelMaxCurrentRank(), currency.Amount()));
        refresh_milestones();
    }
    // Also runs after a loss, since the payout depends on the current level.
    refresh_maturation();
}

void BusinessSlot::on_advisor_level_changed_listener(Advisor& advisor) {
    // The event isn't tied to one world, so advisors from elsewhere are filtered out.
    if (advisor.WorldType() != m_world_type) return;
    // Read before refresh(), which can switch automation on.
    const bool was_maturing = IsMaturing();
    refresh(TimeManager::CurrentTime());
    // An automated slot that was idle starts its time afresh, while one with a cycle under way
    // keeps its time.
    if (!was_maturing && IsMaturationAutomated()) restart_maturation_time();
}

void BusinessSlot::on_player_rank_changed_listener(Trel::WorldType world, int, int, const PlayerRankManager::Rewards&) {
    // Only the milestones are refreshed for a new rank; the production numbers don't use it.
    if (world == m_world_type) refresh_milestones();
}

}  // namespace Trel
