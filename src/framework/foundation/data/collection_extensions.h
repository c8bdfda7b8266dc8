#pragma once

#include <algorithm>
#include <ranges>
#include <type_traits>
#include <vector>

namespace Ostrik {

/// The helpers for collections take the collection itself, or a pointer or optional that may hold none.
template <class Holder>
constexpr auto* collection_or_null(Holder& holder) {
    if constexpr (std::ranges::range<Holder>) {
        return &holder;
    } else {
        return holder ? &*holder : nullptr;
    }
}

template <class Holder>
using ElementOf = std::ranges::range_value_t<decltype(*collection_or_null(std::declval<Holder&>()))>;

/// Queries that take a missing collection for an empty one.
class CollectionExtensions {
public:
    template <class Collection>
    static bool is_null_or_empty(const Collection& collection) {
        const auto* items = collection_or_null(collection);
        return !items || std::ranges::empty(*items);
    }

    template <class Collection>
    static bool contains(const Collection& collection, const ElementOf<Collection>& value) {
        const auto* items = collection_or_null(collection);
        return items && std::find(std::begin(*items), std::end(*items), value) != std::end(*items);
    }
};

/// For built-in arrays of any rank.
class ArrayExtensions {
public:
    /// True for exactly one index per dimension, each within its dimension.
    template <class Array>
    static bool is_index_valid_multi_dimensional(const Array&, const std::vector<int>& indexes) {
        return !indexes.empty() && indexes.size() == std::rank_v<Array> && are_within<Array>(indexes.data());
    }

private:
    template <class Array>
    static bool are_within([[maybe_unused]] const int* index) {
        if constexpr (std::is_array_v<Array>) {
            return *index >= 0 && *index < static_cast<int>(std::extent_v<Array>) &&
                   are_within<std::remove_extent_t<Array>>(index + 1);
        } else {
            return true;
        }
    }
};

/// Views that copy nothing; their source must outlive them.
class EnumerableExtensions {
public:
    /// Read-only, with no way back to the source.
    template <std::ranges::forward_range Sequence>
    static auto create_pure_enumerable(const Sequence& source) {
        return PureEnumerable<Sequence>(source);
    }

    template <class Sequence>
    static auto without_last(const Sequence& source) {
        const auto* items = collection_or_null(source);
        Window<decltype(std::begin(*items))> window;
        if (!items) return window;
        window.first = window.last = std::begin(*items);
        if (window.first != std::end(*items))
            std::advance(window.last, std::distance(window.first, std::end(*items)) - 1);
        return window;
    }

private:
    template <class Iterator>
    struct Window {
        Iterator first{}, last{};

        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };

    template <class Sequence>
    class PureEnumerable {
    public:
        explicit PureEnumerable(const Sequence& source) : m_source(&source) {}

        auto begin() const { return std::begin(*m_source); }
        auto end() const { return std::end(*m_source); }

    private:
        const Sequence* m_source;
    };
};

}  // namespace Ostrik
