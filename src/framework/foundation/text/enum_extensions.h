#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/named_enum.h"

namespace Ostrik {

/// Stepping through an enumeration and showing its members.
class EnumExtensions {
public:
    /// Members follow their values read as unsigned, so negative ones come last. What is no enumeration stays.
    template <class T>
    static T get_next(T value, [[maybe_unused]] bool allow_cycling = true) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(next_value(Engine::EnumTable::of<T>(), static_cast<int>(value), allow_cycling));
        } else {
            return value;
        }
    }

    template <class T>
    static bool is_enum(bool log_warning = false) {
        if (log_warning && !std::is_enum_v<T>) warn_not_an_enum(typeid(T));
        return std::is_enum_v<T>;
    }
    template <class T>
    static bool is_enum(const T&, bool log_warning = false) {
        return is_enum<T>(log_warning);
    }

    /// `enum_valueOne` gives "Enum Value One".
    template <Engine::NamedEnum Enum>
    static std::string to_formatted_string(Enum value) {
        return to_words(Engine::enum_name(value));
    }

private:
    static int next_value(const Engine::EnumTable& table, int value, bool allow_cycling);
    static void warn_not_an_enum(std::type_index type);
    static std::string to_words(std::string_view name);
};

/// Between an enumeration and its number, whether or not a member has it.
class EnumInt32ToInt {
public:
    template <Engine::NamedEnum Enum>
    static constexpr int Convert(Enum value) {
        return static_cast<int>(value);
    }
    template <Engine::NamedEnum Enum>
    static constexpr Enum Convert(int value) {
        return static_cast<Enum>(value);
    }
};

}  // namespace Ostrik
