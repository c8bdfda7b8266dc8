#pragma once

#include <cmath>
#include <span>

#include "engine/core/geometry.h"
#include "engine/core/numbers.h"

namespace Trel {

/// Arithmetic on the doubles that the economy, the clock and the views count with.
class MathHelperTrel {
public:
    /// Rounds down, and stops at the ends of int.
    static int to_int(double value) { return Engine::floor_to_int(value); }

    /// `min` is tested first.
    static double clamp(double value, double min, double max) { return Engine::clamp(value, min, max); }

    static double floor(double value) { return std::floor(value); }
    static Engine::Vec3 floor(Engine::Vec3 vector);
    static double floor_abs(double value) { return std::floor(std::abs(value)); }

    /// Halves go to the even neighbour.
    static Engine::Vec3 round(Engine::Vec3 vector);

    /// The sign of `multiple` is ignored. A negative value's quotient is cut towards zero.
    static double ceil_to_multiple(double value, int multiple);
    static double floor_to_multiple(double value, int multiple);
    static double round_to_multiple(double value, int multiple);

    static float mean(std::span<const float> values);

    /// That of a sample; both are 0 for fewer than two values.
    static float standard_deviation_and_mean(std::span<const float> values, float& mean);
    static float standard_deviation(std::span<const float> values);

    /// A power above 1 leans towards `to`.
    static float random_biased_lerp(float from, float to, float power);

    /// Both ends are included.
    static int wrap(int value, int min, int max);
};

}  // namespace Trel
