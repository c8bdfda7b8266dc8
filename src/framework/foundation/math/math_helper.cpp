/*
 * Implements the longer helpers of MathHelper: comparing, wrapping, rounding to multiples, times
 * of day, random values, bits, and vector and angle geometry. Nothing is stored between calls; the
 * random helpers draw from the RandomHelper stream they are given. Several functions share a
 * private helper that holds the edge cases, such as one wrapping formula for all number types and
 * one normalisation that copes with vectors of no length.
 */
#include "framework/foundation/math/math_helper.h"

#include <glm/geometric.hpp>

#include "engine/core/numbers.h"
#include "framework/foundation/math/random_helper.h"

namespace Ostrik {
namespace {

using Engine::DateTime;
using Engine::Vec2;
using Engine::Vec3;

template <class Real>
Real wrap_real(Real value, Real min, Real max) {
    // std::fmod keeps the sign of its first operand, so each side measures a distance that is not
    // negative. With the range 0 to 10, 23 gives 0 + 3 = 3 and -1 gives 10 - 1 = 9, while 10
    // itself gives 0. Callers must handle an empty range first, because fmod by 0 is NaN.
    return value < min ? max - std::fmod(min - value, max - min) : min + std::fmod(value - min, max - min);
}

std::optional<DateTime> same_day_at(DateTime date, int hour, int minutes, int seconds) {
    const bool is_valid =
        MathHelper::within(hour, 0, 24) && MathHelper::within(minutes, 0, 60) && MathHelper::within(seconds, 0, 60);
    if (!is_valid) return std::nullopt;
    return DateTime(date.Year(), date.Month(), date.Day(), hour, minutes, seconds);
}

// A vector too short to have a usable direction becomes zero, which avoids dividing by a length at
// or near 0.
Vec2 normalised_or_zero(Vec2 vector) {
    constexpr float SHORTEST_WITH_A_DIRECTION = 1e-5f;
    const float length = glm::length(vector);
    return length > SHORTEST_WITH_A_DIRECTION ? vector / length : MathHelper::VECTOR2_ZERO;
}

}  // namespace

bool MathHelper::approximately(std::optional<double> compare_this, std::optional<double> to_that, double tolerance) {
    return compare_this && to_that && approximately(*compare_this, *to_that, tolerance);
}

bool MathHelper::approximately(Vec2 compare_this, Vec2 to_that) {
    return Engine::approximately(compare_this.x, to_that.x) && Engine::approximately(compare_this.y, to_that.y);
}

bool MathHelper::approximately(Vec3 compare_this, Vec3 to_that) {
    return approximately(Vec2(compare_this), Vec2(to_that)) && Engine::approximately(compare_this.z, to_that.z);
}

double MathHelper::max(double a, double b) {
    // Comparisons with NaN are false, so std::max returns its first argument then. That passes on
    // a NaN in a but would lose one in b, hence the check.
    return std::isnan(b) ? b : std::max(a, b);
}

double MathHelper::min(double a, double b) {
    return std::isnan(b) ? b : std::min(a, b);
}

bool MathHelper::is_nan(Vec3 vector) {
    return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z);
}

bool MathHelper::is_nan(const glm::quat& rotation) {
    return is_nan(Vec3(rotation.x, rotation.y, rotation.z)) || std::isnan(rotation.w);
}

bool MathHelper::compare(int value, int target, CompareType compare_type) {
    switch (compare_type) {
        case CompareType::Equal: return value == target;
        case CompareType::GreaterThan: return value > target;
        case CompareType::GreaterThanOrEqual: return value >= target;
        case CompareType::LessThan: return value < target;
        case CompareType::LessThanOrEqual: return value <= target;
    }
    return true;
}

double MathHelper::wrap(double value, double min, double max) {
    return approximately(min, max) ? min : wrap_real(value, min, max);
}

float MathHelper::wrap(float value, float min, float max) {
    return Engine::approximately(min, max) ? min : wrap_real(value, min, max);
}

int MathHelper::wrap(int value, int min, int max) {
    // A double holds every int, and every difference of two, exactly.
    return min == max ? max : Engine::saturate(wrap_real<double>(value, min, max));
}

int MathHelper::floor_to_multiple(float value, int multiple) {
    const int whole = Engine::to_int_or_min(std::floor(value));
    if (multiple == 0) return whole;
    const std::int64_t step = std::abs(std::int64_t{multiple});
    // For 7.9 and 5 the whole part is 7, 7 / 5 is 1 and the result 5. The 64-bit step lets the
    // lowest int be negated without overflow.
    return static_cast<int>(step * (whole / step));
}

int MathHelper::ceil_to_multiple(float value, int multiple) {
    const int whole = Engine::to_int_or_min(std::ceil(value));
    const std::int64_t step = std::abs(std::int64_t{multiple});
    // An exact multiple must leave here, or the + 1 below would push it one step too far: 10 stays
    // 10 for step 5, while 7.2 becomes 8 and then 5 * (1 + 1) = 10.
    if (step == 0 || whole % step == 0) return whole;
    return static_cast<int>(step * (whole / step + 1));
}

int MathHelper::round_to_multiple(float value, int multiple) {
    if (multiple == 0) return Engine::to_int_or_min(value);
    const int above = ceil_to_multiple(value, multiple);
    const int below = floor_to_multiple(value, multiple);
    // A tie goes to the upper multiple: 7.5 with step 5 lies 2.5 from both 10 and 5 and gives 10.
    return static_cast<float>(above) - value <= value - static_cast<float>(below) ? above : below;
}

DateTime MathHelper::floor_to_time(DateTime date, int hour, int minutes, int seconds) {
    const auto candidate = same_day_at(date, hour, minutes, seconds);
    if (!candidate) return DateTime::MIN;
    // At 08:00, asking for hour 9 finds today's 09:00 still ahead and steps back to yesterday's. A
    // date exactly at that time is returned as it is.
    return date >= *candidate ? *candidate : candidate->add_clamped(Engine::TimeSpan::from_days(-1));
}

DateTime MathHelper::ceil_to_time(DateTime date, int hour, int minutes, int seconds) {
    const auto candidate = same_day_at(date, hour, minutes, seconds);
    if (!candidate) return DateTime::MIN;
    return date <= *candidate ? *candidate : candidate->add_clamped(Engine::TimeSpan::from_days(1));
}

int MathHelper::get_exponent(double num) {
    // 1234 gives 3 and 0.05 gives -2. Zero is handled apart because its logarithm is minus
    // infinity.
    return num == 0 ? 0 : Engine::floor_to_int(std::log10(std::abs(num)));
}

float MathHelper::random_biased_lerp(float from, float to, bool bias_towards_front,
                                     std::string_view system_identifier) {
    const float percent = RandomHelper::random_percent(system_identifier);
    // Squaring a fraction pulls it towards 0: a draw of 0.5 lands at 0.25, near `from`, or
    // mirrored at 0.75, near `to`. Both cases use one draw.
    return Engine::lerp_clamped(from, to, bias_towards_front ? percent * percent : 1 - percent * percent);
}

std::string MathHelper::make_ordinal(int val) {
    if (val < 0) return "INVALID VALUE";
    constexpr const char* SUFFIXES[] = {"th", "st", "nd", "rd"};
    // 11, 12 and 13 break the last-digit rule, also within larger numbers: 112 gives "112th" but
    // 122 gives "122nd". A last digit of 0 finds "th" in the table.
    const bool takes_th = val % 10 > 3 || within_inclusive(val % 100, 11, 13);
    return std::to_string(val) + SUFFIXES[takes_th ? 0 : val % 10];
}

Vec3 MathHelper::clamp_abs(Vec3 value, Vec3 min, Vec3 max) {
    for (int axis = 0; axis < 3; ++axis) {
        // Only the size is clamped and the sign is put back: with limits 1 and 5, -7 becomes -5
        // and -0.5 becomes -1. Zero counts as positive and becomes 1.
        const float size = Engine::clamp(std::abs(value[axis]), std::abs(min[axis]), std::abs(max[axis]));
        value[axis] = value[axis] < 0 ? -size : size;
    }
    return value;
}

void MathHelper::abs(Vec3& vector) {
    vector = {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
}

Vec3 MathHelper::jitter(Vec3 vector, Vec3 range, std::string_view system_identifier) {
    // Makes the lower bound of each draw no greater than the upper one. `range` is a copy, so the
    // caller's vector keeps its signs.
    abs(range);
    for (int axis = 0; axis < 3; ++axis)
        vector[axis] += RandomHelper::random(-range[axis], range[axis], system_identifier);
    return vector;
}

std::uint32_t MathHelper::bitwise_value_set(std::uint32_t value, int index, bool on_off) {
    // Shifting by 32 or more is undefined, so the index wraps: 33 means bit 1. bitwise_value_get
    // uses the same mask and must stay in step.
    const std::uint32_t bit = 1u << (index & 31);
    return on_off ? value | bit : value & ~bit;
}

bool MathHelper::aabb_intersection(const Engine::Rect& a, const Engine::Rect& b) {
    const Vec2 apart = a.Center() - b.Center();
    // Rectangles overlap when their centres are closer than half their summed sizes on both axes:
    // widths 4 and 2 reach 3, so centres 2.9 apart overlap in x.
    const Vec2 reach = (a.Size() + b.Size()) / 2.0f;
    return std::abs(apart.x) < reach.x && std::abs(apart.y) < reach.y;
}

bool MathHelper::is_point_in_circle(float point_x, float point_y, float circle_center_x, float circle_center_y,
                                    float r) {
    const Vec2 apart(point_x - circle_center_x, point_y - circle_center_y);
    return glm::dot(apart, apart) < r * r;
}

Vec2 MathHelper::rotate(Vec2 vector, float radians) {
    const float sine = std::sin(radians), cosine = std::cos(radians);
    return {vector.x * cosine - vector.y * sine, vector.y * cosine + vector.x * sine};
}

Vec2 MathHelper::reflect(Vec2 vector, Vec2 surface_normal) {
    // A normal of any length works, as it is scaled first. A zero normal leaves the vector
    // unchanged.
    return glm::reflect(vector, normalised_or_zero(surface_normal));
}

Vec2 MathHelper::nearest_axis(Vec2 vector) {
    return normalised_or_zero(std::abs(vector.x) > std::abs(vector.y) ? Vec2(vector.x, 0) : Vec2(0, vector.y));
}

float MathHelper::convert_360_degrees_to_180_degrees(float in_angle) {
    const float angle = std::fmod(in_angle, 360.0f);
    return angle < 180 ? angle : angle - 360;
}

float MathHelper::get_difference_between_angles(float angle1, float angle2) {
    // Shifting by 180 before and after the fmod centres the result on 0. fmod can be negative,
    // hence the correction below: from 350 to 10 gives -160 - 180 = -340, then 20.
    const float difference = std::fmod(angle2 - angle1 + 180, 360.0f) - 180;
    return difference < -180 ? difference + 360 : difference;
}

}  // namespace Ostrik
