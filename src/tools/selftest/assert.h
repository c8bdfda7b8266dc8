/*
 * Compares what a test expected with what it got and throws when the two do not agree. A check
 * does its comparison first and turns values into text only once it has failed. The text then goes
 * to one of two private functions that do not return. The caller's source location travels along
 * as a default argument, so it has to be passed on through each overload. No state is kept between
 * checks, so their order does not matter.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/type_name.h"
#include "tools/selftest/test_exception.h"

namespace Ostrik::UnitTest {

/// A value as a failure message shows it; a null shows as nothing.
template <class T>
std::string text_of(const T& value) {
    // The first branch that fits wins, so the order matters. The null types come before the text
    // and pointer branches, so that nothing is read through a null. `native()` comes before the
    // range branch because a filesystem path is itself a range of paths and would recurse without
    // end.
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, std::nullptr_t> || std::same_as<T, std::nullopt_t>) {
        return {};
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value ? &*value : nullptr; }) {
        // Pointers and optionals show what they refer to: an optional holding 5 gives "5", an
        // empty one gives an empty text.
        return value ? text_of(*value) : std::string();
    } else if constexpr (requires { value.to_string(); }) {
        return value.to_string();
    } else if constexpr (requires { value.first, value.second; }) {
        return fmt::format("({}, {})", text_of(value.first), text_of(value.second));
    } else if constexpr (requires { value.x, value.y, value.z; }) {
        return fmt::format("({}, {}, {})", value.x, value.y, value.z);
    } else if constexpr (requires { value.native(); }) {
        return value.native();
    } else if constexpr (std::ranges::input_range<const T>) {
        std::string items;
        // The numbers 1, 2 and 3 become "[1, 2, 3]". The entries of a std::map are pairs, so one
        // of them reads "[(4, score)]".
        for (const auto& item : value) items += (items.empty() ? "" : ", ") + text_of(item);
        return "[" + items + "]";
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        return Engine::type_name<T>();
    }
}

/// A test's expectations. Each throws `TestException` when it is not met; a `msg` replaces the whole message.
class Assert {
public:
    using Text = std::string_view;
    using Place = std::source_location;

    // A default argument is evaluated where the call stands, so `place` is the line of the test.
    // An overload that calls another must hand its own `place` on, or the failure would point into
    // this header.
    static void isTrue(bool boolean, Text msg = {}, Place place = Place::current());
    static void isFalse(bool boolean, Text msg = {}, Place place = Place::current());

    /// For pointers, handles and optionals.
    template <class T>
    static void isNull(const T& obj, Text msg = {}, Place place = Place::current()) {
        if (obj) fail("Expected Null object, got " + text_of(obj), msg, place);
    }

    template <class T>
    static void isNotNull(const T& obj, Text msg = {}, Place place = Place::current()) {
        // Tests the holder and not its content: an optional that holds false or 0 is not null.
        if (!obj) fail("The object is null.", msg, place);
    }

    /// For whatever has `==`. A braced list as `wanted` takes the type of `got`.
    template <class Got, class Wanted = Got>
    static void isEqual(const Wanted& wanted, const Got& got, Text msg = {}, Place place = Place::current()) {
        // The type of `got` alone decides whether the two values are marked as quoted.
        if (!are_equal(wanted, got)) fail_unequal(text_of(wanted), text_of(got), IS_TEXT<Got>, msg, place);
    }

    /// Compared, and shown, in single precision.
    template <std::convertible_to<float> Number>
    static void isEqual(float wanted, float got, Number epsilon, Place place = Place::current()) {
        isEqual(wanted, got, {}, static_cast<float>(epsilon), place);
    }

    template <std::convertible_to<float> Number>
    static void isEqual(float wanted, float got, Text msg, Number epsilon, Place place = Place::current()) {
        is_near(wanted, got, static_cast<float>(epsilon), msg, place);
    }

    // The constraint keeps messages out: with a text as third argument this overload drops away,
    // and the general one takes the text as `msg`.
    template <std::convertible_to<double> Number>
    static void isEqual(double wanted, double got, Number epsilon, Place place = Place::current()) {
        isEqual(wanted, got, {}, static_cast<double>(epsilon), place);
    }

    static void isEqual(double wanted, double got, Text msg, double epsilon, Place place = Place::current());

    /// The same exact type and the same message.
    static void isEqual(const std::exception_ptr& wanted, const std::exception_ptr& got, Text msg = {},
                        Place place = Place::current());

    /// An exception of any other type than exactly `T` passes through.
    template <class T>
    static void ExpectException(const std::function<void()>& execution_body, Place place = Place::current()) {
        try {
            // An empty function is not called and ends in the failure below.
            if (execution_body) execution_body();
        } catch (const T& error) {
            // The handler also catches types derived from `T`, and those are thrown on. With
            // std::runtime_error as `T`, a std::range_error leaves this function as it came.
            if (typeid(error) == typeid(T)) return;
            throw;
        }
        // Stands outside the `try`, so that the handler cannot catch this failure when `T` is the
        // type that `fail` throws.
        fail(fmt::format("Expected an exception of type {}, but it did not occur.", Engine::type_name<T>()), {}, place);
    }

private:
    template <class T>
    static constexpr bool IS_TEXT = std::convertible_to<T, Text> || std::same_as<T, std::optional<std::string>>;

    // `std::cmp_equal` does not accept bool or character types, so bool, char and char32_t are
    // left to `==`, along with integers narrower than int.
    template <class T>
    static constexpr bool IS_INTEGER = std::integral<T> && sizeof(T) >= sizeof(int) && !std::same_as<T, char32_t>;

    template <class Wanted, class Got>
    static bool are_equal(const Wanted& wanted, const Got& got) {
        if constexpr (IS_INTEGER<Wanted> && IS_INTEGER<Got>) {
            // Compares by value whatever the signs: -1 and 4294967295u differ here, while `==`
            // would convert the -1 and find them equal.
            return std::cmp_equal(wanted, got);
        } else if constexpr (std::convertible_to<Wanted, Text> && std::convertible_to<Got, Text>) {
            // Compares the characters. With `==`, two char pointers would be compared by address.
            return Text(wanted) == Text(got);
        } else {
            return wanted == got;
        }
    }

    /// A NaN on either side fails.
    template <std::floating_point Real>
    static void is_near(Real wanted, Real got, Real epsilon, Text msg, Place place) {
        // Any comparison with NaN is false, so the negated `<=` fails it where a plain `>` would
        // let it pass. The limit itself is accepted: 10 and 10.5 match with an epsilon of 0.5.
        if (!(std::abs(wanted - got) <= epsilon)) fail_unequal(text_of(wanted), text_of(got), false, msg, place);
    }

    [[noreturn]] static void fail(const std::string& standard_message, Text msg, Place place);
    [[noreturn]] static void fail_unequal(Text wanted, Text got, bool is_quoted, Text msg, Place place);
};

/// An exception's type, message, inner errors and stack.
std::string full_text_of(const std::exception_ptr& error);

}  // namespace Ostrik::UnitTest
