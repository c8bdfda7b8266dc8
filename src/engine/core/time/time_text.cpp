/*
 * Splits date and span patterns into fields and scans texts piece by piece. A pattern becomes an
 * ordered list of letter runs and literals for the caller to walk. A scanner views the unread text
 * without owning it and moves its start past what it has matched, so after a failed match the
 * caller can try another form. Fractions of a second are handled as seven digits, which equal a
 * count of ticks.
 */
#include "engine/core/time/time_text.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/error.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/time_span.h"

namespace Engine::Detail {
namespace {

constexpr std::size_t FRACTION_DIGITS = 7;

std::string standard_pattern(char letter, const DateSymbols& symbols) {
    switch (letter) {
        case 'd': return symbols.short_date;
        case 'D': return symbols.long_date;
        case 't': return symbols.short_time;
        case 'T': return symbols.long_time;
        case 'f': return symbols.long_date + " " + symbols.short_time;
        case 'F': return symbols.long_date + " " + symbols.long_time;
        case 'g': return symbols.short_date + " " + symbols.short_time;
        case 'G': return symbols.short_date + " " + symbols.long_time;
        case 'o':
        case 'O': return "yyyy-MM-dd'T'HH:mm:ss.fffffffK";
        case 'r':
        // M is a pattern letter, so without the quotes GMT would be split around an M field.
        case 'R': return "ddd, dd MMM yyyy HH:mm:ss 'GMT'";
        case 's': return "yyyy-MM-dd'T'HH:mm:ss";
        case 'u': return "yyyy-MM-dd HH:mm:ss'Z'";
        default: throw FormatError(fmt::format("'{}' is no date pattern.", letter));
    }
}

}  // namespace

std::vector<PatternField> split_pattern(std::string_view pattern, std::string_view letters) {
    std::vector<PatternField> fields;
    for (std::size_t at = 0; at < pattern.size();) {
        const char character = pattern[at];
        std::size_t end = at + 1;
        if (letters.find(character) != std::string_view::npos) {
            end = std::min(pattern.find_first_not_of(character, at), pattern.size());
            fields.push_back({character, static_cast<int>(end - at)});
        } else if (character == '\'' || character == '"' || character == '\\') {
            const std::size_t last = character == '\\' ? at + 1 : pattern.find(character, at + 1);
            // One test covers both cases: a missing closing quote gives npos, and a final
            // backslash has nothing after it.
            if (last >= pattern.size()) throw FormatError(fmt::format("The pattern \"{}\" is cut short.", pattern));
            fields.push_back({.literal = std::string(pattern.substr(at + 1, character == '\\' ? 1 : last - at - 1))});
            end = last + 1;
        } else if (character != '%') {
            fields.push_back({.literal = {character}});
        }
        at = end;
    }
    return fields;
}

std::vector<PatternField> date_fields(std::string_view pattern, const DateSymbols& symbols) {
    constexpr std::string_view LETTERS = "yMdHhmsfFtzK/";
    // "%d" has two characters and so comes this way; split_pattern drops the percent sign and
    // leaves a single d field, whereas "d" alone means the short date.
    if (pattern.size() > 1) return split_pattern(pattern, LETTERS);
    return split_pattern(standard_pattern(pattern.empty() ? 'G' : pattern[0], symbols), LETTERS);
}

std::string fraction_digits(std::int64_t ticks, int count) {
    // The remainder is taken before abs, since MIN has no absolute value in 64 bits. Digits are
    // cut, not rounded: 15,678,900 ticks with a count of 2 give "56".
    return fmt::format("{:07}", std::abs(ticks % TimeSpan::TICKS_PER_SECOND)).substr(0, count);
}

std::size_t TimeScanner::DigitsAhead() const {
    return std::ranges::find_if_not(m_rest, is_ascii_digit) - m_rest.begin();
}

bool TimeScanner::take(std::string_view expected) {
    // Near the end substr returns less than expected, which fails the comparison, so remove_prefix
    // cannot pass the end.
    if (to_lower_ascii(m_rest.substr(0, expected.size())) != to_lower_ascii(expected)) return false;
    m_rest.remove_prefix(expected.size());
    return true;
}

void TimeScanner::skip(std::string_view characters) {
    m_rest = trim_start(m_rest, characters);
}

std::optional<int> TimeScanner::number(std::size_t least, std::size_t most) {
    // Digits past `most` stay for the next reader: with a `most` of 2, "123" gives 12 and leaves
    // "3".
    const std::size_t count = std::min(DigitsAhead(), most);
    if (count < least) return std::nullopt;
    const auto number = parse_int(m_rest.substr(0, count));
    m_rest.remove_prefix(count);
    return number;
}

std::optional<int> TimeScanner::fraction(std::size_t least, std::size_t most) {
    const std::size_t count = std::min(DigitsAhead(), most);
    if (count < least) return std::nullopt;
    std::string digits(m_rest.substr(0, count));
    // Zeros on the right make the digits a tick count: "5" becomes "5000000", half a second.
    // Digits after the seventh are dropped.
    digits.resize(FRACTION_DIGITS, '0');
    m_rest.remove_prefix(count);
    return parse_int(digits);
}

}  // namespace Engine::Detail
