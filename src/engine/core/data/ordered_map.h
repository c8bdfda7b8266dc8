#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace Engine {

/// std::hash, except that a text key can be looked up by any kind of text without a copy.
template <class Key>
struct KeyHash : std::hash<Key> {};

template <>
struct KeyHash<std::string> : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A hash map that enumerates in insertion order. References and iterators last until their own entry is erased.
template <class Key, class Mapped, class Hash = KeyHash<Key>, class Equal = std::equal_to<>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<const Key, Mapped>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using Lookup = std::conditional_t<std::is_same_v<Hash, KeyHash<std::string>>, std::string_view, const Key&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }
    explicit OrderedMap(std::size_t capacity, Hash hash = {}, Equal equal = {}) : m_index(capacity, hash, equal) {}
    OrderedMap(const OrderedMap& other) : OrderedMap(other.size(), other.m_index.hash_function(), other.key_eq()) {
        for (const auto& [key, value] : other) try_emplace(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    Equal key_eq() const { return m_index.key_eq(); }

    bool contains(Lookup key) const { return m_index.contains(key); }

    iterator find(Lookup key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : found->second;
    }
    const_iterator find(Lookup key) const { return const_cast<OrderedMap*>(this)->find(key); }

    /// Null when the key is missing.
    Mapped* get(Lookup key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const Mapped* get(Lookup key) const { return const_cast<OrderedMap*>(this)->get(key); }

    Mapped value_or(Lookup key, Mapped fallback = {}) const {
        const Mapped* value = get(key);
        return value ? *value : std::move(fallback);
    }

    Mapped& at(Lookup key) {
        Mapped* value = get(key);
        if (!value) throw ArgumentError("The key is not in the map.");
        return *value;
    }
    const Mapped& at(Lookup key) const { return const_cast<OrderedMap*>(this)->at(key); }

    /// Adds the key when it is missing.
    Mapped& operator[](Lookup key) { return try_emplace(key).first->second; }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(Lookup key, Arguments&&... arguments) {
        if (const auto found = find(key); found != end()) return {found, false};
        const auto entry = m_entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        m_index.emplace(entry->first, entry);
        return {entry, true};
    }

    /// A key that is already there keeps its place.
    std::pair<iterator, bool> insert_or_assign(Lookup key, Mapped value) {
        const auto found = find(key);
        if (found == end()) return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }

    iterator erase(const_iterator entry) {
        m_index.erase(entry->first);
        return m_entries.erase(entry);
    }
    bool erase(Lookup key) {
        const auto found = find(key);
        if (found == end()) return false;
        erase(found);
        return true;
    }
    void clear() {
        m_index.clear();
        m_entries.clear();
    }

    /// Copies, for walks during which the map may change.
    std::vector<Key> keys() const {
        std::vector<Key> keys;
        for (const auto& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Mapped> values() const {
        std::vector<Mapped> values;
        for (const auto& entry : m_entries) values.push_back(entry.second);
        return values;
    }

    /// The same entries in the same order.
    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    std::list<value_type> m_entries;
    std::unordered_map<Key, iterator, Hash, Equal> m_index;
};

}  // namespace Engine
