/*
 * Declares a set of static helpers for numbers, times of day, vectors and angles, with short ones
 * defined in place. Overloads sharing a name pick the precision from the argument types, so
 * changing an argument's type can change which tolerance or rounding applies. Range tests are
 * built on within and within_inclusive, which differ only at the upper bound. Functions that
 * return a changed value leave their arguments alone, while abs on a vector works in place.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/ext/quaternion_float.hpp>

#include "engine/core/geometry.h"
#include "engine/core/named_enum.h"
#include "engine/core/time/date_time.h"

namespace Ostrik {

// Names the relation with the value on the left: compare(5, 3, GreaterThan) is true.
ENGINE_ENUM(CompareType, Equal, GreaterThan, GreaterThanOrEqual, LessThan, LessThanOrEqual);

/// Small numeric helpers. `system_identifier` names a stream of RandomHelper.
class MathHelper {
public:
    using Vec2 = Engine::Vec2;
    using Vec3 = Engine::Vec3;

    // A fraction times this is a percentage, 0.25 giving 25; the next constant turns it back.
    static constexpr double DECIMAL_TO_PERCENT_MULTIPLIER = 100;
    static constexpr double PERCENT_TO_DECIMAL_MULTIPLIER = 0.01;
    static constexpr float MILLISECONDS_TO_SECONDS_MULTIPLIER = 0.001f;
    static constexpr double DOUBLE_EPSILON_TOLERANCE = 1e-7;
    static constexpr float FLOAT_EPSILON_TOLERANCE = 1e-7f;
    static constexpr float SECONDS_PER_MINUTE = 60;
    static constexpr float SECONDS_PER_HOUR = 3600;

    static constexpr Vec2 VECTOR2_ZERO{0, 0}, VECTOR2_ONE{1, 1};
    static constexpr Vec2 VECTOR2_UP{0, 1}, VECTOR2_DOWN{0, -1}, VECTOR2_LEFT{-1, 0}, VECTOR2_RIGHT{1, 0};
    static constexpr Vec3 VECTOR3_ZERO{0, 0, 0}, VECTOR3_ONE{1, 1, 1};
    static constexpr Vec3 VECTOR3_UP{0, 1, 0}, VECTOR3_DOWN{0, -1, 0}, VECTOR3_LEFT{-1, 0, 0}, VECTOR3_RIGHT{1, 0, 0};
    static constexpr Vec3 VECTOR3_FORWARD{0, 0, 1}, VECTOR3_BACK{0, 0, -1};
    static constexpr glm::quat QUATERNION_IDENTITY{/*w=*/1, 0, 0, 0};

    /// Integers of 16 bits or more and floating-point numbers.
    template <class T>
    static constexpr bool is_numeric() {
        using Type = std::remove_cv_t<T>;
        // Wide character types count as arithmetic in C++ and are larger than one byte, so they
        // have to be excluded by name.
        constexpr bool is_character =
            std::is_same_v<Type, wchar_t> || std::is_same_v<Type, char16_t> || std::is_same_v<Type, char32_t>;
        // The size test drops bool, char and the 8-bit integers, which are one byte on the usual
        // platforms.
        return std::is_arithmetic_v<Type> && sizeof(Type) > 1 && !is_character;
    }

    // The sign of the tolerance does not matter and a difference equal to it still passes. NaN on
    // either side gives false.
    static bool approximately(double compare_this, double to_that, double tolerance = DOUBLE_EPSILON_TOLERANCE) {
        return std::abs(compare_this - to_that) <= std::abs(tolerance);
    }
    // As a template limited to float, this takes part only when both values are floats. Mixed or
    // integer arguments fall through to the double version instead of being ambiguous.
    template <std::same_as<float> Float>
    static bool approximately(Float compare_this, Float to_that, Float tolerance = FLOAT_EPSILON_TOLERANCE) {
        // The tolerance is absolute and does not grow with the values. Floats just above 1 lie
        // about 1.2e-7 apart, so from there on the default accepts equal values only.
        return std::abs(compare_this - to_that) <= std::abs(tolerance);
    }
    /// False when either has no value.
    static bool approximately(std::optional<double> compare_this, std::optional<double> to_that,
                              double tolerance = DOUBLE_EPSILON_TOLERANCE);
    // The vector versions use the engine's own float comparison, not the tolerances above.
    static bool approximately(Vec2 compare_this, Vec2 to_that);
    static bool approximately(Vec3 compare_this, Vec3 to_that);

    /// NaN when either is NaN.
    static double max(double a, double b);
    static double min(double a, double b);

    /// `max_var` is outside.
    static bool within(double index, double min_var, double max_var) { return min_var <= index && index < max_var; }
    static bool within_inclusive(double index, double min_var, double max_var) {
        return min_var <= index && index <= max_var;
    }
    // `epsilon` must not be negative, since the range from -epsilon to epsilon would then be empty
    // and even 0 would fail.
    static bool is_zero(double val, double epsilon = DOUBLE_EPSILON_TOLERANCE) {
        return within_inclusive(val, -epsilon, epsilon);
    }
    static bool is_nan(Vec3 vector);
    static bool is_nan(const glm::quat& rotation);
    /// True for a `compare_type` that is no member.
    static bool compare(int value, int target, CompareType compare_type);

    /// A value that is a whole number of widths below `min` gives `max`.
    static double wrap(double value, double min, double max);
    static float wrap(float value, float min, float max);
    static int wrap(int value, int min, int max);

    /// These divide towards zero, so for negative values floor may go up and ceil overshoots.
    static int floor_to_multiple(float value, int multiple);
    static int ceil_to_multiple(float value, int multiple);
    static int round_to_multiple(float value, int multiple);

    /// The nearest moment at that time of day, not after or not before `date`; the zero date for an invalid time.
    static Engine::DateTime floor_to_time(Engine::DateTime date, int hour, int minutes = 0, int seconds = 0);
    static Engine::DateTime ceil_to_time(Engine::DateTime date, int hour, int minutes = 0, int seconds = 0);

    static int get_exponent(double num);

    /// `timestep` is not clamped.
    static double lerp(double from, double to, double timestep) { return from + (to - from) * timestep; }
    static float random_biased_lerp(float from, float to, bool bias_towards_front,
                                    std::string_view system_identifier = {});
    // The result is a fraction, not a number out of 100, and has no upper limit: 25 of 50 gives
    // 0.5 and 75 of 50 gives 1.5. A maximum of zero or less gives 0, which avoids the division.
    static float compute_percent(float current_value, float current_max) {
        return current_max > 0 ? current_value / current_max : 0;
    }
    static float hours_to_seconds(float hours) { return hours * SECONDS_PER_HOUR; }
    static float minutes_to_seconds(float minutes) { return minutes * SECONDS_PER_MINUTE; }
    static std::string make_ordinal(int val);

    // Multiplies axis by axis: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
    static Vec3 comp_mult(Vec3 left, Vec3 right) { return left * right; }
    static Vec3 clamp_abs(Vec3 value, Vec3 min, Vec3 max);
    static void abs(Vec3& vector);
    [[nodiscard]] static Vec3 jitter(Vec3 vector, Vec3 range, std::string_view system_identifier = {});

    [[nodiscard]] static std::uint32_t bitwise_value_set(std::uint32_t value, int index, bool on_off);
    // The shift binds tighter than the &, so the wanted bit is moved to the lowest place and then
    // cut out: value 5 has bit 2 set and bit 1 clear.
    static bool bitwise_value_get(std::uint32_t value, int index) { return value >> (index & 31) & 1; }

    /// Touching is not intersecting.
    static bool aabb_intersection(const Engine::Rect& a, const Engine::Rect& b);
    // A point exactly on the rim is outside.
    static bool is_point_in_circle(float point_x, float point_y, float circle_center_x, float circle_center_y, float r);
    /// Counter-clockwise.
    static Vec2 rotate(Vec2 vector, float radians);
    static Vec2 reflect(Vec2 vector, Vec2 surface_normal);
    // Gives a unit vector along the longer component, keeping its sign: (3, -4) gives (0, -1).
    // Equal lengths choose the y axis, and a zero vector stays zero.
    static Vec2 nearest_axis(Vec2 vector);
    // For angles from 0 upwards the result lies from -180 up to but not including 180: 270 gives
    // -90 and 180 gives -180.
    static float convert_360_degrees_to_180_degrees(float in_angle);
    // The signed shortest turn from `angle1` to `angle2` in degrees: 10 to 350 gives -20. An exact
    // half turn gives -180.
    static float get_difference_between_angles(float angle1, float angle2);
};

}  // namespace Ostrik
