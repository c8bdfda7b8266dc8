/*
 * Cleans and shortens text for keeping or for quoting in messages. Lengths are measured in
 * characters rather than bytes, and abridged_within applies abridged to each long quoted text that
 * it finds in a message.
 */
#include "engine/core/text/characters.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include <unicode/utf8.h>

#include "engine/core/text/strings.h"

namespace Engine {

std::string without_malformed(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        UChar32 character = 0;
        // Moves `at` past one sequence and gives a negative value if it is malformed, so "a", a
        // stray byte and "b" become "ab".
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), at, text.size(), character);
        if (character >= 0) kept.append(text.substr(start, at - start));
    }
    return kept;
}

std::string abridged(std::string_view text, std::size_t most) {
    const std::size_t count = character_count(text);
    if (count <= most) return std::string(text);
    return fmt::format("{}… ({} characters)", first_characters(text, most), count);
}

std::string abridged_within(std::string_view message, std::span<const std::string_view> quoted, std::size_t most) {
    std::vector<std::string_view> long_ones;
    for (const std::string_view text : quoted) {
        if (character_count(text) > most) long_ones.push_back(text);
    }
    // The longest first, so that one which holds another is found whole.
    std::ranges::sort(long_ones, std::ranges::greater{}, &std::string_view::size);
    std::string shortened(message);
    for (const std::string_view text : long_ones) shortened = replace_all(shortened, text, abridged(text, most));
    return shortened;
}

std::vector<std::string_view> pieces_of_command_line(int argument_count, const char* const* arguments) {
    std::vector<std::string_view> pieces;
    for (int index = 1; index < argument_count; ++index) {
        const std::string_view argument = arguments[index];
        pieces.push_back(argument);
        // The whole argument and its value are both listed, since a message may quote either. The
        // split is at the first equals sign: "--path=a=b" also gives "a=b".
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != argument.npos) {
            pieces.push_back(argument.substr(equals + 1));
        }
    }
    return pieces;
}

}  // namespace Engine
