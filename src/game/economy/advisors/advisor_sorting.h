/*
 * Declares how advisors are ordered: `sort` and `compare` take an `AdvisorSortType`, and the other
 * comparers each settle one criterion. The members are all static, so no object is needed.
 */
#pragma once

#include <map>
#include <vector>

#include "game/economy/advisors/advisor_enums.h"
#include "game/economy/advisors/perk_type.h"

namespace Trel {

/// The orders in which advisors are shown and picked. A comparer is negative when `a` comes first; null comes last.
class AdvisorSorting {
public:
    // The three tables are handed out as const references, so callers can look up a type's place
    // in the order but not change it.
    static const std::map<AdvisorRarityType, int>& SORT_ORDER_RARITY();
    static const std::map<PerkType, int>& SORT_ORDER_PERK_TYPE();
    static const std::map<PerkType, int>& SORT_ORDER_PERK_TYPE_BEST_VALUE();

    // The vector is passed by reference and holds pointers, so sorting moves entries in the
    // caller's own list and copies no advisor.
    static void sort(std::vector<Advisor*>& source, AdvisorSortType sort_type);
    static int compare(const Advisor* a, const Advisor* b, AdvisorSortType sort_type);

    static int compare_upgrade_status(const Advisor* a, const Advisor* b);
    static int compare_rarity(const Advisor* a, const Advisor* b, bool is_lowest_first);
    static int compare_level(const Advisor* a, const Advisor* b, bool is_lowest_first);
    static int compare_lineage_type(const Advisor* a, const Advisor* b, bool is_earliest_first);
    static int compare_business_id(const Advisor* a, const Advisor* b, bool is_lowest_first);
    static int compare_perk_target_type(const Advisor* a, const Advisor* b);
    static int compare_perk_type(const Advisor* a, const Advisor* b, bool is_best_value);
    static int compare_advisor_upgrade_cost(const Advisor* a, const Advisor* b);
};

}  // namespace Trel
