#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

/// Declares an `enum class` over int whose members know their names. Values are integer literals, or count on:
///
///     ENGINE_ENUM(Weather, Invalid = -1, Sunny, Stormy = 0x10);
///
/// Inside a class, use ENGINE_NESTED_ENUM.
#define ENGINE_ENUM(Name, ...) ENGINE_ENUM_WITH(inline, Name, __VA_ARGS__)
#define ENGINE_NESTED_ENUM(Name, ...) ENGINE_ENUM_WITH(friend, Name, __VA_ARGS__)
#define ENGINE_ENUM_WITH(linkage, Name, ...)                                   \
    enum class Name : int { __VA_ARGS__ };                                     \
    [[maybe_unused]] linkage constexpr const char* declared_members_of(Name) { \
        return #__VA_ARGS__;                                                   \
    }                                                                          \
    static_assert(true)

namespace Engine {

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T member) { declared_members_of(member); };

/// The names and values of one enumeration.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    /// `declaration` is the text between the braces, and must outlive the table.
    explicit EnumTable(std::string_view declaration);

    template <NamedEnum Enum>
    static const EnumTable& of() {
        static const EnumTable s_table(declared_members_of(Enum{}));
        return s_table;
    }

    /// In the order of their declaration.
    std::span<const Member> Members() const { return m_members; }

    /// Empty when no member has the value.
    std::string_view name_of(int value) const;

    /// The name, or the number when no member has it.
    std::string to_string(int value) const;

    std::optional<int> value_of(std::string_view name) const;

private:
    std::vector<Member> m_members;
    std::vector<Member> m_by_value;
};

/// The member's name, or its number when it has none.
template <NamedEnum Enum>
std::string enum_name(Enum member) {
    return EnumTable::of<Enum>().to_string(static_cast<int>(member));
}

/// The member of exactly this name.
template <NamedEnum Enum>
std::optional<Enum> enum_from_name(std::string_view name) {
    const auto value = EnumTable::of<Enum>().value_of(name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <NamedEnum Enum>
bool is_enum_member(Enum member) {
    return !EnumTable::of<Enum>().name_of(static_cast<int>(member)).empty();
}

/// In the order of their declaration.
template <NamedEnum Enum>
std::vector<Enum> enum_members() {
    std::vector<Enum> members;
    for (const auto& member : EnumTable::of<Enum>().Members()) members.push_back(static_cast<Enum>(member.value));
    return members;
}

}  // namespace Engine

template <Engine::NamedEnum Enum>
struct fmt::formatter<Enum> : fmt::formatter<std::string_view> {
    auto format(Enum member, fmt::format_context& context) const {
        return fmt::formatter<std::string_view>::format(Engine::enum_name(member), context);
    }
};
