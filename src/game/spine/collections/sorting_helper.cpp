/*
 * Orders two sortable objects by one key, settling identical and null pointers before either
 * object is read.
 */
#include "game/spine/collections/sorting_helper.h"

#include "engine/core/text/culture.h"

namespace Trel {
namespace {

int compare_ints(int a, int b) {
    // Subtracting instead could overflow for values of opposite sign.
    return (a > b) - (a < b);
}

}  // namespace

int SortingHelper::compare(const ISortable* a, const ISortable* b, SortType sort_type) {
    if (a == b) return 0;
    if (!a || !b) return a ? -1 : 1;

    switch (sort_type) {
        case SortType::EnumValue: return compare_ints(a->sort_int(sort_type), b->sort_int(sort_type));
        case SortType::SortOrder: return compare_ints(a->SortOrder(), b->SortOrder());
        case SortType::DisplayName:
        case SortType::EnumName:
        case SortType::UniqueID:
            return Engine::Culture::Current().compare(a->sort_string(sort_type), b->sort_string(sort_type));
        // A sort type without a key makes entries tie, so the stable sort keeps their order.
        default: return 0;
    }
}

}  // namespace Trel
