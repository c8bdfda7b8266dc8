#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.h"
#include "framework/foundation/data/collection_extensions.h"
#include "framework/foundation/math/random_helper.h"

namespace Ostrik {

/// List operations that give a substitute where the list is missing or empty or the index is outside it.
/// Where a default may be left out, it is -1 for int, unsigned, float and double, and the type's zero for all else.
class ListExtensions {
    /// Those whose marker is -1; flags and characters are no numbers here.
    template <class T>
    static constexpr bool IS_NUMBER =
        std::is_floating_point_v<T> || (std::is_integral_v<T> && sizeof(T) > 1 && !std::same_as<T, char16_t> &&
                                        !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>);
    template <class T>
    static constexpr bool HAS_NUMBER_FILLER =
        std::same_as<T, int> || std::same_as<T, unsigned> || std::same_as<T, float> || std::same_as<T, double>;

    template <class List>
    static ElementOf<List> filler() {
        if constexpr (HAS_NUMBER_FILLER<ElementOf<List>>) return static_cast<ElementOf<List>>(-1);
        return {};
    }

public:
    template <class List>
    static bool is_index_valid(const List& list, int index) {
        return index >= 0 && index < count_of(list);
    }

    /// The marker for "no element": -1 for numbers and enumerations, else the type's zero.
    template <class List>
    static ElementOf<List> default_value(const List&) {
        if constexpr (std::is_enum_v<ElementOf<List>> || IS_NUMBER<ElementOf<List>>) {
            return static_cast<ElementOf<List>>(-1);
        }
        return {};
    }

    /// These two give the type's zero for an empty list.
    template <class List>
    static ElementOf<List> first(const List& list) {
        return value_or_default(list, 0, {});
    }
    template <class List>
    static ElementOf<List> last(const List& list) {
        return value_or_default(list, count_of(list) - 1, {});
    }

    /// A failure leaves the marker in `value`.
    template <class List>
    static bool try_get_value(const List& list, int index, ElementOf<List>& value) {
        value = value_or_default(list, index, default_value(list));
        return is_index_valid(list, index);
    }

    template <class List>
    static ElementOf<List> value_or_default(const List& list, int index,
                                            ElementOf<List> default_value = filler<List>()) {
        if (is_index_valid(list, index)) return (*collection_or_null(list))[index];
        return default_value;
    }
    template <class List>
    static ElementOf<List> value_or_first(const List& list, int index, ElementOf<List> default_value = filler<List>()) {
        return value_or_default(list, is_index_valid(list, index) ? index : 0, std::move(default_value));
    }
    template <class List>
    static ElementOf<List> value_or_last(const List& list, int index, ElementOf<List> default_value = filler<List>()) {
        return value_or_default(list, is_index_valid(list, index) ? index : count_of(list) - 1,
                                std::move(default_value));
    }
    /// The nearest element, or the marker for an empty list.
    template <class List>
    static ElementOf<List> clamped_value_or_default(const List& list, int index) {
        return value_or_last(list, std::max(index, 0), default_value(list));
    }

    /// Removes and gives that element, or the last when the index is invalid; the type's zero for an empty list.
    template <class List>
    static ElementOf<List> pop(List& list, int index = -1) {
        if (count_of(list) == 0) return {};
        auto& items = *collection_or_null(list);
        const auto place = items.begin() + (is_index_valid(list, index) ? index : count_of(list) - 1);
        ElementOf<List> element = std::move(*place);
        items.erase(place);
        return element;
    }

    /// Exactly `count` elements, filled up past the end; nothing when `index` is invalid.
    template <class List>
    static std::optional<std::vector<ElementOf<List>>> get_range(const List& list, int index, int count) {
        if (!is_index_valid(list, index)) return std::nullopt;
        if (count < 0) throw Engine::ArgumentError("A range cannot have a negative count.");
        std::vector<ElementOf<List>> range;
        for (int i = 0; i < count; ++i) range.push_back(value_or_default(list, index + i));
        return range;
    }

    /// From the last element to the first, so that the action may remove its own.
    template <class List>
    static void modify_all_values(const List& list, const std::function<void(ElementOf<List>)>& action) {
        if (!action) return;
        for (int index = count_of(list) - 1; index >= 0; --index) {
            if (is_index_valid(list, index)) action(value_or_default(list, index));
        }
    }

    template <class List>
    static void remove_elements(List& list, const std::function<bool(const ElementOf<List>&)>& func_remove_element) {
        auto* items = collection_or_null(list);
        if (items && func_remove_element) std::erase_if(*items, func_remove_element);
    }

    /// -1 for an empty list.
    template <class List>
    static int get_random_index(const List& list, std::string_view system_identifier = {}) {
        return count_of(list) == 0 ? -1 : RandomHelper::random(0, count_of(list), system_identifier);
    }
    template <class List>
    static ElementOf<List> get_random_entry(const List& list) {
        return value_or_default(list, get_random_index(list), {});
    }
    template <class List>
    static void shuffle(List& list, std::string_view system_identifier = {}) {
        for (int unplaced = count_of(list); unplaced > 1; --unplaced) {
            const auto start = std::begin(*collection_or_null(list));
            std::iter_swap(start + RandomHelper::random(0, unplaced, system_identifier), start + (unplaced - 1));
        }
    }

    /// True when appended. An empty text counts as null.
    template <class List>
    static bool add_unique(List& list, ElementOf<List> value, bool is_null_allowed = false) {
        auto* items = collection_or_null(list);
        if (!items || !is_new(list, value, is_null_allowed)) return false;
        items->push_back(std::move(value));
        return true;
    }

    /// Leaves `array` alone: `result` gets the longer copy.
    template <class Array>
    static bool add_unique(const Array& array, ElementOf<Array> value, std::vector<ElementOf<Array>>& result,
                           bool is_null_allowed = false) {
        const auto* items = collection_or_null(array);
        if (!items || !is_new(array, value, is_null_allowed)) return false;
        result = std::vector<ElementOf<Array>>(std::begin(*items), std::end(*items));
        result.push_back(std::move(value));
        return true;
    }

    /// For numbers, flags, enumerations and texts, true only when all were appended; for objects, whenever there is a
    /// list.
    template <class List, class T>
        requires std::same_as<T, ElementOf<List>>
    static bool add_unique(List& list, std::vector<T> values, bool is_null_allowed = false) {
        bool are_all_added = true;
        for (T value : values) are_all_added &= add_unique(list, std::move(value), is_null_allowed);
        constexpr bool IS_PLAIN = std::is_arithmetic_v<T> || std::is_enum_v<T> || IS_TEXT<T>;
        return collection_or_null(list) && (are_all_added || !IS_PLAIN);
    }

    template <class List>
        requires std::is_enum_v<ElementOf<List>>
    static bool add_unique_enum(List& list, ElementOf<List> value) {
        return add_unique(list, value);
    }

private:
    template <class T>
    static constexpr bool IS_TEXT = std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>;

    template <class List>
    static int count_of(const List& list) {
        const auto* items = collection_or_null(list);
        return items ? static_cast<int>(std::size(*items)) : 0;
    }

    template <class T>
    static bool is_null(const T& value) {
        if constexpr (IS_TEXT<T>) {
            return value == T() || value == "";
        } else if constexpr (requires { *value; }) {
            return !value;
        } else {
            return false;
        }
    }

    template <class List>
    static bool is_new(const List& list, const ElementOf<List>& value, bool is_null_allowed) {
        return (is_null_allowed || !is_null(value)) && !CollectionExtensions::contains(list, value);
    }
};

}  // namespace Ostrik
