/*
 * Orders advisors by chaining three-way comparisons, each negative when the first advisor comes
 * earlier. sort() hands pairs to compare(), which picks a chain for the sort type; the first
 * comparison that is not 0 decides. The single comparisons go through compare_by, which also
 * places null pointers. Rarities and perk types are ranked by lookup tables built on first use,
 * not by their enum values.
 */
#include "game/economy/advisors/advisor_sorting.h"

#include "framework/foundation/data/list_extensions.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/perk_enums.h"

namespace Trel {

namespace {

template <class Key>
int compare_by(const Advisor* a, const Advisor* b, bool is_ascending, Key key) {
    // A null advisor goes last in either direction, because this returns before the order is
    // reversed; two nulls are equal.
    if (!a || !b) return int(!a) - int(!b);
    const auto key_a = std::invoke(key, *a);
    const auto key_b = std::invoke(key, *b);
    // Needs only operator<, so it works for numbers, bools, enums and strings. Keys 3 and 5 give 0
    // - 1 = -1, or 1 when descending.
    const int order = int(key_b < key_a) - int(key_a < key_b);
    return is_ascending ? order : -order;
}

/// What is in no table comes last.
template <class Key>
int place_in(const std::map<Key, int>& table, Key key) {
    const auto found = table.find(key);
    return found == table.end() ? std::numeric_limits<int>::max() : found->second;
}

std::string first_target(const Advisor& advisor) {
    return Ostrik::ListExtensions::first(advisor.PerkTargetTypes());
}

int first_difference(std::initializer_list<int> orders) {
    // {0, -1, 1} gives -1. The list is fully evaluated before the call, so even the late
    // comparisons must cope with null advisors.
    for (const int order : orders) {
        if (order != 0) return order;
    }
    return 0;
}

std::map<PerkType, int> with_lineage_chances(std::map<PerkType, int> table, int order) {
    for (const auto& [perk_type, lineage] : PerkEnums::PERK_TO_LINEAGE_TYPE()) {
        // From a start of 11000, lineage index 0 gives 11000 and index 2 gives 13000. The start
        // must lie above the fixed entries for the chances to follow them.
        table[perk_type] = order + 1000 * LineageEnums::get_lineage_index(lineage);
    }
    return table;
}

}  // namespace

const std::map<AdvisorRarityType, int>& AdvisorSorting::SORT_ORDER_RARITY() {
    using enum AdvisorRarityType;
    static const std::map<AdvisorRarityType, int> s_order{
        {Common, 1000}, {Rare, 2000}, {Epic, 3000}, {Legendary, 4000}, {Event, 5000}};
    return s_order;
}

const std::map<PerkType, int>& AdvisorSorting::SORT_ORDER_PERK_TYPE() {
    using enum PerkType;
    static const auto s_order = with_lineage_chances({{BusinessSpeed, 1000},
                                                      {BusinessPower, 2000},
                                                      {BusinessDiscount, 4000},
                                                      {BusinessCritChance, 5000},
                                                      {BusinessCritBonus, 6000},
                                                      {TradePower, 8000},
                                                      {CrateCurrencyAdvisorBonus, 9000},
                                                      {CrateCardsBonus, 10000}},
                                                     11000);
    return s_order;
}

const std::map<PerkType, int>& AdvisorSorting::SORT_ORDER_PERK_TYPE_BEST_VALUE() {
    using enum PerkType;
    // Ranks differently from the table above: trade power comes right after speed, and discount
    // after both crit perks.
    static const auto s_order = with_lineage_chances({{BusinessSpeed, 1000},
                                                      {TradePower, 2000},
                                                      {BusinessCritChance, 3000},
                                                      {BusinessPower, 4000},
                                                      {BusinessCritBonus, 5000},
                                                      {BusinessDiscount, 6000},
                                                      {CrateCurrencyAdvisorBonus, 7000},
                                                      {CrateCardsBonus, 8000}},
                                                     9000);
    return s_order;
}

void AdvisorSorting::sort(std::vector<Advisor*>& source, AdvisorSortType sort_type) {
    if (sort_type == AdvisorSortType::Invalid) return;
    // Stable, so advisors that compare equal keep the order they came in.
    std::ranges::stable_sort(source, [=](const Advisor* a, const Advisor* b) { return compare(a, b, sort_type) < 0; });
}

int AdvisorSorting::compare(const Advisor* a, const Advisor* b, AdvisorSortType sort_type) {
    switch (sort_type) {
        case AdvisorSortType::BestValue:
            // For two upgradeable Epics at levels 2 and 4, status and rarity tie, so the one at
            // level 2 comes first. Lineage and slot then run from highest to lowest.
            return first_difference({compare_upgrade_status(a, b), compare_rarity(a, b, false),
                                     compare_level(a, b, true), compare_lineage_type(a, b, false),
                                     compare_business_id(a, b, false), compare_perk_target_type(a, b),
                                     compare_perk_type(a, b, true)});
        case AdvisorSortType::Industry:
            // Perk type is compared before the target, so targets are only weighed between
            // advisors of the same perk rank.
            return first_difference({compare_lineage_type(a, b, true), compare_rarity(a, b, true),
                                     compare_perk_type(a, b, false), compare_perk_target_type(a, b)});
        case AdvisorSortType::Rarity:
            return first_difference({compare_rarity(a, b, true), compare_lineage_type(a, b, true),
                                     compare_perk_type(a, b, false), compare_perk_target_type(a, b)});
        default: return int(!a) - int(!b);
    }
}

int AdvisorSorting::compare_upgrade_status(const Advisor* a, const Advisor* b) {
    // Descending on a bool, so true, meaning upgradeable, comes first.
    return compare_by(a, b, false, &Advisor::CanUpgrade);
}

int AdvisorSorting::compare_rarity(const Advisor* a, const Advisor* b, bool is_lowest_first) {
    return compare_by(a, b, is_lowest_first,
                      [](const Advisor& advisor) { return place_in(SORT_ORDER_RARITY(), advisor.RarityType()); });
}

int AdvisorSorting::compare_level(const Advisor* a, const Advisor* b, bool is_lowest_first) {
    return compare_by(a, b, is_lowest_first, &Advisor::Level);
}

int AdvisorSorting::compare_lineage_type(const Advisor* a, const Advisor* b, bool is_earliest_first) {
    return compare_by(a, b, is_earliest_first, [](const Advisor& advisor) {
        // Only the first target decides the lineage; further targets do not affect the order.
        return PerkEnums::get_relevant_lineage_type(advisor.WorldType(), first_target(advisor));
    });
}

int AdvisorSorting::compare_business_id(const Advisor* a, const Advisor* b, bool is_lowest_first) {
    return compare_by(a, b, is_lowest_first, &Advisor::BusinessSlotID);
}

int AdvisorSorting::compare_perk_target_type(const Advisor* a, const Advisor* b) {
    const auto is_speed = [](const Advisor* advisor) {
        return advisor && advisor->PerkType() == PerkType::BusinessSpeed;
    };
    // Two speed advisors are ordered by slot, since text order would put a name ending in 10
    // before the same name ending in 2. Other pairs compare their first targets as text, and a
    // pair with a null also goes that way, where compare_by handles it.
    return is_speed(a) && is_speed(b) ? compare_business_id(a, b, true) : compare_by(a, b, true, first_target);
}

int AdvisorSorting::compare_perk_type(const Advisor* a, const Advisor* b, bool is_best_value) {
    const auto& table = is_best_value ? SORT_ORDER_PERK_TYPE_BEST_VALUE() : SORT_ORDER_PERK_TYPE();
    return compare_by(a, b, true, [&](const Advisor& advisor) { return place_in(table, advisor.PerkType()); });
}

int AdvisorSorting::compare_advisor_upgrade_cost(const Advisor* a, const Advisor* b) {
    // Cheapest first, with null advisors last.
    return compare_by(a, b, true, [](const Advisor& advisor) { return advisor.UpgradeCostCurrencyAdvisor().Amount(); });
}

}  // namespace Trel
