#pragma once

#include <algorithm>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "engine/core/args.h"
#include "engine/core/data/ordered_map.h"
#include "engine/core/data/value.h"
#include "engine/core/text/format.h"
#include "game/spine/definitions/unique.h"

namespace Trel {

/// Searches that answer with a neutral value where there is nothing to find, and the ways in which views pick their
/// arguments. "Absent" is a null pointer of any kind. What `std::ranges` does as well is left to it.
class CollectionHelper {
public:
    template <class List, class T>
    static bool contains(const List& list, const T& value) {
        if constexpr (std::floating_point<T>) {
            return contains_match(list, [&](T entry) { return std::abs(entry - value) <= TOLERANCE; });
        } else {
            return index_of(list, value) >= 0;
        }
    }

    template <class List, class Match>
    static bool contains_match(const List& list, Match match) {
        return std::ranges::any_of(list, match);
    }

    template <class List, class Other>
    static bool contains_any(const List& a, const Other& b) {
        return std::ranges::find_first_of(a, b) != std::ranges::end(a);
    }

    template <class List>
    static bool contains_null(const List& list) {
        return count_non_null(list) < std::ssize(list);
    }

    template <class Map>
    static bool contains_all_keys(const Map& map, const std::vector<std::string>& keys) {
        return std::ranges::all_of(keys, [&](const auto& key) { return map.contains(key); });
    }

    template <class List, class Match>
    static int count(const List& list, Match match) {
        return static_cast<int>(std::ranges::count_if(list, match));
    }

    template <class List>
    static int count_non_null(const List& list) {
        return count(list, [](const auto& entry) { return static_cast<bool>(entry); });
    }

    /// Logs the first pair that is two nulls, one entry twice, or two entries of one `UniqueID`.
    template <class T>
    static bool is_list_unique(const std::vector<T>& list) {
        for (std::size_t first = 0; first < list.size(); ++first) {
            for (std::size_t second = first + 1; second < list.size(); ++second) {
                if (!are_distinct(list[first], list[second])) return false;
            }
        }
        return true;
    }

    /// A copy of the first match, or the default value.
    template <class T, class Match>
    static T find(const std::vector<T>& list, Match match) {
        const auto found = std::ranges::find_if(list, match);
        return found == list.end() ? T() : *found;
    }

    template <class T, class Match>
    static std::vector<T> find_all(std::vector<T> list, Match match) {
        std::erase_if(list, std::not_fn(match));
        return list;
    }

    /// Of a value, or of the first entry that a predicate accepts; -1 for none.
    template <class List, class Target>
    static int index_of(const List& list, const Target& target) {
        const auto found = std::ranges::find_if(list, [&](const auto& entry) { return matches(entry, target); });
        return found == std::ranges::end(list) ? -1 : static_cast<int>(std::distance(std::ranges::begin(list), found));
    }

    template <class T, class Target>
    static int last_index_of(const std::vector<T>& list, const Target& target) {
        int index = static_cast<int>(list.size()) - 1;
        while (index >= 0 && !matches(list[index], target)) --index;
        return index;
    }

    /// Round the ends; the default value when `target` is not in the list.
    template <class T>
    static T get_next(const std::vector<T>& list, const T& target) {
        const int index = index_of(list, target);
        return index < 0 ? T() : list[(index + 1) % list.size()];
    }

    template <class T>
    static T get_previous(const std::vector<T>& list, const T& target) {
        const int index = index_of(list, target);
        return index < 0 ? T() : list[(index + list.size() - 1) % list.size()];
    }

    template <class T, class Items>
    static std::vector<T> join(std::vector<T> list, const Items& items) {
        list.insert(list.end(), std::ranges::begin(items), std::ranges::end(items));
        return list;
    }

    /// Only the first that is equal.
    template <class T>
    static void remove(std::vector<T>& list, const std::type_identity_t<T>& target) {
        if (const int index = index_of(list, target); index >= 0) list.erase(list.begin() + index);
    }

    template <class T>
    static void remove_all_null(std::vector<T>& list) {
        std::erase_if(list, [](const T& entry) { return !entry; });
    }

    /// Of keys with equal values the first wins.
    template <class Map>
    static auto transpose(const Map& map) {
        Engine::OrderedMap<typename Map::mapped_type, typename Map::key_type> transposed;
        for (const auto& [key, value] : map) transposed.try_emplace(value, key);
        return transposed;
    }

    template <class T>
    static T dequeue(std::deque<T>& queue) {
        if (queue.empty()) return T();
        T first = std::move(queue.front());
        queue.pop_front();
        return first;
    }

    template <class T>
    static bool enqueue_unique(std::deque<T>& queue, const std::type_identity_t<T>& item,
                               bool is_null_allowed = false) {
        if constexpr (IS_POINTER<T>) {
            if (!item && !is_null_allowed) return false;
        }
        if (contains(queue, item)) return false;
        queue.push_back(item);
        return true;
    }

    /// "{a=1,b=2}".
    template <class Map>
    static std::string to_debug_string(const Map& map) {
        std::string text;
        for (const auto& [key, value] : map) text += Engine::format(text.empty() ? "{0}={1}" : ",{0}={1}", key, value);
        return "{" + text + "}";
    }

    /// The member of a decoded object, when `is_wanted` accepts its kind.
    static bool try_get_object(const Engine::Value& map, std::string_view key, bool (Engine::Value::*is_wanted)() const,
                               Engine::Value& value, bool show_errors);

    /// The first argument of a text, list, callback or object type, depth first.
    template <class T>
    static T get(const Engine::Args& args) {
        return args.get<T>();
    }

    /// The first argument of a plain value type. The first nested list ends the search, whether or not it has one.
    template <class T>
    static T get(const Engine::Args& args, T default_value) {
        return get_at_offset(args, 0, default_value);
    }

    /// The argument of that type after `index` others, over all nested lists.
    template <class T>
    static T get_at(const Engine::Args& args, int index) {
        return index < 0 ? T() : args.find<T>(index).value_or(T());
    }

    template <class T>
    static std::vector<T> get_all(const Engine::Args& args) {
        return args.find_all<T>();
    }

    /// The double after `offset` others of its level; -1 is the first. The search moves into the first nested list.
    static double get_double(const Engine::Args& args, int offset = -1, double default_value = 0) {
        return get_at_offset(args, offset, default_value);
    }

    /// The text after `offset` others of its level, unless a nested list before it holds any text.
    static std::optional<std::string> get_string(const Engine::Args& args, int offset = -1);

private:
    static constexpr double TOLERANCE = 1e-7;

    template <class T>
    static constexpr bool IS_POINTER = requires(T pointer) { &*pointer; };

    template <class T, class Target>
    static bool matches(const T& entry, const Target& target) {
        if constexpr (std::predicate<Target, const T&>) {
            return target(entry);
        } else {
            return entry == target;
        }
    }

    template <class T>
    static T get_at_offset(const Engine::Args& args, int offset, T default_value) {
        int passed = 0;
        for (const Engine::Arg& argument : args) {
            if (const auto* nested = argument.Nested()) return get_at_offset(*nested, offset, default_value);
            if (const auto value = argument.as<T>(); value && passed++ >= offset) return *value;
        }
        return default_value;
    }

    /// Pointers are the same entry only when they point at one object; then the ids of their objects are compared.
    template <class T>
    static bool are_distinct(const T& a, const T& b) {
        if constexpr (IS_POINTER<T>) {
            if (!a && !b) return report("CollectionHelper: List contains more than one null");
            if (!a || !b) return true;
            if (a == b) return report_duplicate(*a, *b);
            if constexpr (std::derived_from<std::remove_cvref_t<decltype(*a)>, IUnique>)
                return have_distinct_ids(*a, *b);
            return true;
        } else {
            if constexpr (std::equality_comparable<T>) {
                if (a == b) return report_duplicate(a, b);
            }
            if constexpr (std::derived_from<T, IUnique>) return have_distinct_ids(a, b);
            return true;
        }
    }

    template <class T>
    static bool report_duplicate(const T& a, const T& b) {
        return report(Engine::format("CollectionHelper: List contains duplicate. [{0}] and [{1}] are the same",
                                     text_of(a), text_of(b)));
    }

    template <class T>
    static std::string text_of(const T& entry) {
        if constexpr (std::derived_from<T, IUnique>) {
            return entry.EditorDisplayName();
        } else {
            return Engine::to_text(entry);
        }
    }

    static bool have_distinct_ids(const IUnique& a, const IUnique& b);

    /// Logs the error, and answers false.
    static bool report(std::string_view error);
};

}  // namespace Trel
