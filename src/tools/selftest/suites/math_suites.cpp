/*
 * Checks the numeric, vector, angle, bit and time helpers of MathHelper against tables of inputs
 * and expected results. Most tests hand rows to a shared private helper, which calls the function
 * under test and compares the outcome, often through expect, whose notion of equality depends on
 * the result type. Rows cover edge values such as NaN, zero, reversed bounds and extreme
 * magnitudes as well as ordinary ones, so they also record the edge-case behaviour callers can
 * count on. add_math_suites at the end hands the test methods to the catalog by name.
 */
#include <cfloat>
#include <climits>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/numbers.h"
#include "framework/foundation/math/math_helper.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using Engine::DateTime;
using Engine::Vec2;
using Engine::Vec3;

// Declares no instance data, and its helpers are static, so tests share nothing through this class
// but constants and can be reordered or removed singly.
class MathHelper_UnitTest : public TestCase {
public:
    void test_double_max_min() {
        // Rows must be sorted, lower value first, because the loop below takes the column position
        // as the answer. Equal pairs are allowed.
        const Table<double, double> ordered{{4, 6.5}, {-6.5, 4}, {4, 4},       {0, 0},
                                            {0, 6.5}, {-6.5, 0}, {0, DBL_MAX}, {-DBL_MAX, 0}};
        for (const auto& [low, high] : ordered) {
            // Both argument orders are tried, so an implementation that merely returns one fixed
            // side fails.
            for (const double larger : {Math::max(low, high), Math::max(high, low)}) Assert::isEqual(high, larger);
            for (const double smaller : {Math::min(low, high), Math::min(high, low)}) Assert::isEqual(low, smaller);
        }
        // NaN must come through from either side. A bare comparison such as a < b ? b : a would
        // lose it in one position, since comparisons with NaN are false.
        for (const double result : {Math::min(NAN, 0), Math::min(0, NAN), Math::max(NAN, 0), Math::max(0, NAN)})
            Assert::isTrue(std::isnan(result));
    }

    void test_double_wrap() { check_real_wrap<double>(); }

    void test_int_wrap() {
        // Wrapping shifts the value by whole range widths: 17 in 5..10 has width 5, and 17 - 2 * 5
        // = 7. Reversed bounds (100, 50) leave 25 unchanged, and a zero-width range at 0 returns
        // 0. From below, -50 in -10..10 lands on the upper bound 10, not on -10, although both are
        // a whole number of widths away.
        const Table<int, int, int, int> cases{{17, 5, 10, 7},      {25, 100, 50, 25},  {0, 0, 0, 0},
                                              {-1, -5, 5, -1},     {-50, -10, 10, 10}, {-10, -15, -5, -10},
                                              {-20, -15, -5, -10}, {0, -15, -5, -10}};
        for (const auto& [value, min, max, wanted] : cases) {
            Assert::isEqual(wanted, Math::wrap(value, min, max));
            // The same rows run through the float overload, which must agree with the integer one,
            // including on which bound is chosen.
            Assert::isEqual(float(wanted), Math::wrap(float(value), float(min), float(max)));
        }
    }

    void test_float_wrap() { check_real_wrap<float>(); }
    void test_int_within() { check_range<int>(Math::within, false); }
    void test_float_within() { check_range<float>(Math::within, false); }
    void test_double_within() { check_range<double>(Math::within, false); }
    void test_int_within_inclusive() { check_range<int>(Math::within_inclusive, true); }
    void test_float_within_inclusive() { check_range<float>(Math::within_inclusive, true); }
    void test_double_within_inclusive() { check_range<double>(Math::within_inclusive, true); }

    void test_comp_mult() {
        expect(Math::VECTOR3_ZERO, Math::comp_mult(Math::VECTOR3_ZERO, Math::VECTOR3_ZERO));
        // Right and up have no nonzero component in common, so their component-wise product is
        // zero.
        expect(Math::VECTOR3_ZERO, Math::comp_mult(Math::VECTOR3_RIGHT, Math::VECTOR3_UP));
        expect(Vec3(-8.1, -14.58, -22.68), Math::comp_mult({1.5, 2.7, 4.2}, Vec3(-5.4)));
    }

    void test_compute_percent() {
        // A zero or negative second argument is covered by the first rows: 5 of 0 gives 0 rather
        // than infinity. The result is a fraction, not a number out of 100, and it isn't clamped
        // at zero, as -1 of 10 gives -0.1.
        check(Math::compute_percent,
              {{5, 0, 0}, {5, -1, 0}, {8, 8, 1}, {4, 8, 0.5}, {-1, 10, -0.1}, {17.3, 42, 0.41190475}});
    }

    // Fractions and signs are kept: 2.37 * 3600 = 8532, and -4 hours is -14400 seconds.
    void test_hours_to_seconds() { check(Math::hours_to_seconds, {{0, 0}, {-4, -14400}, {2.37, 8532}, {17, 61200}}); }
    void test_minutes_to_seconds() { check(Math::minutes_to_seconds, {{0, 0}, {-4, -240}, {2.37, 142.2}, {17, 1020}}); }

    void test_make_ordinal() {
        // Each string serves as both input and answer: std::stoi reads the leading digits and
        // stops at the suffix, so "112th" yields 112. The rows around 11 to 13 and 111 to 113
        // matter because these take "th" despite ending in 1, 2 or 3.
        for (const std::string ordinal :
             {"0th",  "1st",  "2nd",  "3rd",  "4th",  "5th",  "11th",  "12th",  "13th",  "14th",
              "15th", "21st", "22nd", "23rd", "24th", "25th", "101st", "111th", "112th", "113th"}) {
            Assert::isEqual(ordinal, Math::make_ordinal(std::stoi(ordinal)));
        }
        // Negative numbers have no ordinal and give this fixed text, whereas 0 is accepted as
        // "0th".
        Assert::isEqual("INVALID VALUE", Math::make_ordinal(-3));
    }

    void test_aabb_intersection() {
        Assert::isFalse(Math::aabb_intersection({0, 0, 10, 10}, {20, 20, 10, 10}));
        Assert::isTrue(Math::aabb_intersection({0, 0, 10, 10}, {5, 5, 10, 10}));
        Assert::isTrue(Math::aabb_intersection({-10, 0, 10, 10}, {-5, 5, 10, 10}));
        // The boxes are position then size, so the first spans x from 0 to 10 and the second from
        // 10 to 20. Sharing just an edge is not an intersection.
        Assert::isFalse(Math::aabb_intersection({0, 0, 10, 10}, {10, 0, 10, 10}));
        // Two default boxes don't intersect, even though they coincide.
        Assert::isFalse(Math::aabb_intersection({}, {}));
    }

    void test_double_lerp() {
        // The third column is the fraction of the way from the first value to the second. It isn't
        // clamped: 2 to 4 at fraction 2 runs past the end to 2 + 2 * 2 = 6.
        check(Math::lerp, {{0, 10, 0, 0},
                           {0, 10, 1, 10},
                           {0, 10, 0.5, 5},
                           {0, 10, 0.25, 2.5},
                           {0, -10, 0, 0},
                           {0, -10, 1, -10},
                           {0, -10, 0.5, -5},
                           {0, -10, 0.25, -2.5},
                           {2, 4, 2, 6}});
    }

    void test_convert_360_degrees_to_180_degrees() {
        // The result range includes -180 but not 180, so 180 becomes -180. Full turns vanish, as
        // 720 and -360 show, and 300 becomes 300 - 360 = -60.
        check(Math::convert_360_degrees_to_180_degrees,
              {{0, 0}, {300, -60}, {-360, 0}, {42.1, 42.1}, {180, -180}, {720, 0}});
    }

    void test_get_difference_between_angles() {
        // The result is the signed shorter turn from the first angle to the second. From 300 to 60
        // the raw difference is -240, and adding a full turn gives 120.
        check(Math::get_difference_between_angles,
              {{0, 360, 0}, {0, 359, -1}, {0, 182, -178}, {90, 45, -45}, {300, 60, 120}, {10, 137.2, 127.2}});
    }

    void test_is_point_in_circle() {
        // The boundary is outside: (4, 5) and (1, 1) are sqrt(9 + 16) = 5 apart, equal to the
        // radius, so the answer is false. At (4, 4) the distance is about 4.24 and the point
        // counts. A zero radius therefore contains nothing, not even its centre.
        check(Math::is_point_in_circle,
              {{0, 0, 0, 0, 0, false}, {4, 5, 1, 1, 5, false}, {4, 4, 1, 1, 5, true}, {-9, -9, -10, -10, 2, true}});
    }

    void test_bitwise_value_set() {
        // The index wraps at the 32-bit width, so 32 addresses bit 0 again. Index 1 must stay out
        // of this table: its bit is the background value 2 used below, and clearing it would leave
        // 0.
        const Table<int, std::uint32_t> bits{{0, 1},   {31, 0x80000000}, {2, 4}, {4, 16},
                                             {8, 256}, {16, 0x10000},    {32, 1}};
        for (const auto& [index, bit] : bits) {
            // Starting from 2 instead of 0 shows that setting or clearing one bit leaves the
            // neighbouring bit alone.
            Assert::isEqual(bit | 2, Math::bitwise_value_set(2, index, true));
            Assert::isEqual(2, Math::bitwise_value_set(bit | 2, index, false));
        }
    }

    void test_bitwise_value_get() {
        // 0x80010005 has bits 0, 2, 16 and 31 set. Index 32 reads bit 0 again and is true, while
        // 33 in the next loop reads bit 1 and is false.
        for (const int index : {0, 2, 16, 31, 32}) Assert::isTrue(Math::bitwise_value_get(0x80010005, index));
        for (const int index : {1, 3, 8, 15, 17, 30, 33}) Assert::isFalse(Math::bitwise_value_get(0x80010005, index));
    }

    void test_is_zero() {
        // The default tolerance accepts 1e-7 itself, on both sides of zero, and negative zero
        // counts as zero.
        for (const double value : {0.0, -0.0, 1e-7, -1e-7, 5e-8}) Assert::isTrue(Math::is_zero(value));
        for (const double value : {0.1, 1.0}) Assert::isFalse(Math::is_zero(value));
        // The rows must spell out the tolerance, because check calls through a function pointer,
        // and pointers carry no default arguments.
        check(Math::is_zero, {{0, 1, true}, {0.9, 1, true}, {-0.9, 1, true}, {5, 1, false}, {10, 1, false}});
    }

    void test_is_nan_vector3() {
        for (const Vec3 vector : {Math::VECTOR3_ZERO, Math::VECTOR3_ONE, Math::VECTOR3_UP, Math::VECTOR3_DOWN,
                                  Math::VECTOR3_LEFT, Math::VECTOR3_RIGHT, Math::VECTOR3_FORWARD, Math::VECTOR3_BACK}) {
            Assert::isFalse(Math::is_nan(vector));
        }
        // One NaN component is enough to make the whole vector NaN, whichever position it is in.
        for (const Vec3 vector : {Vec3(NAN, 0, 0), Vec3(0, NAN, 0), Vec3(0, 0, NAN), Vec3(NAN)})
            Assert::isTrue(Math::is_nan(vector));
    }

    void test_is_nan_quaternion() {
        Assert::isFalse(Math::is_nan(Math::QUATERNION_IDENTITY));
        // A zero-length quaternion is no valid rotation, but its components are ordinary numbers,
        // so it isn't NaN.
        Assert::isFalse(Math::is_nan(glm::quat(0, 0, 0, 0)));
        Assert::isTrue(Math::is_nan(glm::quat(NAN, NAN, NAN, NAN)));
        for (int component = 0; component < 4; ++component) {
            // Starting afresh from the identity leaves exactly one NaN component per pass, so a
            // component the check skipped would show up.
            glm::quat rotation = Math::QUATERNION_IDENTITY;
            rotation[component] = NAN;
            Assert::isTrue(Math::is_nan(rotation));
        }
    }

    void test_approximately_vector_two() {
        // The zero vector must be paired with BARELY_MORE: scaling it by anything gives zero
        // again, so a row such as {zero, 2} would wrongly expect a mismatch.
        check_scaled<Vec2>({{Math::VECTOR2_ZERO, BARELY_MORE},
                            {Math::VECTOR2_ONE, BARELY_MORE},
                            {Math::VECTOR2_UP, 2},
                            {Math::VECTOR2_DOWN, -2},
                            {Math::VECTOR2_LEFT, 0.5},
                            {Math::VECTOR2_RIGHT, BARELY_MORE},
                            {Vec2(-0.5), BARELY_MORE}});
    }

    void test_approximately_vector_three() {
        check_scaled<Vec3>({{Math::VECTOR3_ZERO, BARELY_MORE},
                            {Math::VECTOR3_ONE, BARELY_MORE},
                            {Math::VECTOR3_RIGHT, BARELY_MORE},
                            {Math::VECTOR3_FORWARD, BARELY_MORE},
                            {Math::VECTOR3_UP, 2},
                            {Math::VECTOR3_DOWN, -2},
                            {Math::VECTOR3_LEFT, 0.5},
                            {Math::VECTOR3_BACK, -0.5},
                            {Vec3(-0.5), BARELY_MORE}});
    }

    void test_approximately_double() {
        // A difference equal to the tolerance still matches, and the sign of the tolerance is
        // ignored, as the row with -1e-7 shows. Rows with opposite signs make sure magnitudes
        // alone aren't compared.
        const Table<double, double, double, bool> cases{{0, 1e-7, 1e-7, true},
                                                        {0, -1e-7, 1e-7, true},
                                                        {0, 1e-7, -1e-7, true},
                                                        {0.576, 0.57677777, 1e-7, false},
                                                        {0, 2.00000001e-5, 1e-7, false},
                                                        {-0.576, 0.57677777, 1e-7, false},
                                                        {-0.576, -0.57677777, 1e-7, false},
                                                        {-0.576, 0.576, 1e-7, false},
                                                        {-0.576, -0.576, 1e-7, true},
                                                        {0, 1e-7, 1e-17, false},
                                                        {0, -1e-7, -1e-17, false},
                                                        {0, 1e-18, 1e-17, true}};
        for (const auto& [a, b, tolerance, wanted] : cases) {
            Assert::isEqual(wanted, Math::approximately(float(a), float(b), float(tolerance)));
            // Mixing float and double adds rounding error: float(-0.576) may differ from the
            // double by about 3e-8, which stays below the 1e-7 of its row.
            Assert::isEqual(wanted, Math::approximately(float(a), b, tolerance));
            Assert::isEqual(wanted, Math::approximately(a, b, tolerance));
            Assert::isEqual(wanted, Math::approximately(std::optional(a), std::optional(b), tolerance));
            Assert::isFalse(Math::approximately(std::nullopt, b, tolerance));
            Assert::isFalse(Math::approximately(a, std::nullopt, tolerance));
        }
        // Empty optionals match nothing, not even each other.
        Assert::isFalse(Math::approximately(std::nullopt, std::nullopt));
    }

    void test_abs() {
        const Table<Vec3, Vec3> cases{{Math::VECTOR3_ZERO, {0, 0, 0}},
                                      {Math::VECTOR3_ONE, {1, 1, 1}},
                                      {Math::VECTOR3_RIGHT, {1, 0, 0}},
                                      {{-7, -5, -3}, {7, 5, 3}}};
        // The row is copied, not bound by const reference, because Math::abs changes its argument
        // in place.
        for (auto [vector, wanted] : cases) {
            Math::abs(vector);
            expect(wanted, vector);
        }
    }

    void test_round_to_multiple() {
        // Results follow the order of the argument rows in check_multiples. For 7.03 by 7, 7.64 by
        // 8 and 0.12 by 2, rounding gives 7, 8, 0, the ceiling 14, 8, 2 and the floor 7, 0, 0.
        check_multiples(Math::round_to_multiple, {7, 8, 0, 0, 0, -7, -8, INT_MIN, -2147483604, -2147483000});
    }
    void test_ceil_to_multiple() {
        check_multiples(Math::ceil_to_multiple, {14, 8, 2, 0, 0, -7, 8, INT_MIN, -2147483604, -2147482000});
    }
    void test_floor_to_multiple() {
        check_multiples(Math::floor_to_multiple, {7, 0, 0, 0, 0, -7, -8, INT_MIN, -2147483646, -2147483000});
    }

    // Flooring goes back to the latest such time of day, so a time later than 03:28:47 falls on
    // the 8th. The ceiling goes forward, so an earlier time falls on the 10th.
    void test_floor_to_time() { check_times(Math::floor_to_time, 9, 8); }
    void test_ceil_to_time() { check_times(Math::ceil_to_time, 10, 9); }

    void test_rotate() {
        // Angles are stored in units of pi and positive ones turn from +x towards +y, so the
        // result is (cos, sin): 4/3 is 240 degrees, about (-0.5, -0.866). The small deviations in
        // the last digits fall within the tolerance of expect.
        const Table<float, Vec2> by_half_turns{{0, {1, 0}},
                                               {1.5, {0, -1}},
                                               {1, {-1, 0}},
                                               {0.5, {0, 1}},
                                               {1.75, {0.707107, -0.7071065}},
                                               {4.0 / 3, {-0.4999999, -0.8660254}}};
        for (const auto& [half_turns, wanted] : by_half_turns)
            expect(wanted, Math::rotate(Math::VECTOR2_RIGHT, half_turns * std::numbers::pi_v<float>));
    }

    void test_reflect() {
        const Vec2 vector(5.5, 10);
        // Reflection flips the part along the normal, so opposite normals agree. The normal's
        // length must not matter: using DOWN * 3 unnormalised in v - 2 * dot(v, n) * n would give
        // y = 10 - 180 = -170 instead of -10. A zero normal must not produce NaN, which expect
        // would reject.
        check(Math::reflect, {{vector, Math::VECTOR2_UP, {5.5, -10}},
                              {vector, Math::VECTOR2_RIGHT, {-5.5, 10}},
                              {vector, Math::VECTOR2_LEFT, {-5.5, 10}},
                              {vector, Math::VECTOR2_DOWN * 3.0f, {5.5, -10}},
                              {Math::VECTOR2_ZERO, Math::VECTOR2_ZERO, {0, 0}}});
    }

    void test_nearest_axis() {
        for (const Vec2 axis :
             {Math::VECTOR2_ZERO, Math::VECTOR2_UP, Math::VECTOR2_DOWN, Math::VECTOR2_RIGHT, Math::VECTOR2_LEFT})
            expect(axis, Math::nearest_axis(axis));
        // The component with the larger magnitude decides, and a tie such as (1, 1) goes to the
        // vertical axis.
        for (const Vec2 vector : {Math::VECTOR2_ONE, Vec2(5.5, 10)}) expect(Vec2(0, 1), Math::nearest_axis(vector));
        // With NaN in x, the usable y component still determines the axis.
        for (const Vec2 vector : {Vec2(-5.5, -10), Vec2(5.5, -10), Vec2(NAN, -10)})
            expect(Vec2(0, -1), Math::nearest_axis(vector));
    }

    void test_compare() {
        using enum CompareType;
        // The three flags are the answers for a first operand below, equal to and above the
        // second. The last row holds a value outside the named kinds, for which the comparison is
        // true in all three cases.
        const Table<CompareType, bool, bool, bool> cases{{Equal, false, true, false},
                                                         {GreaterThan, false, false, true},
                                                         {GreaterThanOrEqual, false, true, true},
                                                         {LessThan, true, false, false},
                                                         {LessThanOrEqual, true, true, false},
                                                         {CompareType{99}, true, true, true}};
        for (const auto& [kind, below, same, above] : cases)
            check(Math::compare, {{0, 1, kind, below}, {1, 1, kind, same}, {1, 0, kind, above}});
    }

    void test_is_numeric() {
        check_numeric<std::int16_t, std::uint16_t, int, unsigned, std::int64_t, std::uint64_t, float, double>(true);
        // Being an arithmetic type in C++ isn't enough: character types, bool and the 8-bit
        // unsigned integer are excluded, although 16-bit integers count.
        check_numeric<char, char16_t, char32_t, wchar_t, bool, std::uint8_t, std::string, Vec2, TestCase, CompareType>(
            false);
    }

    void test_get_exponent() {
        // This is the decimal exponent of the magnitude, rounded down: 0.05 is 5e-2 and gives -2,
        // where truncating log10, about -1.3, would give -1. Zero has no logarithm and is defined
        // as 0.
        check(Math::get_exponent, {{0, 0}, {10, 1}, {150, 2}, {-10, 1}, {-150, 2}, {0.05, -2}, {DBL_MAX, 308}});
    }

private:
    using Math = MathHelper;
    // Test bodies above may use this alias because member function bodies see the complete class.
    // Helper signatures don't, so it has to stay ahead of those below.
    template <class... Columns>
    using Table = std::vector<std::tuple<Columns...>>;

    // As a float this becomes 1 + 2^-23, the next value above 1, so scaling by it changes a
    // component by about one rounding step.
    static constexpr float BARELY_MORE = 1.0000001f;

    // Both arguments must have the same type, which selects the comparison at compile time. The
    // discarded branches aren't instantiated, so glm::distance is no obstacle for bool or int.
    template <class T>
    static void expect(T wanted, T got) {
        if constexpr (std::is_same_v<T, double>) {
            Assert::isEqual(wanted, got, Math::DOUBLE_EPSILON_TOLERANCE);
        } else if constexpr (std::is_same_v<T, float>) {
            Assert::isTrue(Engine::approximately(wanted, got), fmt::format("Expected about {}, got {}.", wanted, got));
        } else if constexpr (std::is_class_v<T>) {
            // Class types reaching this branch must be ones glm::distance accepts, so strings
            // can't go through expect. A NaN component makes the distance NaN and the comparison
            // false, which fails the test.
            Assert::isTrue(glm::distance(wanted, got) < 1e-5f);
        } else {
            Assert::isEqual(wanted, got);
        }
    }

    /// Each row holds the arguments, then the result.
    template <class Result, class... Parameters>
    static void check(Result (*operation)(Parameters...),
                      const std::type_identity_t<Table<Parameters..., Result>>& rows) {
        // The type_identity_t on rows keeps it out of deduction: the operation alone fixes the
        // column types, and the braced rows then convert to them. An operation with several
        // matching overloads must be cast first.
        for (const auto& row : rows) {
            std::apply([&](Parameters... arguments, Result wanted) { expect(wanted, operation(arguments...)); }, row);
        }
    }

    template <class Real>
    static void check_real_wrap() {
        // The cast picks one overload of wrap, since its name alone would leave check unable to
        // deduce the types. The row 17.5 in 5.2..10.7 has width 5.5 and gives 17.5 - 11 = 6.5.
        check(static_cast<Real (*)(Real, Real, Real)>(Math::wrap), {{17.5, 5.2, 10.7, 6.5},
                                                                    {25.4, 100.1, 50.8, 25.4},
                                                                    {0, 0, 0, 0},
                                                                    {-1.4, -5.2, 5.3, -1.4},
                                                                    {-50.7, -10.5, 10.6, -8.5},
                                                                    {-10, -15.8, -5.9, -10},
                                                                    {-20.3, -15.1, -5.2, -10.4}});
    }

    // Number is the type the rows are stored in before they widen to double for the call. The
    // lower bound is inside for both variants, and includes_max decides the upper one.
    template <class Number>
    static void check_range(bool (*test)(double, double, double), bool includes_max) {
        // The row 3, 3, 3 follows includes_max too: a range with equal bounds is empty when the
        // upper bound is excluded and holds one value otherwise. Reversed bounds contain nothing.
        const Table<Number, Number, Number, bool> cases{
            {5, 0, 10, true},   {-1, 0, 10, false},  {10, 0, 10, includes_max}, {0, 0, 10, true},
            {11, 0, 10, false}, {-5, -10, -1, true}, {3, 3, 3, includes_max},   {5, 10, 0, false}};
        for (const auto& [value, min, max, wanted] : cases) Assert::isEqual(wanted, test(value, min, max));
        if constexpr (std::is_floating_point_v<Number>) {
            // The closest representable neighbours of 10 show that the bounds have no slack; for
            // float the step below 10 is about 9.5e-7.
            Assert::isTrue(test(std::nextafter(Number{10}, Number{0}), 0, 10));
            Assert::isFalse(test(std::nextafter(Number{10}, Number{11}), 0, 10));
            Assert::isFalse(test(NAN, 0, 10) || test(5, NAN, 10) || test(5, 0, NAN));
        }
    }

    template <class Vector>
    static void check_scaled(const Table<Vector, float>& cases) {
        // The factor doubles as the expected answer: BARELY_MORE means a match, and any other
        // factor means a mismatch. The exact float comparison works because the rows store that
        // same constant.
        for (const auto& [vector, factor] : cases)
            Assert::isEqual(factor == BARELY_MORE, Math::approximately(vector, vector * factor));
    }

    static void check_multiples(int (*round)(float, int), const std::vector<int>& wanted) {
        // The wanted lists are matched by position, so a row added here needs an entry in all
        // three callers. A multiple of 0 must give 0 without dividing by it, and NaN is expected
        // to give INT_MIN.
        const Table<float, int> arguments{{7.03, 7},  {7.64, 8},  {0.12, 2}, {0, 0},        {-0.12, -2},
                                          {-7.1, -7}, {-7.6, -8}, {NAN, 1},  {FLT_MAX, 42}, {-FLT_MAX, 1000}};
        std::vector<int> results;
        for (const auto& [value, multiple] : arguments) results.push_back(round(value, multiple));
        Assert::isEqual(wanted, results);
    }

    /// The days are those of October 2017 on which a time before, and a time after, 03:28:47 lands.
    static void check_times(DateTime (*snap)(DateTime, int, int, int), int day_for_earlier, int day_for_later) {
        const DateTime date(2017, 10, 9, 3, 28, 47);
        Assert::isEqual(DateTime(2017, 10, day_for_earlier), snap(date, 0, 0, 0));
        // A time of day equal to the date's own returns the date unchanged, in both directions.
        Assert::isEqual(date, snap(date, 3, 28, 47));
        for (const int hour : {4, 12, 23})
            Assert::isEqual(DateTime(2017, 10, day_for_later, hour), snap(date, hour, 0, 0));
        Assert::isEqual(DateTime(2017, 10, day_for_later, 6, 10, 5), snap(date, 6, 10, 5));
        // One step outside the valid hours, minutes or seconds gives DateTime::MIN rather than
        // carrying over, so 24:00:00 isn't read as the next midnight.
        for (const DateTime result :
             {snap(date, -1, 0, 0), snap(date, 24, 0, 0), snap(date, 0, 60, 0), snap(date, 0, 0, 60)})
            Assert::isEqual(DateTime::MIN, result);
    }

    // The types are given explicitly, and the fold runs one assertion per type without creating a
    // value of it.
    template <class... Types>
    static void check_numeric(bool wanted) {
        (Assert::isEqual(wanted, Math::is_numeric<Types>()), ...);
    }
};

void add_math_suites(TestCatalog& catalog) {
    // Test methods are listed by hand, so a new one needs its own entry here, and a renamed one
    // must be changed in both places.
    catalog.add<MathHelper_UnitTest>({
        UNIT_TEST(test_double_max_min),
        UNIT_TEST(test_double_wrap),
        UNIT_TEST(test_int_wrap),
        UNIT_TEST(test_float_wrap),
        UNIT_TEST(test_int_within),
        UNIT_TEST(test_float_within),
        UNIT_TEST(test_double_within),
        UNIT_TEST(test_int_within_inclusive),
        UNIT_TEST(test_float_within_inclusive),
        UNIT_TEST(test_double_within_inclusive),
        UNIT_TEST(test_comp_mult),
        UNIT_TEST(test_compute_percent),
        UNIT_TEST(test_hours_to_seconds),
        UNIT_TEST(test_minutes_to_seconds),
        UNIT_TEST(test_make_ordinal),
        UNIT_TEST(test_aabb_intersection),
        UNIT_TEST(test_double_lerp),
        UNIT_TEST(test_convert_360_degrees_to_180_degrees),
        UNIT_TEST(test_get_difference_between_angles),
        UNIT_TEST(test_is_point_in_circle),
        UNIT_TEST(test_bitwise_value_set),
        UNIT_TEST(test_bitwise_value_get),
        UNIT_TEST(test_is_zero),
        UNIT_TEST(test_is_nan_vector3),
        UNIT_TEST(test_is_nan_quaternion),
        UNIT_TEST(test_approximately_vector_two),
        UNIT_TEST(test_approximately_vector_three),
        UNIT_TEST(test_approximately_double),
        UNIT_TEST(test_abs),
        UNIT_TEST(test_round_to_multiple),
        UNIT_TEST(test_ceil_to_multiple),
        UNIT_TEST(test_floor_to_multiple),
        UNIT_TEST(test_floor_to_time),
        UNIT_TEST(test_ceil_to_time),
        UNIT_TEST(test_rotate),
        UNIT_TEST(test_reflect),
        UNIT_TEST(test_nearest_axis),
        UNIT_TEST(test_compare),
        UNIT_TEST(test_is_numeric),
        UNIT_TEST(test_get_exponent),
    });
}

}  // namespace Ostrik
