#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

/// A finite number as 0.digits times ten to the `point`: what every number pattern rounds and lays out.
struct DecimalDigits {
    static constexpr int FLOAT_PRECISION = 7;
    static constexpr int DOUBLE_PRECISION = 15;

    bool is_negative = false;
    /// No zero at either end; empty for zero.
    std::string digits;
    int point = 0;

    static DecimalDigits of_integer(std::uint64_t magnitude, bool is_negative);
    static DecimalDigits of_real(double number, int significant);
    static DecimalDigits shortest(double number);
    static DecimalDigits shortest(float number);

    /// Keeps the first `count` digits; a half goes away from zero. Zero loses its sign.
    void round(int count);

    /// The digits before the point, none for a number below one.
    std::string whole() const;
    /// Exactly `count` digits after the point.
    std::string fraction(int count) const;

    /// Plain, or with an exponent when the number is below 0.0001 or has more than `precision` whole digits.
    std::string general(int precision, std::string_view decimal_separator = ".", char exponent_letter = 'E') const;
};

/// "NaN", "Infinity" or "-Infinity".
std::string non_finite_text(double number);

}  // namespace Engine
