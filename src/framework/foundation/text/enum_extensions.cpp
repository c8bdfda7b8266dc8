#include "framework/foundation/text/enum_extensions.h"

#include "engine/core/console.h"
#include "engine/core/text/strings.h"
#include "engine/core/type_name.h"

namespace Ostrik {

int EnumExtensions::next_value(const Engine::EnumTable& table, int value, bool allow_cycling) {
    std::vector<unsigned> values;
    for (const auto& member : table.Members()) values.push_back(member.value);
    if (values.empty()) return value;
    std::ranges::sort(values);
    if (table.name_of(value).empty()) return static_cast<int>(values.front());

    const auto next = std::ranges::upper_bound(values, static_cast<unsigned>(value));
    if (next != values.end()) return static_cast<int>(*next);
    return allow_cycling ? static_cast<int>(values.front()) : value;
}

void EnumExtensions::warn_not_an_enum(std::type_index type) {
    Engine::Console::warning(fmt::format("EnumExtensions: is_enum: T [{}] is not an enum", Engine::type_name(type)));
}

std::string EnumExtensions::to_words(std::string_view name) {
    std::string words;
    bool is_at_word_start = true, follows_lower_case = false;
    for (const char character : name) {
        if (character == '_') {
            is_at_word_start = true;
        } else if (is_at_word_start || (follows_lower_case && Engine::is_ascii_upper(character))) {
            if (!words.empty()) words += ' ';
            words += Engine::to_upper_ascii(character);
            is_at_word_start = follows_lower_case = false;
        } else {
            words += character;
            follows_lower_case = Engine::is_ascii_lower(character);
        }
    }
    return words;
}

}  // namespace Ostrik
