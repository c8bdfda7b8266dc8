/*
 * Splits, trims, pads, compares and converts UTF-8 text. The functions that count or map
 * characters decode through next_character, and those that build UTF-8 from code points encode
 * through append_character, so malformed input becomes U+FFFD in both directions. Splitting,
 * trimming and wildcards work on bytes instead. Trimming and first_characters return views into
 * the caller's text, which must outlive them.
 */
#include "engine/core/text/strings.h"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Engine {
namespace {

constexpr std::size_t NOT_FOUND = std::string_view::npos;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// `find` gets the remaining text and returns a position within it. When empty pieces are kept
// there is at least one piece, and a separator at the end adds an empty last one: "a;" gives "a"
// and "". An empty separator would match without advancing, so the text then stays in one piece.
template <class Find>
std::vector<std::string> split_with(std::string_view text, std::size_t separator_size, EmptyPieces empty, Find find) {
    std::vector<std::string> pieces;
    while (true) {
        const std::size_t end = separator_size == 0 ? NOT_FOUND : find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        if (end == NOT_FOUND) return pieces;
        text.remove_prefix(end + separator_size);
    }
}

// Maps one code point to one code point, so "ß" stays as it is in upper case. The byte length can
// still change, which is why a new string is built.
std::string map_characters(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string mapped;
    for (std::size_t at = 0; at < text.size();) append_character(mapped, map(next_character(text, at)));
    return mapped;
}

// The min keeps the unsigned subtraction from wrapping when the text is already wider.
std::size_t missing_width(std::string_view text, std::size_t width) {
    return width - std::min(width, character_count(text));
}

}  // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    return split_with(text, separator.size(), empty, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> split(std::string_view text, char separator, EmptyPieces empty) {
    return split(text, std::string_view(&separator, 1), empty);
}

// Each byte of `separators` is a separator of its own, so they have to be ASCII.
std::vector<std::string> split_any(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return split_with(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::vector<std::string> split_lines(std::string_view text) {
    // "\r\n" is folded first; otherwise its two characters would count as two breaks with an empty
    // line between them.
    auto lines = split_any(replace_all(text, "\r\n", "\n"), "\r\n");
    // A final break ends the last line and does not start another: "a\n" is one line, "a\n\n" two,
    // and empty text none.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string_view trim(std::string_view text, std::string_view characters) {
    return trim_end(trim_start(text, characters), characters);
}

std::string_view trim_start(std::string_view text, std::string_view characters) {
    // When every character is trimmed the search gives npos, which the min turns into the end of
    // the text, leaving an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view trim_end(std::string_view text, std::string_view characters) {
    // Here npos + 1 wraps to 0, which again leaves an empty view.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

bool is_blank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (!u_isUWhiteSpace(next_character(text, at))) return false;
    }
    return true;
}

// Replaced text is not searched again, and an empty `from` changes nothing because split then
// returns the text whole. Adjacent matches rely on the empty piece between them being kept.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    return join(split(text, from), to);
}

std::string to_lower_ascii(std::string_view text) {
    std::string lower(text);
    for (char& character : lower) character = to_lower_ascii(character);
    return lower;
}

std::string to_upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) character = to_upper_ascii(character);
    return upper;
}

std::string to_lower(std::string_view text) {
    return map_characters(text, u_tolower);
}

std::string to_upper(std::string_view text) {
    return map_characters(text, u_toupper);
}

// Each text has its own position because characters that fold alike can differ in length: the
// Kelvin sign takes three bytes and "k" one. Comparing sizes up front would therefore be wrong.
bool equals_ignore_case(std::string_view a, std::string_view b) {
    std::size_t at_a = 0, at_b = 0;
    while (at_a < a.size() && at_b < b.size()) {
        if (u_foldCase(next_character(a, at_a), U_FOLD_CASE_DEFAULT) !=
            u_foldCase(next_character(b, at_b), U_FOLD_CASE_DEFAULT)) {
            return false;
        }
    }
    // Both must be used up, or a text would equal its own prefix.
    return at_a == a.size() && at_b == b.size();
}

bool contains_ignore_case(std::string_view text, std::string_view part) {
    return contains(to_upper(text), to_upper(part));
}

// Decodes the character at `position` and moves past it. `position` must be below the size.
// Malformed bytes give U+FFFD and still advance, which is what ends the loops built on this.
char32_t next_character(std::string_view text, std::size_t& position) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(reinterpret_cast<const std::uint8_t*>(text.data()), position, text.size(), character);
    return character;
}

void append_character(std::string& text, char32_t character) {
    // U8_APPEND_UNSAFE checks nothing, so values that UTF-8 cannot hold are replaced first.
    if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = REPLACEMENT_CHARACTER;
    char bytes[U8_MAX_LENGTH];
    std::size_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, character);
    text.append(bytes, count);
}

std::u16string to_utf16(std::string_view text) {
    std::u16string units;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = next_character(text, at);
        if (U_IS_BMP(character)) {
            units += static_cast<char16_t>(character);
        } else {
            // Characters beyond U+FFFF take a surrogate pair: U+1F600 becomes D83D DE00.
            // utf16_length counts by the same rule without building the string.
            units += {U16_LEAD(character), U16_TRAIL(character)};
        }
    }
    return units;
}

std::string to_utf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        UChar32 character = 0;
        // U16_NEXT hands back an unpaired surrogate as it is, and append_character then turns it
        // into U+FFFD.
        U16_NEXT(text, at, text.size(), character);
        append_character(bytes, character);
    }
    return bytes;
}

std::size_t utf16_length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size();) length += U16_LENGTH(next_character(text, at));
    return length;
}

// Counts code points, so a combining mark counts separately from its base letter.
std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) next_character(text, at);
    return count;
}

// Stops between characters, so a multi-byte sequence is not cut; a larger `count` returns the
// whole text.
std::string_view first_characters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (; count > 0 && end < text.size(); --count) next_character(text, end);
    return text.substr(0, end);
}

std::string pad_left(std::string_view text, std::size_t width, char fill) {
    return std::string(missing_width(text, width), fill).append(text);
}

std::string pad_right(std::string_view text, std::size_t width, char fill) {
    return std::string(text).append(missing_width(text, width), fill);
}

// Matches greedily and backtracks only to the last star. For "abcbd" and "a*bd", the star first
// takes nothing, "b" matches but "c" is not "d", so the star grows until "bd" fits at the end.
// Earlier stars need no retry, since they took as little text as possible and left the most for
// the rest.
bool matches_wildcard(std::string_view text, std::string_view pattern) {
    std::size_t at = 0, in_pattern = 0, last_star = NOT_FOUND, star_end = 0;
    while (at < text.size()) {
        const bool has_pattern = in_pattern < pattern.size();
        if (has_pattern && pattern[in_pattern] == '*') {
            last_star = in_pattern++;
            star_end = at;
        } else if (has_pattern && (pattern[in_pattern] == '?' || pattern[in_pattern] == text[at])) {
            ++in_pattern;
            ++at;
        } else if (last_star != NOT_FOUND) {
            in_pattern = last_star + 1;
            at = ++star_end;
        } else {
            return false;
        }
    }
    // With the text used up, only stars may remain in the pattern, as they also match nothing.
    return pattern.find_first_not_of('*', in_pattern) == NOT_FOUND;
}

}  // namespace Engine
