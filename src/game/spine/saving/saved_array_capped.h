/*
 * Keeps a bounded list in memory and mirrors it to one string, the elements' ids each followed by
 * '|'. The constructor loads it; add_item and remove_at change the array, raise the dirty flag and
 * save at once unless told not to. After set, or with auto_save off, the caller has to call save.
 * The elements in use sit at the front of a fixed-size array, and m_count marks where they end.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/text/format.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_system.h"

namespace Trel {

/// A list under one key of the save store, oldest first. It holds `Capacity` - 1 elements, then drops the oldest.
template <class T>
class SavedArrayCapped {
public:
    using IdToValue = Engine::Delegate<T(const std::string&)>;
    using ValueToId = Engine::Delegate<std::string(const T&)>;

    /// Loads the list. Without `action_value_to_id`, an element is stored as its text.
    SavedArrayCapped(std::string save_key, int size, IdToValue action_id_to_value,
                     ValueToId action_value_to_id = nullptr)
        : m_save_key(std::move(save_key)),
          m_array(std::max(size, 2)),
          m_action_id_to_value(std::move(action_id_to_value)),
          m_action_value_to_id(std::move(action_value_to_id)) {
        // Runs after all members are set, as it uses the converter and the array. The minimum size
        // of 2 leaves room for at least one element.
        load();
    }

    const std::string& SaveKey() const { return m_save_key; }
    int Capacity() const { return static_cast<int>(m_array.size()); }
    int Count() const { return m_count; }
    bool IsDirty() const { return m_is_dirty; }

    /// These reach every slot; those from `Count` on hold the default value.
    const T& operator[](int index) const { return m_array.at(index); }
    auto begin() const { return m_array.begin(); }
    auto end() const { return m_array.end(); }

    // Changes neither the count nor the store: a value set at or beyond Count is not written by
    // save. An index outside the array throws std::out_of_range.
    void set(int index, T value) {
        m_array.at(index) = std::move(value);
        m_is_dirty = true;
    }

    // With Capacity 4 and a, b, c in the list, adding d first removes a, then writes d to slot 2,
    // giving b, c, d. The inner removal does not save, so the string is written once.
    void add_item(T new_item, bool auto_save = true) {
        if (m_count == Capacity() - 1) remove_at(0, false);
        set(m_count++, std::move(new_item));
        if (auto_save) save();
    }

    /// An index outside the list is ignored.
    void remove_at(int index, bool auto_save = true) {
        if (index < 0 || index >= m_count) return;
        // Closes the gap by shifting the later elements one slot left; the last slot, now spare,
        // is then reset to T().
        std::move(m_array.begin() + index + 1, m_array.begin() + m_count, m_array.begin() + index);
        set(--m_count, T());
        if (auto_save) save();
    }

    void save() {
        if (!std::exchange(m_is_dirty, false)) return;
        std::string text;
        // An id must not contain '|', or it would come back as two elements.
        for (int index = 0; index < m_count; ++index) text += id_of(m_array[index]) + SEPARATOR;
        SaveSystem::set_string(m_save_key, text);
    }

    void load() {
        std::ranges::fill(m_array, T());
        m_count = 0;
        for (const auto& id : Engine::split(SaveSystem::get_string(m_save_key), SEPARATOR, Engine::EmptyPieces::Drop)) {
            try {
                // Caught just below, so the oldest Capacity - 1 ids are kept and each one beyond
                // them is reported.
                if (m_count == Capacity() - 1) throw Engine::ArgumentError("the list is full");
                // The slot is taken before the conversion, so an id that fails to convert still
                // occupies one, holding T().
                T& slot = m_array[m_count++];
                slot = m_action_id_to_value(id);
            } catch (const std::exception& error) {
                report(Engine::format("m_action_id_to_value exception for id '{0}': {1}", id, error.what()));
            }
        }
    }

private:
    static constexpr char SEPARATOR = '|';

    static void report(std::string_view error) { Ostrik::DebugManager::log_error("SavedArray", error); }

    std::string id_of(const T& value) const {
        try {
            return m_action_value_to_id ? m_action_value_to_id(value) : Engine::to_text(value);
        } catch (const std::exception& error) {
            report(Engine::format("m_action_value_to_id exception for value '{0}': {1}", value, error.what()));
            // Lets the remaining elements be saved; load drops the empty piece this leaves.
            return "";
        }
    }

    std::string m_save_key;
    std::vector<T> m_array;
    IdToValue m_action_id_to_value;
    ValueToId m_action_value_to_id;
    int m_count = 0;
    bool m_is_dirty = false;
};

}  // namespace Trel
