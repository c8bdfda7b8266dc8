#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/data/collection_extensions.h"
#include "framework/foundation/data/object_parser.h"

namespace Ostrik {

/// Typed reads from a map of decoded values, by ObjectParser's rules. An absent map or key fails like a bad value.
class DictionaryExtensions {
public:
    using Value = Engine::Value;
    using DateTime = Engine::DateTime;
    using Key = std::string_view;
    template <class T>
    using Lookup = Engine::OrderedMap<std::string, T>;

    /// A map however it is held, or none.
    struct Dict {
        Dict(std::nullptr_t) {}
        Dict(const Engine::ValueMap& held) : map(&held) {}
        Dict(const Engine::ValueMap* held) : map(held) {}
        Dict(const std::shared_ptr<Engine::ValueMap>& held) : map(held.get()) {}
        template <std::same_as<Value> Held>
        Dict(const Held& held) : map(held.as_map().get()) {}

        const Engine::ValueMap* map = nullptr;
    };

    static bool try_get_bool(Dict dict, Key key, bool& value, bool show_errors = false);
    static bool try_get_string(Dict dict, Key key, std::string& value, bool show_errors = false);
    static bool try_get_int(Dict dict, Key key, int& value, bool show_errors = false);
    static bool try_get_double(Dict dict, Key key, double& value, bool show_errors = false);
    static bool try_get_float(Dict dict, Key key, float& value, bool show_errors = false);
    static bool try_get_date_time(Dict dict, Key key, DateTime& value, std::string_view string_format = {},
                                  bool show_errors = false);

    template <Engine::NamedEnum T>
    static bool try_get_enum(Dict dict, Key key, T& value, bool show_errors = false) {
        return read(dict, key, value, "try_get_enum", show_errors, ObjectParser::try_convert_to_enum<T>);
    }
    /// The value's text is looked up in `lookup_dict`.
    template <class T>
    static bool try_get_enum(Dict dict, Key key, const Lookup<T>& lookup_dict, T& value, bool show_errors = false) {
        const T* member = look_up(dict, key, lookup_dict, "try_get_enum", show_errors);
        value = member ? *member : T();
        return member != nullptr;
    }
    template <class T>
    static bool try_get_type(Dict dict, Key key, std::shared_ptr<T>& value, bool show_errors = false) {
        return read(dict, key, value, "try_get_type", show_errors, ObjectParser::try_convert_to_type<T>);
    }

    static bool bool_or_default(Dict dict, Key key, bool default_value = false, bool show_errors = false);
    static std::string string_or_default(Dict dict, Key key, std::string_view default_value = {},
                                         bool show_errors = false);
    static int int_or_default(Dict dict, Key key, int default_value = 0, bool show_errors = false);
    static double double_or_default(Dict dict, Key key, double default_value = 0, bool show_errors = false);
    static float float_or_default(Dict dict, Key key, float default_value = 0, bool show_errors = false);
    static DateTime date_time_or_default(Dict dict, Key key, DateTime default_value = {},
                                         std::string_view string_format = {}, bool show_errors = false);

    template <Engine::NamedEnum T>
    static T enum_or_default(Dict dict, Key key, T default_value = {}, bool show_errors = false) {
        return read_or(dict, key, default_value, "value_or_default_enum", show_errors,
                       ObjectParser::try_convert_to_enum<T>);
    }
    template <class T>
    static T enum_or_default(Dict dict, Key key, const Lookup<T>& lookup_dict, T default_value,
                             bool show_errors = false) {
        const T* member = look_up(dict, key, lookup_dict, "value_or_default_enum", show_errors);
        return member ? *member : default_value;
    }
    template <class T>
    static std::shared_ptr<T> type_or_default(Dict dict, Key key, std::shared_ptr<T> default_value = {},
                                              bool show_errors = false) {
        return read_or(dict, key, default_value, "value_or_default_type", show_errors,
                       ObjectParser::try_convert_to_type<T>);
    }

    /// For a map of any types, a pointer to one, or a Value.
    template <class Map, class Keys = std::initializer_list<std::string>>
    static bool contains_all_keys(const Map& dict, const Keys& keys) {
        if constexpr (std::is_same_v<Map, Value>) {
            return contains_all_keys(dict.as_map(), keys);
        } else {
            const auto* map = collection_or_null(dict);
            return map && std::ranges::all_of(keys, [&](const auto& key) { return map->contains(key); });
        }
    }

private:
    static const Value* find(Dict dict, Key key, std::string_view operation, bool show_errors);
    static void report(std::string_view operation, std::string_view problem, bool show_errors);

    template <class T, class Convert>
    static bool read(Dict dict, Key key, T& value, std::string_view operation, bool show_errors, Convert convert) {
        if (const Value* found = find(dict, key, operation, show_errors)) return convert(*found, value, show_errors);
        value = T();
        return false;
    }

    template <class T, class Convert>
    static T read_or(Dict dict, Key key, T default_value, std::string_view operation, bool show_errors,
                     Convert convert) {
        T value{};
        return read(dict, key, value, operation, show_errors, convert) ? value : default_value;
    }

    template <class T>
    static const T* look_up(Dict dict, Key key, const Lookup<T>& lookup_dict, std::string_view operation,
                            bool show_errors) {
        if (dict.map && lookup_dict.empty()) {
            report(operation, "lookup was null!", show_errors);
            return nullptr;
        }
        std::string text;
        if (!read(dict, key, text, operation, show_errors, ObjectParser::try_convert_to_string)) return nullptr;
        const T* member = lookup_dict.get(text);
        if (!member) report(operation, "Lookup Key not found in lookup dictionary: " + text, show_errors);
        return member;
    }
};

}  // namespace Ostrik
