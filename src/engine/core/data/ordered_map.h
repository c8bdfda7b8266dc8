#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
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
/// With `Remembered` above 0 (a power of two), a text-keyed map also remembers where its last lookups by each text's
/// address led, found or missing, so that a caller who keeps its key in one place finds it again without hashing:
/// an entry found is taken while the map has lost no entry since, a key missing while it has gained none either, and
/// either only when the text reads the same as when it was remembered. Such a map is for one thread at a time, even
/// to read.
template <class Key, class Mapped, class Hash = KeyHash<Key>, class Equal = std::equal_to<>, std::size_t Remembered = 0>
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
        if constexpr (IS_REMEMBERING) {
            if (const auto* remembered = m_recent.recall(key)) return remembered->is_found ? remembered->entry : end();
            const auto found = m_index.find(key);
            const bool is_found = found != m_index.end();
            m_recent.remember(key, is_found, is_found ? found->second : iterator{});
            return is_found ? found->second : end();
        } else {
            const auto found = m_index.find(key);
            return found == m_index.end() ? end() : found->second;
        }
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
        m_recent.forget_missing();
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
        m_recent.forget();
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
        m_recent.forget();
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

    /// Counts that move on whenever an entry may have gone (an erasure, a clear, an assignment to the map), and, for
    /// `Changes`, also when one was added: a place found in the map stays good while `Erasures` stands, and a key
    /// found missing stays missing while `Changes` does.
    /// Only for a map that remembers.
    std::uint64_t Erasures() const { return m_recent.Erasures(); }
    std::uint64_t Changes() const { return m_recent.Changes(); }

private:
    static constexpr bool IS_REMEMBERING = Remembered > 0 && std::is_same_v<Lookup, std::string_view>;
    static_assert((Remembered & (Remembered - 1)) == 0, "Remembered is a power of two");

    /// The lookups remembered, by the address of the text asked for. A copy or a move of the map starts with none,
    /// and so does the map moved from.
    class Recent {
    public:
        /// Keys up to this long are remembered when missing, as their text is kept here to be compared.
        static constexpr std::size_t MISSING_KEY_SIZE_MAX = 96;

        struct Slot {
            const char* text = nullptr;
            std::size_t size = 0;
            std::uint64_t changes = 0;
            bool is_found = false;
            iterator entry{};
            std::array<char, MISSING_KEY_SIZE_MAX> missing_key{};
        };

        Recent() = default;
        Recent(const Recent&) {}
        Recent(Recent&& other) noexcept { other.forget(); }
        Recent& operator=(const Recent&) {
            forget();
            return *this;
        }
        Recent& operator=(Recent&& other) noexcept {
            forget();
            other.forget();
            return *this;
        }

        const Slot* recall(std::string_view key) const {
            if (!m_slots || key.empty()) return nullptr;
            const Slot& slot = (*m_slots)[slot_of(key)];
            if (slot.text != key.data() || slot.size != key.size()) return nullptr;
            if (slot.changes != (slot.is_found ? m_erasures : m_changes)) return nullptr;
            const bool is_same = slot.is_found ? slot.entry->first == key
                                               : std::memcmp(slot.missing_key.data(), key.data(), key.size()) == 0;
            return is_same ? &slot : nullptr;
        }

        void remember(std::string_view key, bool is_found, iterator entry) {
            if (key.empty() || (!is_found && key.size() > MISSING_KEY_SIZE_MAX)) return;
            if (!m_slots) m_slots = std::make_unique<std::array<Slot, Remembered>>();
            Slot& slot = (*m_slots)[slot_of(key)];
            slot.text = key.data();
            slot.size = key.size();
            slot.changes = is_found ? m_erasures : m_changes;
            slot.is_found = is_found;
            slot.entry = entry;
            if (!is_found) std::memcpy(slot.missing_key.data(), key.data(), key.size());
        }

        /// After an entry was erased, or all.
        void forget() {
            ++m_erasures;
            ++m_changes;
        }
        /// After an entry was added.
        void forget_missing() { ++m_changes; }

        std::uint64_t Erasures() const { return m_erasures; }
        std::uint64_t Changes() const { return m_changes; }

    private:
        static std::size_t slot_of(std::string_view key) {
            const auto address = reinterpret_cast<std::uintptr_t>(key.data());
            return static_cast<std::size_t>(((address >> 3) * 0x9E3779B97F4A7C15ull) >> 40) & (Remembered - 1);
        }

        std::unique_ptr<std::array<Slot, Remembered>> m_slots;
        /// A slot of a key found holds the count of erasures when it was filled, one of a key missing the count of
        /// changes, either way; it is stale once the count has moved on. A slot never filled matches neither.
        std::uint64_t m_erasures = 1;
        std::uint64_t m_changes = 1;
    };

    /// An empty stand-in for the maps that remember nothing.
    struct Forgetful {
        void forget() {}
        void forget_missing() {}
    };

    std::list<value_type> m_entries;
    std::unordered_map<Key, iterator, Hash, Equal> m_index;
    [[no_unique_address]] mutable std::conditional_t<IS_REMEMBERING, Recent, Forgetful> m_recent;
};

}  // namespace Engine
