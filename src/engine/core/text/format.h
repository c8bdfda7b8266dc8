#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/named_enum.h"
#include "engine/core/text/culture.h"

// Composite formatting, for texts that are data or that hold patterns: format("{0:N2} {1,30}", amount, name).
//
// Number patterns are a letter and an optional precision (D, E, F, G, N, P, R, X) or a picture ("0.##", "00",
// "#,##0.0;(0);none"). Dates and spans have their own. A malformed text or pattern throws FormatError. Without a
// culture the result is the same on every device.
namespace Engine {

std::string format_number(double number, std::string_view pattern, const Culture& culture = Culture::Invariant());
std::string format_number(float number, std::string_view pattern, const Culture& culture = Culture::Invariant());

namespace Detail {
/// `bits` is the number sign-extended; `size` its type's, in bytes.
std::string format_integer(std::uint64_t bits, bool is_signed, int size, std::string_view pattern, const Culture&);
}  // namespace Detail

template <std::integral Integer>
std::string format_number(Integer number, std::string_view pattern, const Culture& culture = Culture::Invariant()) {
    return Detail::format_integer(static_cast<std::uint64_t>(number), std::is_signed_v<Integer>, sizeof number, pattern,
                                  culture);
}

/// What "{0:pattern}" prints: "True", an enumeration member's name, nothing for a null, an object's `to_string`.
template <class T>
std::string to_text(const T& value, std::string_view pattern = {}, const Culture& culture = Culture::Invariant()) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return {value};
    } else if constexpr (std::is_arithmetic_v<T>) {
        return format_number(value, pattern, culture);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (pattern.empty() || pattern == "G") return enum_name(value);
        }
        return format_number(static_cast<std::underlying_type_t<T>>(value), pattern, culture);
    } else if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        return value ? value : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.to_string(pattern, culture); }) {
        return value.to_string(pattern, culture);
    } else if constexpr (requires { value.to_string(); }) {
        return std::string(value.to_string());
    } else if constexpr (requires { value.ToString(); }) {
        return std::string(value.ToString());
    } else if constexpr (requires { value.native(); }) {
        return value.native();
    } else {
        static_assert(requires { *value; }, "This type has no text form: give it a to_string().");
        return value ? Engine::to_text(*value, pattern, culture) : std::string();
    }
}

/// One argument of a composite format. It refers to its value, which must outlive it.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value)
        : m_value(&value), m_print([](const void* erased, std::string_view pattern, const Culture& culture) {
              return Engine::to_text(*static_cast<const T*>(erased), pattern, culture);
          }) {}

    std::string print(std::string_view pattern, const Culture& culture) const {
        return m_print(m_value, pattern, culture);
    }

private:
    const void* m_value;
    std::string (*m_print)(const void*, std::string_view, const Culture&);
};

std::string format_arguments(const Culture& culture, std::string_view text, std::span<const FormatArgument> arguments);

template <class... Arguments>
std::string format(const Culture& culture, std::string_view text, const Arguments&... arguments) {
    const std::array<FormatArgument, sizeof...(Arguments)> erased{FormatArgument(arguments)...};
    return format_arguments(culture, text, erased);
}

template <class... Arguments>
std::string format(std::string_view text, const Arguments&... arguments) {
    return Engine::format(Culture::Invariant(), text, arguments...);
}

}  // namespace Engine
