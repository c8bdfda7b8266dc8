/*
 * Rounds values to whole numbers and multiples, computes sample statistics, draws biased random
 * values and wraps integers. The functions keep no state of their own; the one shared source is
 * the global random generator. Rounding to a multiple goes through to_multiple, and both deviation
 * functions share one calculation built on mean.
 */
#include "game/spine/helpers/math_helper_trel.h"

#include <numeric>

#include <glm/common.hpp>

#include "engine/core/random.h"

namespace Trel {
namespace {

// Expects a whole number and returns it unchanged if it is already a multiple, or if multiple is
// 0, which could not be divided by. extra_steps picks the side: 8 with multiple 5 has the quotient
// 1.6, cut to 1, so 0 extra steps give 5 and 1 gives 10.
double to_multiple(double whole, int multiple, double extra_steps) {
    const double step = std::abs(static_cast<double>(multiple));
    if (multiple == 0 || std::fmod(whole, step) == 0) return whole;
    return (std::trunc(whole / step) + extra_steps) * step;
}

}  // namespace

Engine::Vec3 MathHelperTrel::floor(Engine::Vec3 vector) {
    return glm::floor(vector);
}

Engine::Vec3 MathHelperTrel::round(Engine::Vec3 vector) {
    return glm::roundEven(vector);
}

double MathHelperTrel::ceil_to_multiple(double value, int multiple) {
    return to_multiple(std::ceil(value), multiple, 1);
}

double MathHelperTrel::floor_to_multiple(double value, int multiple) {
    return to_multiple(std::floor(value), multiple, 0);
}

double MathHelperTrel::round_to_multiple(double value, int multiple) {
    if (multiple == 0) return value;
    const double above = ceil_to_multiple(value, multiple);
    const double below = floor_to_multiple(value, multiple);
    // A tie goes up: 7.5 with multiple 5 lies 2.5 from both 5 and 10, and gives 10.
    return above - value <= value - below ? above : below;
}

float MathHelperTrel::mean(std::span<const float> values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0f) / values.size();
}

float MathHelperTrel::standard_deviation_and_mean(std::span<const float> values, float& mean) {
    mean = 0;
    // Below two values the divisor size() - 1 would be 0, or wrap round because the size is
    // unsigned.
    if (values.size() < 2) return 0;

    mean = MathHelperTrel::mean(values);
    float squares = 0;
    for (const float value : values) squares += (value - mean) * (value - mean);
    return std::sqrt(squares / (values.size() - 1));
}

float MathHelperTrel::standard_deviation(std::span<const float> values) {
    float mean = 0;
    return standard_deviation_and_mean(values, mean);
}

float MathHelperTrel::random_biased_lerp(float from, float to, float power) {
    // With power 2, a draw of 0.5 becomes 1 - 0.25 = 0.75, so a range of 0 to 10 gives 7.5.
    return Engine::lerp_clamped(from, to, 1 - std::pow(Engine::Random::Global().unit(), power));
}

int MathHelperTrel::wrap(int value, int min, int max) {
    if (max < min) return min;
    // Counted in 64 bits because the width of the full int range does not fit in an int.
    const std::int64_t width = std::int64_t{max} - min + 1;
    // The remainder of a negative offset is negative, so width is added before the second modulo.
    // In 1 to 5, the value 0 has offset -1, which becomes 4 and gives 5; the value 7 gives 2.
    return static_cast<int>(min + ((std::int64_t{value} - min) % width + width) % width);
}

}  // namespace Trel
