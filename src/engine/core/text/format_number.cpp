/*
 * Formats numbers by a standard letter pattern or by a picture. Finite values become
 * DecimalDigits, which are scaled, rounded and only then laid out, so a value that rounds to zero
 * has lost its sign before the sign is printed. Integers with an empty, D or X pattern, and reals
 * with R, skip that path. Any pattern that StandardPattern::parse does not recognise is treated as
 * a picture.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/text/decimal_digits.h"
#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

/// A letter and at most two digits, such as "N2".
struct StandardPattern {
    char kind;
    bool is_lower;
    std::optional<int> precision;

    // An empty pattern counts as G. Without digits after the letter parse_int gives nothing, so
    // "N" leaves the precision open for each kind to choose, while "N0" asks for zero decimals.
    // "N100" is too long and becomes a picture.
    static std::optional<StandardPattern> parse(std::string_view pattern) {
        if (pattern.empty()) return StandardPattern{'G', false};
        if (pattern.size() > 3 || !is_ascii_letter(pattern[0])) return std::nullopt;
        if (!std::ranges::all_of(pattern.substr(1), is_ascii_digit)) return std::nullopt;
        return StandardPattern{to_upper_ascii(pattern[0]), is_ascii_lower(pattern[0]), parse_int(pattern.substr(1))};
    }
};

// Tells whether a separator follows a digit that has this many digits to its right. With a first
// group of 3 and further groups of 2, 1234567 gets separators where 5 and 3 digits remain:
// 12,34,567. The last digit gives a negative difference and so no separator. `group_size` is a
// divisor and must not be zero.
bool ends_group(int digits_to_the_right, const NumberSymbols& symbols) {
    const int beyond_first = digits_to_the_right - symbols.first_group_size;
    return beyond_first >= 0 && beyond_first % symbols.group_size == 0;
}

std::string fixed_text(DecimalDigits number, int decimals, bool is_grouped, const NumberSymbols& symbols) {
    // The sum turns decimal places into a count of digits. For -0.004 with two decimals, digits
    // "4" and point -2 give a count of 0; the 4 rounds down and the result is "0.00" without a
    // sign.
    number.round(number.point + decimals);
    std::string text = number.is_negative ? "-" : "";
    const std::string whole = number.point > 0 ? number.whole() : "0";
    int remaining = static_cast<int>(whole.size());
    for (const char digit : whole) {
        text += digit;
        if (is_grouped && ends_group(--remaining, symbols)) text += symbols.group_separator;
    }
    if (decimals > 0) text += symbols.decimal_separator + number.fraction(decimals);
    return text;
}

std::string standard_text(DecimalDigits number, const StandardPattern& pattern, int type_precision,
                          const NumberSymbols& symbols) {
    const char exponent_letter = pattern.is_lower ? 'e' : 'E';
    switch (pattern.kind) {
        case 'F': return fixed_text(number, pattern.precision.value_or(2), false, symbols);
        case 'N': return fixed_text(number, pattern.precision.value_or(2), true, symbols);
        case 'P':
            // Moving the point by two multiplies by a hundred. Zero has to go back to point 0, or
            // whole() would fill the two places and print "00".
            number.point += 2;
            if (number.digits.empty()) number = {};
            return fixed_text(number, pattern.precision.value_or(2), true, symbols) + symbols.percent_suffix;
        case 'E': {
            const int decimals = pattern.precision.value_or(6);
            number.round(decimals + 1);
            // The exponent moves out of the number, leaving one digit before the point. 1234.5 as
            // "E2" rounds to digits "123" with point 4, so the exponent is 3 and the text
            // "1.23E+003". Rounding comes first because a carry can raise the exponent.
            const int exponent = number.digits.empty() ? 0 : std::exchange(number.point, 1) - 1;
            return fmt::format("{}{}{:+04}", fixed_text(number, decimals, false, symbols), exponent_letter, exponent);
        }
        case 'G': {
            // A missing precision compares as less than 0, so both "G" and "G0" fall back to the
            // precision of the type.
            const int precision = pattern.precision > 0 ? *pattern.precision : type_precision;
            number.round(precision);
            return number.general(precision, symbols.decimal_separator, exponent_letter);
        }
        // Also reached by R for an integer and by D or X for a real number.
        default: throw FormatError(fmt::format("'{}' is no pattern for this kind of number.", pattern.kind));
    }
}

/// One section of a picture such as "#,##0.0#%".
class Picture {
public:
    // The constructor compiles the section into symbols and counts, which both other public
    // methods rely on. Commas still pending at the end followed the last whole digit, and each
    // divides by a thousand: "0,," shows 12345678 as 12.
    explicit Picture(std::string_view section) {
        for (std::size_t at = 0; at < section.size(); ++at) read_symbol(section, at);
        m_scale -= 3 * m_pending_commas;
    }

    // Must run before lay_out, which prints the digits as they are. Zero is not scaled, so that
    // its point stays 0.
    void scale_and_round(DecimalDigits& number) const {
        if (!number.digits.empty()) number.point += m_scale;
        number.round(number.point + m_decimal_places);
    }

    // Walks the symbols in order and fills the digit places from a whole part and a fraction
    // prepared beforehand. Optional decimals vanish when they are trailing zeros: 1.5 prints as
    // "1.5" with "0.0#" and as "1.50" with "0.00".
    std::string lay_out(const DecimalDigits& number, const NumberSymbols& symbols) const {
        const std::string whole = pad_left(number.whole(), m_least_whole, '0');
        std::string fraction(trim_end(number.fraction(m_decimal_places), "0"));
        fraction = pad_right(fraction, m_least_decimals, '0');

        std::string text;
        int unwritten = static_cast<int>(whole.size()), places_left = m_whole_places;
        // Writes whole digits until `keep_back` remain for later places. The first place thus
        // takes all surplus digits, and places beyond the number's length write nothing:
        // "000-0000" turns 15551234 into "1555-1234".
        const auto write_whole_digits = [&](int keep_back) {
            while (unwritten > keep_back) {
                text += whole[whole.size() - unwritten];
                // ends_group stands first because its argument counts the digit just written;
                // behind m_is_grouped it would be skipped and the loop would not end.
                if (ends_group(--unwritten, symbols) && m_is_grouped) text += symbols.group_separator;
            }
        };
        std::size_t next_decimal = 0;
        for (const auto& [role, character] : m_symbols) {
            if (role == Role::Literal) text += character;
            if (role == Role::WholeDigit) write_whole_digits(--places_left);
            // Flushes digits that no place has taken, as for ".00", which has no whole places.
            if (role == Role::Point) write_whole_digits(0);
            if (role == Role::Point && !fraction.empty()) text += symbols.decimal_separator;
            if (role == Role::Decimal && next_decimal < fraction.size()) text += fraction[next_decimal++];
        }
        return text;
    }

private:
    enum class Role { Literal, WholeDigit, Point, Decimal };

    // Reads one symbol at `at`. Quotes and backslashes move `at` on to the last character they
    // use, and the constructor's loop then steps past it. An unclosed quote runs to the end of the
    // section.
    void read_symbol(std::string_view section, std::size_t& at) {
        const char character = section[at];
        if (character == '0' || character == '#') {
            add_digit(character == '0');
        } else if (character == '.') {
            if (!std::exchange(m_has_point, true)) m_symbols.emplace_back(Role::Point, character);
        } else if (character == ',') {
            // Commas before the first digit or after the point have no effect.
            if (!m_has_point && m_whole_places > 0) ++m_pending_commas;
        } else if (character == '\'' || character == '"') {
            while (++at < section.size() && section[at] != character)
                m_symbols.emplace_back(Role::Literal, section[at]);
        } else if (character == '\\') {
            if (++at < section.size()) m_symbols.emplace_back(Role::Literal, section[at]);
        } else {
            if (character == '%') m_scale += 2;
            m_symbols.emplace_back(Role::Literal, character);
        }
    }

    void add_digit(bool is_required) {
        m_symbols.emplace_back(m_has_point ? Role::Decimal : Role::WholeDigit, '0');
        if (m_has_point) {
            ++m_decimal_places;
            // The last '0' decides, so "0.#0" requires two decimals.
            if (is_required) m_least_decimals = m_decimal_places;
            return;
        }
        ++m_whole_places;
        // From the first '0' on, every whole place is required: "0##" pads to three digits.
        if (is_required || m_least_whole > 0) ++m_least_whole;
        // A comma between digits asks for groups; one after the last digit divides by a thousand.
        if (std::exchange(m_pending_commas, 0) > 0) m_is_grouped = true;
    }

    std::vector<std::pair<Role, char>> m_symbols;
    int m_whole_places = 0, m_least_whole = 0, m_decimal_places = 0, m_least_decimals = 0;
    // `m_scale` is the power of ten applied before rounding; `m_pending_commas` counts commas
    // since the last whole digit, whose meaning depends on what follows.
    int m_scale = 0, m_pending_commas = 0;
    bool m_has_point = false, m_is_grouped = false;
};

/// The sections are for positive numbers, negative numbers and zero.
std::string picture_text(DecimalDigits number, std::string_view pattern, const NumberSymbols& symbols) {
    auto sections = split(pattern, ';');
    // Makes absent sections empty and drops any beyond the third.
    sections.resize(3);
    const bool uses_negative_section = number.is_negative && !sections[1].empty();
    const Picture picture(sections[uses_negative_section ? 1 : 0]);
    picture.scale_and_round(number);
    // Zero is judged after rounding: with "0.0;(0.0);none", -0.04 picks the negative section,
    // rounds to zero there and prints "none". An empty zero section falls back to the first.
    if (number.digits.empty()) return Picture(sections[sections[2].empty() ? 0 : 2]).lay_out(number, symbols);
    // A negative section brings its own marks, so the minus is added only when the first section
    // stands in for it.
    return (number.is_negative && !uses_negative_section ? "-" : "") + picture.lay_out(number, symbols);
}

template <class Real>
std::string real_text(Real number, int type_precision, std::string_view pattern, const NumberSymbols& symbols) {
    // Infinities and NaN have no exponent for DecimalDigits to read, so they must leave here.
    if (!std::isfinite(number)) return non_finite_text(number);
    const auto standard = StandardPattern::parse(pattern);
    if (!standard) return picture_text(DecimalDigits::of_real(number, type_precision), pattern, symbols);
    if (standard->kind == 'R') return replace_all(shortest_text(number), ".", symbols.decimal_separator);

    // Rounding starts from the digits that the type is good for, so 2.675 goes up as written.
    int significant = type_precision;
    // G and E may ask for more digits than the type's usual precision: "G17" prints the double 0.1
    // as 0.10000000000000001. E needs one more than its precision, for the digit before the point.
    if (standard->kind == 'G') significant = std::max(significant, standard->precision.value_or(0));
    if (standard->kind == 'E') significant = std::max(significant, standard->precision.value_or(0) + 1);
    return standard_text(DecimalDigits::of_real(number, significant), *standard, type_precision, symbols);
}

}  // namespace

std::string format_number(double number, std::string_view pattern, const Culture& culture) {
    return real_text(number, DecimalDigits::DOUBLE_PRECISION, pattern, culture.Numbers());
}

std::string format_number(float number, std::string_view pattern, const Culture& culture) {
    return real_text(number, DecimalDigits::FLOAT_PRECISION, pattern, culture.Numbers());
}

std::string Detail::format_integer(std::uint64_t bits, bool is_signed, int size, std::string_view pattern,
                                   const Culture& culture) {
    // The largest 64-bit unsigned value has 20 digits, so G without a precision drops none.
    constexpr int MOST_DIGITS = 20;
    const bool is_negative = is_signed && static_cast<std::int64_t>(bits) < 0;
    // Unsigned subtraction also works for the lowest signed value, whose magnitude does not fit
    // its own type.
    const std::uint64_t magnitude = is_negative ? 0 - bits : bits;
    const auto standard = StandardPattern::parse(pattern);
    if (standard && (pattern.empty() || standard->kind == 'D')) {
        return (is_negative ? "-" : "") + pad_left(std::to_string(magnitude), standard->precision.value_or(0), '0');
    }
    if (standard && standard->kind == 'X') {
        // The mask removes the sign extension beyond the type's own width: a 16-bit -1 prints
        // "FFFF", not sixteen digits. The shift binds tighter than the &, and `size` must be 1 to
        // 8.
        const std::string hex =
            fmt::format("{:0{}X}", bits & ~std::uint64_t{0} >> (64 - 8 * size), standard->precision.value_or(1));
        return standard->is_lower ? to_lower_ascii(hex) : hex;
    }
    const auto number = DecimalDigits::of_integer(magnitude, is_negative);
    return standard ? standard_text(number, *standard, MOST_DIGITS, culture.Numbers())
                    : picture_text(number, pattern, culture.Numbers());
}

}  // namespace Engine
