#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are UTF-8. Nothing here depends on a locale; for what does, see culture.h.
namespace Engine {

enum class EmptyPieces { Keep, Drop };

/// An empty text is one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator, EmptyPieces = EmptyPieces::Keep);
std::vector<std::string> split(std::string_view text, char separator, EmptyPieces = EmptyPieces::Keep);
/// At each of the ASCII characters of `separators`.
std::vector<std::string> split_any(std::string_view text, std::string_view separators, EmptyPieces = EmptyPieces::Keep);
/// At "\r\n", "\n" and "\r". A break at the very end starts no further line.
std::vector<std::string> split_lines(std::string_view text);

template <class Texts>
std::string join(const Texts& texts, std::string_view separator) {
    std::string joined;
    bool is_first = true;
    for (const auto& text : texts) {
        if (!is_first) joined += separator;
        joined += text;
        is_first = false;
    }
    return joined;
}

inline constexpr std::string_view ASCII_WHITE_SPACE = " \t\n\v\f\r";

/// These three return a view into `text`.
std::string_view trim(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);
std::string_view trim_start(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);
std::string_view trim_end(std::string_view text, std::string_view characters = ASCII_WHITE_SPACE);

/// Empty, or only white space of any script.
bool is_blank(std::string_view text);

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_ascii_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_ascii_lower(char c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_ascii_letter(char c) {
    return is_ascii_upper(c) || is_ascii_lower(c);
}
constexpr char to_lower_ascii(char c) {
    return is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char to_upper_ascii(char c) {
    return is_ascii_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string to_lower_ascii(std::string_view text);
std::string to_upper_ascii(std::string_view text);

/// Character for character, in every script and the same in every language.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
bool equals_ignore_case(std::string_view a, std::string_view b);
bool contains_ignore_case(std::string_view text, std::string_view part);

/// The character at `position`, which moves past it. Malformed bytes read as U+FFFD.
char32_t next_character(std::string_view text, std::size_t& position);
void append_character(std::string& text, char32_t character);

std::u16string to_utf16(std::string_view text);
/// A lone surrogate becomes U+FFFD.
std::string to_utf8(std::u16string_view text);
std::size_t utf16_length(std::string_view text);

std::size_t character_count(std::string_view text);
/// The first `count` characters, or all there are: a view into `text` that never ends inside a character.
std::string_view first_characters(std::string_view text, std::size_t count);

/// Filled up to `width` characters.
std::string pad_left(std::string_view text, std::size_t width, char fill = ' ');
std::string pad_right(std::string_view text, std::size_t width, char fill = ' ');

/// `*` stands for any run of bytes, `?` for one.
bool matches_wildcard(std::string_view text, std::string_view pattern);

}  // namespace Engine
