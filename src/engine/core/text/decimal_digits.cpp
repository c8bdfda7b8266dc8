/*
 * Breaks integers and reals into decimal digits and lays those digits out as text. Reals pass
 * through the scientific form of std::to_chars, whose mantissa and exponent become `digits` and
 * `point`. Callers round first and lay out afterwards, since the layout methods cut or pad digits
 * without rounding.
 */
#include "engine/core/text/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/text/number_text.h"

namespace Engine {
namespace {

// For all zeros find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is erased;
// sign and point are then reset as well.
void drop_trailing_zeros(DecimalDigits& number) {
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    if (number.digits.empty()) number = {};
}

template <class Real, class... Precision>
DecimalDigits digits_of(Real real, Precision... precision) {
    char buffer[40];
    const char* end =
        std::to_chars(buffer, std::end(buffer), std::abs(real), std::chars_format::scientific, precision...).ptr;
    const std::string_view text(buffer, end);
    const std::size_t exponent = text.find('e');
    // The scientific form has one digit before its point, `point` counts from before the first
    // digit, hence the + 1: 250 arrives as "2.5e+02" and becomes digits "25", point 3.
    DecimalDigits number{real < 0, std::string(text.substr(0, exponent)), *parse_int(text.substr(exponent + 1)) + 1};
    std::erase(number.digits, '.');
    drop_trailing_zeros(number);
    return number;
}

}  // namespace

DecimalDigits DecimalDigits::of_integer(std::uint64_t magnitude, bool is_negative) {
    DecimalDigits number{is_negative, std::to_string(magnitude)};
    number.point = static_cast<int>(number.digits.size());
    drop_trailing_zeros(number);
    return number;
}

DecimalDigits DecimalDigits::of_real(double number, int significant) {
    // std::to_chars counts the digits after the point, one fewer than the significant ones.
    return digits_of(number, std::clamp(significant, 1, 17) - 1);
}

DecimalDigits DecimalDigits::shortest(double number) {
    return digits_of(number);
}

DecimalDigits DecimalDigits::shortest(float number) {
    return digits_of(number);
}

void DecimalDigits::round(int count) {
    if (count >= std::ssize(digits)) return;
    const bool goes_up = count >= 0 && digits[count] >= '5';
    digits.resize(std::max(count, 0));
    if (!goes_up) return drop_trailing_zeros(*this);
    // Nines carry: 9.96 cut to two digits is "99", which empties and becomes "1" while the point
    // moves from 1 to 2, giving 10.
    digits.erase(digits.find_last_not_of('9') + 1);
    if (digits.empty()) {
        digits = "1";
        ++point;
    } else {
        ++digits.back();
    }
}

std::string DecimalDigits::whole() const {
    std::string text = digits;
    text.resize(std::max(point, 0), '0');
    return text;
}

std::string DecimalDigits::fraction(int count) const {
    std::string text;
    // Indexes outside `digits` are zeros: 0.05 has digits "5" and point -1, so index -1 gives '0'
    // and index 0 gives '5'.
    for (int i = point; i < point + count; ++i) text += i >= 0 && i < std::ssize(digits) ? digits[i] : '0';
    return text;
}

std::string DecimalDigits::general(int precision, std::string_view decimal_separator, char exponent_letter) const {
    const bool has_exponent = point > precision || point < -3;
    const DecimalDigits shown{false, digits, has_exponent ? 1 : point};
    std::string text = is_negative ? "-" : "";
    text += shown.point > 0 ? shown.whole() : "0";
    const int decimals = static_cast<int>(digits.size()) - shown.point;
    if (decimals > 0) text.append(decimal_separator).append(shown.fraction(decimals));
    if (has_exponent) text += fmt::format("{}{:+03}", exponent_letter, point - 1);
    return text;
}

std::string non_finite_text(double number) {
    if (std::isnan(number)) return "NaN";
    return number < 0 ? "-Infinity" : "Infinity";
}

}  // namespace Engine
