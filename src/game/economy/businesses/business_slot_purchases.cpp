/*
 * Prices, buys and unlocks a business slot. `refresh_purchase_costs` stores the price of one level
 * in up to three currencies; the affordability, upgrade and purchase methods multiply those stored
 * prices, so they must be refreshed when a discount changes. Both buying and unlocking add to the
 * currency that powers the slot. Unlocking with a business id first assigns the business and its
 * advisor, then opens the slot and raises the events.
 */
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/businesses/business_manager.h"
#include "game/economy/businesses/business_slot.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/lineages/lineage_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_advisor.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

CurrencyType BusinessSlot::PurchaseCostCurrencyBusinessType() const {
    return m_purchase_cost_business ? m_purchase_cost_business->CurrencyTypePoweredBy() : CurrencyType::INVALID;
}

void BusinessSlot::refresh_purchase_costs() {
    // The advisor bonus multiplies the price and the loadout bonus divides it: 0.5 and 2 give a
    // factor of 0.25.
    const double factor = get_advisor_bonus(PerkType::BusinessDiscount) / get_loadout_bonus(PerkType::BusinessDiscount);
    const auto discounted = [&](CurrencyType currency, double amount) {
        // No discount takes a price below 1: at a factor of 0.25, a base of 100 costs 25 and a
        // base of 3 costs 1.
        return CurrencyDelta(currency, std::max(factor * amount, 1.0), SOURCE_BUSINESS_PURCHASE);
    };
    const double levels = m_definition->PurchaseCurrencyBusinessAmount();
    m_purchase_cost_currency_business =
        levels != 0 ? discounted(PurchaseCostCurrencyBusinessType(), levels) : CurrencyDelta::INVALID;
    m_purchase_cost_currency_lineage =
        discounted(PurchaseCostCurrencyLineageType(), m_definition->PurchaseCostCurrencyLineageAmount());
    // The soft currency price takes no discount.
    m_purchase_cost_currency_soft = {PurchaseCostCurrencySoftType(), m_definition->PurchaseCostCurrencySoftAmount(),
                                     SOURCE_BUSINESS_PURCHASE};
}

double BusinessSlot::get_num_purchases_available(double limit) const {
    return get_num_purchases_available({}, limit);
}

double BusinessSlot::get_num_purchases_available(const Balances& currency_overrides, double limit) const {
    const auto affordable = [&](const CurrencyDelta& price) {
        const auto assumed = currency_overrides.find(price.CurrencyType());
        // An override replaces the held balance for that currency only, which lets a caller ask
        // what could be bought with other balances. Currencies missing from the map use the real
        // balance.
        return assumed == currency_overrides.end() ? CurrencyManager::get_multiple_of_amount(price)
                                                   : Currency::count_multiples(assumed->second, price.Amount());
    };
    const double count =
        std::min({limit, affordable(m_purchase_cost_currency_lineage), affordable(m_purchase_cost_currency_soft)});
    // A definition without a business price must not limit the count, so that price is left out of
    // the minimum.
    if (m_definition->PurchaseCurrencyBusinessAmount() <= 0) return count;
    return std::min(count, affordable(m_purchase_cost_currency_business));
}

BusinessSlot::UpgradeInfo BusinessSlot::get_upgrade_info(double count_desired,
                                                         bool stop_at_next_slot_unlockable) const {
    double count = get_num_purchases_available(count_desired);
    const auto& businesses = BusinessManager::get_world_specific(m_world_type);
    if (stop_at_next_slot_unlockable && businesses) {
        // The next slot is the one whose output powers this slot; its unlock asks for an amount of
        // a business currency.
        const auto* next = businesses->get_business_slot_outputing(m_currency_type_powered_by);
        // At or past the level that unlocks it, nothing more is bought until it is unlocked.
        const double required = next && next->IsLocked() ? next->Definition().UnlockCurrencyBusinessAmount() : 0;
        // If the next slot needs 25, this one is at level 22 and 10 levels are affordable, the
        // count becomes 3. A requirement of 0 sets no cap.
        if (required > 0) count = std::min(count, std::max(required - Level(), 0.0));
    }
    return {.CostBusiness = (m_purchase_cost_currency_business * count).Amount(),
            .CostLineage = (m_purchase_cost_currency_lineage * count).Amount(),
            .CostSoft = (m_purchase_cost_currency_soft * count).Amount(),
            .UpgradeAmount = count};
}

bool BusinessSlot::purchase(double amount, bool is_inefficient_upgrade) {
    const CurrencyDelta lineage = m_purchase_cost_currency_lineage * amount;
    const CurrencyDelta soft = m_purchase_cost_currency_soft * amount;
    const CurrencyDelta business = m_purchase_cost_currency_business * amount;
    // Lineage and soft balances are tested before anything is spent. The business currency is
    // tested and removed in one call on the next line, so a failure there leaves the other two
    // untouched.
    if (!CurrencyManager::has_amount(lineage) || !CurrencyManager::has_amount(soft)) return false;
    if (business.Amount() > 0 && !CurrencyManager::remove_amount(business)) return false;

    CurrencyManager::remove_amount(lineage);
    CurrencyManager::remove_amount(soft);
    // This is what the purchase buys: one unit of the powering currency per level. It comes before
    // the events, so listeners see the balances as they are after the purchase.
    CurrencyManager::add_amount(m_currency_type_powered_by, amount, SOURCE_BUSINESS_PURCHASE);

    s_business_upgraded_events.raise(SlotID(), *this);
    on_business_upgraded_event.raise(
        {this, business.Amount(), lineage.Amount(), soft.Amount(), is_inefficient_upgrade, amount});
    return true;
}

CurrencyDelta BusinessSlot::UnlockCost() const {
    const double amount = m_definition->UnlockCurrencyLineageAmount();
    // A defined amount of 0 or less gives the invalid delta, which stands for no cost.
    return amount > 0 ? CurrencyDelta(UnlockCurrencyType(), amount, SOURCE_BUSINESS_UNLOCK) : CurrencyDelta::INVALID;
}

CurrencyDelta BusinessSlot::UnlockRequirement() const {
    const double amount = m_definition->UnlockCurrencyBusinessAmount();
    return amount > 0 ? CurrencyDelta(m_unlock_cost_currency_type, amount, SOURCE_BUSINESS_UNLOCK)
                      : CurrencyDelta::INVALID;
}

bool BusinessSlot::CanUnlock() const {
    if (!IsLocked() || PlayerRankManager::get_rank(m_world_type) < UnlockRank()) return false;
    // A lineage business depends on its lineage being unlocked, not on a currency balance.
    if (m_is_lineage_business) return LineageManager::is_unlocked(m_world_type, m_lineage_type);
    return CurrencyManager::has_amount(m_unlock_cost_currency_type, m_definition->UnlockCurrencyBusinessAmount());
}

bool BusinessSlot::is_unlock_allowed() const {
    if (PlayerRankManager::get_rank(m_world_type) < UnlockRank()) return false;
    const CurrencyDelta requirement = UnlockRequirement();
    // Looser than `CanUnlock` for a lineage business, which needs only the rank here. Other
    // businesses pass when there is no requirement or when the balance meets it.
    return m_is_lineage_business || !requirement.IsValid() || CurrencyManager::has_amount(requirement);
}

void BusinessSlot::unlock(bool debug_skip_cost) {
    if (!IsLocked()) return;
    // The skip flag works in debug builds only; in other builds the rank and requirement are
    // tested whatever the caller passes.
    if (!(debug_skip_cost && Engine::Device::IsDebugBuild()) && !is_unlock_allowed()) return;

    set_is_locked(false);
    // The slot opens with one unit of its powering currency, the same currency that `purchase`
    // adds to.
    CurrencyManager::add_amount(m_currency_type_powered_by, 1, SOURCE_BUSINESS_UNLOCK);
    restart_maturation_time();

    s_business_unlocked_events.raise(SlotID(), *this);
    on_business_unlocked_event.raise(*this);
}

std::shared_ptr<RewardAdvisor> BusinessSlot::unlock(Trel::BusinessID business_id, int loadout_index,
                                                    bool debug_skip_cost) {
    if (business_id == Trel::BusinessID::Invalid || !IsLocked()) return nullptr;
    set_is_new(true);
    set_loadout_index(loadout_index);
    // The id must be set before `refresh_business`, which looks the business up by it.
    set_business_id(business_id);
    refresh_business();

    std::shared_ptr<RewardAdvisor> reward;
    if (m_business_advisor) {
        reward = std::make_shared<RewardAdvisor>(m_business_advisor, 1, SOURCE_BUSINESS_UNLOCK);
        // The slot itself goes along as an argument of the claim. If the slot has no advisor, no
        // card is made and the caller gets null.
        reward->claim_reward(SOURCE_BUSINESS_UNLOCK, {this});
    }
    // The card refreshes the slot only when it changes the advisor's level, and the loadout must count regardless.
    refresh(TimeManager::CurrentTime());
    unlock(debug_skip_cost);
    return reward;
}

void BusinessSlot::refresh_business() {
    const auto& businesses = BusinessManager::get_world_specific(m_world_type);
    m_business = businesses ? businesses->get_business(BusinessID()) : nullptr;
    // An unknown business leaves the names and the advisor from before in place.
    if (!m_business) return;

    m_business->set_weight(0);
    CurrencyManager::set_display_name(m_currency_type_powered_by, m_business->LocKeyDisplayName());
    CurrencyManager::set_sprite_name(m_currency_type_powered_by, SPRITE_NAME_CURRENCY_BUSINESS);

    m_business_advisor = m_business->BusinessAdvisor();
    // The advisor field is already null at this point, which makes `refresh_maturation` return
    // early for this slot.
    if (!m_business_advisor)
        return Ostrik::DebugManager::log_error(
            fmt::format("BusinessSlot: {} has no advisor", Engine::enum_name(BusinessID())));
    m_business_advisor->override_stats(m_definition->AdvisorUnlockRankGacha(), m_definition->SpeedPerkPowerLevels(),
                                       SlotID());
    m_currency_type_advisor = m_business_advisor->AdvisorDuplicatesCurrencyType();
}

bool BusinessSlot::IsNew() const {
    return SaveSystem::get_bool(m_save_key_is_new);
}

void BusinessSlot::set_is_new(bool is_new) {
    SaveSystem::set_bool(m_save_key_is_new, is_new);
    // Clearing the flag on a locked slot saves it without telling listeners.
    if (!is_new && !IsLocked()) on_business_unlock_seen_event.raise(*this);
}

int BusinessSlot::BuildingIndexLocked() {
    // The index is drawn at random on first use and saved, so the slot keeps the same locked
    // building in later sessions.
    if (!SaveSystem::has_key(m_save_key_building_never_owned_index, SaveKeyType::Int))
        set_building_index_locked(Engine::Random::Global().range(0, BUILDING_NEVER_OWNED_COUNT));
    return SaveSystem::get_int(m_save_key_building_never_owned_index);
}

void BusinessSlot::set_building_index_locked(int index) {
    SaveSystem::set_int(m_save_key_building_never_owned_index, index);
}

const ResourceID& BusinessSlot::ResourceIDBuildingLocked() {
    if (m_resource_id_building_locked.IsNull()) {
        // Padded to two digits, so index 7 becomes "07". The finished id is kept, and the index is
        // not read again once it exists.
        const std::string digits = fmt::format("{:02}", BuildingIndexLocked());
        m_resource_id_building_locked = {Engine::format(RESOURCE_PATH_FORMAT_BUILDING_LOCKED, digits), ".prefab"};
    }
    return m_resource_id_building_locked;
}

}  // namespace Trel
