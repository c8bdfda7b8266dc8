#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text/culture.h"

// What the text forms of dates and spans share.
namespace Engine::Detail {

/// A run of one pattern letter, such as "yyyy", or (with no letter) text to be taken as it stands.
struct PatternField {
    char letter = 0;
    int count = 0;
    std::string literal;
};

/// Quotes and backslashes make literals. Throws FormatError for one that is left open.
std::vector<PatternField> split_pattern(std::string_view pattern, std::string_view letters);

/// The fields of a date pattern, with a one-letter pattern first replaced by what it stands for.
std::vector<PatternField> date_fields(std::string_view pattern, const DateSymbols& symbols);

/// The first `count` of the seven digits of the fraction of a second in `ticks`.
std::string fraction_digits(std::int64_t ticks, int count);

/// Reads a text from the left. What does not match is not consumed.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : m_rest(text) {}

    std::string_view Rest() const { return m_rest; }
    bool AtEnd() const { return m_rest.empty(); }
    std::size_t DigitsAhead() const;

    /// Ignores ASCII case.
    bool take(std::string_view expected);
    void skip(std::string_view characters);
    /// From `least` to `most` digits; `most` is at most 9.
    std::optional<int> number(std::size_t least, std::size_t most);
    /// Digits after a point, as ticks.
    std::optional<int> fraction(std::size_t least, std::size_t most);

private:
    std::string_view m_rest;
};

}  // namespace Engine::Detail
