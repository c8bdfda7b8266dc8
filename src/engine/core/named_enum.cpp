/*
 * Builds an enumeration's table from the text of its declaration and looks members up in it by
 * name or by value. The constructor splits that text at commas and repeats the compiler's
 * numbering; the names stay views into it.
 */
#include "engine/core/named_enum.h"

#include <cstdlib>

#include "engine/core/error.h"

namespace Engine {
namespace {

std::string_view without_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int read_literal(std::string_view text) {
    std::string digits(text);
    // strtoll would stop at a digit separator, so 1'000 becomes 1000 first. Base 0 then lets the
    // prefix decide: 0x10 gives 16 and 010 gives 8.
    std::erase(digits, '\'');
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 0);
    if (*end != '\0') throw FormatError(fmt::format("the enumeration value '{}' is not an integer literal", text));
    return static_cast<int>(value);
}

}  // namespace

EnumTable::EnumTable(std::string_view declaration) {
    for (std::size_t start = 0; start < declaration.size();) {
        const auto end = std::min(declaration.find(',', start), declaration.size());
        const auto entry = declaration.substr(start, end - start);
        start = end + 1;

        const auto equals = entry.find('=');
        const auto name = without_blanks(entry.substr(0, equals));
        // A trailing comma leaves a blank last entry.
        if (name.empty()) continue;
        if (equals != entry.npos) {
            m_members.push_back({name, read_literal(without_blanks(entry.substr(equals + 1)))});
        } else {
            // In "Invalid = -1, Sunny" the second gets -1 + 1 = 0.
            m_members.push_back({name, m_members.empty() ? 0 : m_members.back().value + 1});
        }
    }
    m_by_value = m_members;
    // Sorted for the binary search in name_of; stable, so of several names with one value the
    // first declared wins.
    std::ranges::stable_sort(m_by_value, {}, &Member::value);
}

std::string_view EnumTable::name_of(int value) const {
    const auto member = std::ranges::lower_bound(m_by_value, value, {}, &Member::value);
    return member != m_by_value.end() && member->value == value ? member->name : "";
}

std::string EnumTable::to_string(int value) const {
    const auto name = name_of(value);
    return name.empty() ? std::to_string(value) : std::string(name);
}

std::optional<int> EnumTable::value_of(std::string_view name) const {
    const auto member = std::ranges::find(m_members, name, &Member::name);
    return member != m_members.end() ? std::optional(member->value) : std::nullopt;
}

}  // namespace Engine
