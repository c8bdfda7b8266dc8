/*
 * Holds the checks of the unit tests: one that passes returns silently, and one that fails ends in
 * Assert::fail, which throws a TestException with the place of the check.
 */
#include "tools/selftest/assert.h"

namespace Ostrik::UnitTest {

void Assert::isTrue(bool boolean, Text msg, Place place) {
    if (!boolean) fail("Expected True, got False.", msg, place);
}

void Assert::isFalse(bool boolean, Text msg, Place place) {
    if (boolean) fail("Expected False, got True.", msg, place);
}

void Assert::isEqual(double wanted, double got, Text msg, double epsilon, Place place) {
    is_near(wanted, got, epsilon, msg, place);
}

void Assert::isEqual(const std::exception_ptr& wanted, const std::exception_ptr& got, Text msg, Place place) {
    // A null here throws another type than a failed comparison does.
    if (!wanted || !got) throw Engine::NullError("An exception to compare is null.");
    const auto first = Engine::ErrorDetails::of(wanted);
    const auto second = Engine::ErrorDetails::of(got);
    // Traces are not compared, so equal errors thrown at different places match.
    if (first.type == second.type && first.message == second.message) return;
    fail(fmt::format("Exceptions do not match.\n\tExpected {},\n\tGot {}", full_text_of(wanted), full_text_of(got)),
         msg, place);
}

void Assert::fail(const std::string& standard_message, Text msg, Place place) {
    // The caller's message replaces the standard one.
    throw TestException(msg.empty() ? standard_message : std::string(msg), place);
}

void Assert::fail_unequal(Text wanted, Text got, bool is_quoted, Text msg, Place place) {
    fail(fmt::format("Expected {0}{1}{0}, Got {0}{2}{0}", is_quoted ? "\"" : "", wanted, got), msg, place);
}

std::string full_text_of(const std::exception_ptr& error) {
    auto text = Engine::describe_error(error) + "\n" + Engine::ErrorDetails::of(error).trace.to_string();
    // The line end added above means there is always a character to remove, even with an empty
    // trace.
    text.pop_back();
    return text;
}

}  // namespace Ostrik::UnitTest
