#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace Engine {

/// Cuts towards zero and stops at the ends of the type. NaN gives 0.
template <std::integral Integer = int>
constexpr Integer saturate(double number) {
    using Limits = std::numeric_limits<Integer>;
    if (number != number) return 0;
    if (number <= static_cast<double>(Limits::min())) return Limits::min();
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(number);
}

/// Cuts towards zero. NaN and whatever does not fit, on either side, give the smallest int.
constexpr int to_int_or_min(double number) {
    return number > -2147483649.0 && number < 2147483648.0 ? static_cast<int>(number) : std::numeric_limits<int>::min();
}

/// 2.5 gives 2, 3.5 gives 4.
inline double round_half_even(double number) {
    return std::nearbyint(number);
}

inline double round_half_even(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::abs(number) < 1e16 ? std::nearbyint(number * scale) / scale : number;
}

/// 2.5 gives 3, -2.5 gives -3.
inline double round_half_away(double number) {
    return std::round(number);
}

/// These three saturate; a half rounds to the even neighbour.
inline int floor_to_int(double number) {
    return saturate(std::floor(number));
}
inline int ceil_to_int(double number) {
    return saturate(std::ceil(number));
}
inline int round_to_int(double number) {
    return saturate(round_half_even(number));
}

/// Arithmetic that wraps round at the ends of int, where the language's own is undefined.
constexpr int wrapping_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
constexpr int wrapping_subtract(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
constexpr int wrapping_multiply(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}

/// Equal to about six significant digits.
inline bool approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

/// Unlike std::clamp, takes limits that cross: `least` is tested first.
template <class T>
constexpr T clamp(T value, std::type_identity_t<T> least, std::type_identity_t<T> most) {
    if (value < least) return least;
    return value > most ? most : value;
}

template <std::floating_point Real>
constexpr Real clamp01(Real value) {
    return clamp(value, 0, 1);
}

/// `t` is not clamped.
template <std::floating_point Real>
constexpr Real lerp(Real from, std::type_identity_t<Real> to, std::type_identity_t<Real> t) {
    return from + (to - from) * t;
}

template <std::floating_point Real>
constexpr Real lerp_clamped(Real from, std::type_identity_t<Real> to, std::type_identity_t<Real> t) {
    return Engine::lerp(from, to, clamp01(t));
}

/// Where `value` lies from `from` (0) to `to` (1), clamped; 0 when the two are equal.
template <std::floating_point Real>
constexpr Real inverse_lerp(Real from, std::type_identity_t<Real> to, std::type_identity_t<Real> value) {
    return from == to ? 0 : clamp01((value - from) / (to - from));
}

}  // namespace Engine
