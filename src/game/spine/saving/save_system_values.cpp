/*
 * Reads and writes single values in the store's int, float, double and string maps. Bools are kept
 * as ints, and dates and time spans as decimal text in the string map. A write passes the key
 * check, then for float and double a finite check, and reaches store, which marks the data as
 * modified only on a real change. Getters give the caller's default when the key is rejected or
 * absent. Entry avoids repeated lookups by holding a pointer into the map and using the map's
 * counters to tell when to search again.
 */
#include <cmath>
#include <type_traits>

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/core/text/number_text.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/spine/saving/save_data.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

using Key = SaveSystem::Key;

template <class T, class Value>
void store(SaveMap<T>& map, Key key, const Value& value) {
    const auto [entry, is_new] = map.try_emplace(key, value);
    // The is_new test matters: try_emplace has already put the value in, so a new entry would
    // otherwise look unchanged and the data would not be marked as modified.
    if (!is_new && entry->second == value) return;
    entry->second = value;
    SaveSystem::set_is_data_modified(true);
}

// NaN must be kept out for store's sake too: it never equals itself, so each write of it would
// count as a change.
bool is_storable(Key key, double value) {
    if (std::isfinite(value)) return true;
    Ostrik::DebugManager::log_error(std::isnan(value) ? fmt::format("SaveSystem: {} save_value is NaN!", key)
                                                      : fmt::format("SaveSystem: {} save_value is infinity!", key));
    return false;
}

template <class T>
SaveMap<T>& map_of(SaveData& contents) {
    if constexpr (std::is_same_v<T, int>) {
        return contents.int_map;
    } else {
        return contents.double_map;
    }
}

}  // namespace

template <class T>
T* SaveSystem::Entry<T>::find() const {
    auto& map = map_of<T>(contents());
    // A held pointer can only be broken by an erasure, so insertions are ignored. Without one, the
    // key may have been added since, so any change calls for a new search. This relies on the map
    // keeping its elements in place when it grows.
    if (m_seen == (m_value ? map.Erasures() : map.Changes())) return m_value;
    m_value = map.get(m_key);
    // Chooses the counter again, because the search may have turned a null pointer into a found
    // one or the reverse.
    m_seen = m_value ? map.Erasures() : map.Changes();
    return m_value;
}

template <class T>
T SaveSystem::Entry<T>::get(T default_value) const {
    if constexpr (std::is_same_v<T, int>) {
        // Leaves an empty key to the ordinary getter, whose key check deals with it.
        if (m_key.empty()) return get_int(m_key, default_value);
    } else {
        if (m_key.empty()) return get_double(m_key, default_value);
    }
    const T* value = find();
    return value ? *value : default_value;
}

template <class T>
void SaveSystem::Entry<T>::set(T value) {
    if (!is_valid(m_key)) return;
    if constexpr (std::is_same_v<T, double>) {
        if (!is_storable(m_key, value)) return;
    }
    T* stored = find();
    // The cached pointer stays null after this insertion; the next find sees that Changes has
    // moved and picks up the new element.
    if (!stored) return store(map_of<T>(contents()), m_key, value);
    if (*stored == value) return;
    *stored = value;
    // Writing through the pointer bypasses store, so the comparison and this mark are repeated
    // here.
    set_is_data_modified(true);
}

// The member definitions are in this source file, so other files can link only against these two
// instantiations.
template class SaveSystem::Entry<int>;
template class SaveSystem::Entry<double>;

int SaveSystem::get_int(Key key, int default_value) {
    if (!is_valid(key, "SaveSystem: save_key for int is invalid")) return default_value;
    return contents().int_map.value_or(key, default_value);
}

float SaveSystem::get_float(Key key, float default_value) {
    if (!is_valid(key, "SaveSystem: save_key for float is invalid")) return default_value;
    return contents().float_map.value_or(key, default_value);
}

double SaveSystem::get_double(Key key, double default_value) {
    if (!is_valid(key, "SaveSystem: save_key for double is invalid")) return default_value;
    return contents().double_map.value_or(key, default_value);
}

std::string SaveSystem::get_string(Key key, std::string_view default_value) {
    const std::string* stored =
        is_valid(key, "SaveSystem: save_key for string is invalid") ? contents().string_map.get(key) : nullptr;
    return stored ? *stored : std::string(default_value);
}

// Any nonzero int reads as true, and the default travels through get_int as 0 or 1.
bool SaveSystem::get_bool(Key key, bool default_value) {
    return is_valid(key, "SaveSystem: save_key for bool is invalid") ? get_int(key, default_value) != 0 : default_value;
}

// Text that is not a number gives the default quietly. A number that is no valid date is reported
// to the console first, then gives the default as well.
Engine::DateTime SaveSystem::get_date(Key key, Engine::DateTime default_value) {
    if (!is_valid(key, "SaveSystem: save_key is invalid for DateTime")) return default_value;
    const auto binary = Engine::parse_int64(get_string(key));
    if (!binary) return default_value;

    const auto date = Engine::DateTime::from_binary(*binary);
    if (!date)
        Engine::Console::exception(std::make_exception_ptr(Engine::FormatError(fmt::format("{} holds no date", key))));
    return date.value_or(default_value);
}

Engine::TimeSpan SaveSystem::get_time_span(Key key, Engine::TimeSpan default_value) {
    const auto ticks = is_valid(key) ? Engine::parse_int64(get_string(key)) : std::nullopt;
    return ticks ? Engine::TimeSpan::from_ticks(*ticks) : default_value;
}

void SaveSystem::set_int(Key key, int value) {
    if (is_valid(key)) store(contents().int_map, key, value);
}

void SaveSystem::set_float(Key key, float value) {
    if (is_valid(key) && is_storable(key, value)) store(contents().float_map, key, value);
}

void SaveSystem::set_double(Key key, double value) {
    if (is_valid(key) && is_storable(key, value)) store(contents().double_map, key, value);
}

void SaveSystem::set_string(Key key, std::string_view value) {
    if (is_valid(key)) store(contents().string_map, key, value);
}

void SaveSystem::set_date(Key key, Engine::DateTime date) {
    set_string(key, std::to_string(date.to_binary()));
}

void SaveSystem::set_time_span(Key key, Engine::TimeSpan span) {
    set_string(key, std::to_string(span.Ticks()));
}

// The sum of two ints is exact in double, so it cannot overflow before saturate turns it back into
// an int.
void SaveSystem::increment_int(Key key, int amount) {
    set_int(key, Engine::saturate(static_cast<double>(get_int(key)) + amount));
}

}  // namespace Trel
