#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/named_enum.h"

namespace Trel {

ENGINE_ENUM(SortType, Invalid = -1, DisplayName, EnumName, EnumValue, SortOrder, UniqueID);

class ISortable {
public:
    virtual ~ISortable() = default;

    virtual int SortOrder() const = 0;
    virtual int sort_int(SortType sort_type) const = 0;
    virtual std::string sort_string(SortType sort_type) const = 0;
};

class SortingHelper {
public:
    /// Negative when `a` comes first; null comes last. Texts are in the order of the device's culture.
    static int compare(const ISortable* a, const ISortable* b, SortType sort_type);

    /// Of any kind of pointer to sortable objects.
    template <class Pointer>
    static void sort(std::vector<Pointer>& list, SortType sort_type, bool ascending = true) {
        if (sort_type == SortType::Invalid) return;
        std::ranges::stable_sort(list, [=](const Pointer& a, const Pointer& b) {
            const int order = compare(a ? &*a : nullptr, b ? &*b : nullptr, sort_type);
            return ascending ? order < 0 : order > 0;
        });
    }
};

}  // namespace Trel
