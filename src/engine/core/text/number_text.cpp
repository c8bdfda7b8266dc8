/*
 * Parses numbers with std::from_chars, after removing the white space and plus sign it does not
 * take, and prints them through DecimalDigits. Parsing must consume the whole text, so trailing
 * characters give nothing. The two families of printing differ in where their digits come from: a
 * fixed precision or the shortest text that reads back.
 */
#include "engine/core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/text/decimal_digits.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

// "+-5" keeps its plus so that it is refused rather than read as -5.
std::string_view without_plus(std::string_view text) {
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

template <class Integer>
std::optional<Integer> parse_integer(std::string_view text) {
    text = without_plus(trim(text));
    Integer number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end()) return std::nullopt;
    return number;
}

/// Tells a number that is too small for its type from one that is too large.
bool is_below_one(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    const auto point = static_cast<std::int64_t>(std::min(mantissa.find('.'), mantissa.size()));
    const auto first_digit = static_cast<std::int64_t>(mantissa.find_first_of("123456789"));
    if (mantissa.size() == text.size()) return point < first_digit;
    const std::string_view exponent_text = text.substr(mantissa.size() + 1);
    const auto exponent = parse_int(exponent_text);
    return exponent ? point - first_digit + *exponent < 0 : exponent_text.starts_with('-');
}

template <class Real>
std::optional<Real> parse_real(std::string_view text, DigitGroups groups) {
    text = without_plus(trim(text));
    const bool is_negative = text.starts_with('-');
    std::string body(text.substr(is_negative));
    if (text == "NaN") return std::numeric_limits<Real>::quiet_NaN();
    if (body == "Infinity") return (is_negative ? -1 : 1) * std::numeric_limits<Real>::infinity();
    // std::from_chars would also take "inf", "nan" and a second minus, so the first character is
    // checked here. For an empty body, body[0] is the string's terminating null and is refused
    // too.
    if (!is_ascii_digit(body[0]) && body[0] != '.') return std::nullopt;
    if (groups == DigitGroups::Allow) {
        // Only the whole part loses its commas, wherever they stand; one after the point stops the
        // parser and the text is refused.
        const auto whole_end = body.begin() + std::min(body.find_first_of(".eE"), body.size());
        body.erase(std::remove(body.begin(), whole_end, ','), whole_end);
    }
    Real number = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), number);
    if (end != body.data() + body.size()) return std::nullopt;
    // On a range error `number` keeps its 0, which is the result for a value that is too small.
    if (error != std::errc() && !is_below_one(body)) return std::nullopt;
    return is_negative ? -number : number;
}

std::string text_of_precision(double number, int precision) {
    if (!std::isfinite(number)) return non_finite_text(number);
    return DecimalDigits::of_real(number, precision).general(precision);
}

template <class Real>
std::string shortest_of(Real number, int least_precision) {
    if (!std::isfinite(number)) return non_finite_text(number);
    const auto decimal = DecimalDigits::shortest(number);
    // Raising the precision to the digit count keeps long numbers plain: 1234567890123456 has 16
    // digits and prints in full, while 1E+15 has one digit, stays at 15 and gets an exponent.
    return decimal.general(std::max<int>(least_precision, decimal.digits.size()));
}

}  // namespace

std::optional<int> parse_int(std::string_view text) {
    return parse_integer<int>(text);
}

std::optional<std::int64_t> parse_int64(std::string_view text) {
    return parse_integer<std::int64_t>(text);
}

std::optional<double> parse_double(std::string_view text, DigitGroups groups) {
    return parse_real<double>(text, groups);
}

std::optional<float> parse_float(std::string_view text, DigitGroups groups) {
    return parse_real<float>(text, groups);
}

std::optional<bool> parse_bool(std::string_view text) {
    if (equals_ignore_case(trim(text), "true")) return true;
    if (equals_ignore_case(trim(text), "false")) return false;
    return std::nullopt;
}

std::string shortest_text(double number) {
    return shortest_of(number, DecimalDigits::DOUBLE_PRECISION);
}

// Needs the float overload of DecimalDigits::shortest: widened to double first, 0.1f would need
// many more digits to read back.
std::string shortest_text(float number) {
    return shortest_of(number, DecimalDigits::FLOAT_PRECISION);
}

std::string general_text(double number) {
    return text_of_precision(number, DecimalDigits::DOUBLE_PRECISION);
}

std::string general_text(float number) {
    return text_of_precision(number, DecimalDigits::FLOAT_PRECISION);
}

}  // namespace Engine
