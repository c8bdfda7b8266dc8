/*
 * Runs small scripts through Expression::execute and compares the number that comes back. Scripts
 * read and assign keys of a registry, expand ${} tags from a table of names and call functions on
 * dates, platform and country. A malformed script gives 0 and one logged error.
 */
#include "framework/config/expressions/expression.h"

#include <gmock/gmock.h>

#include "framework/config/layers/remote_config.h"
#include "support/log_capture.h"

namespace Ostrik {
namespace {

float run(std::string_view script) {
    RemoteConfig::init();
    // The registry is new for every script, so an assignment such as level = level + 1 cannot leak
    // into the next case.
    ValueRegistry registry;
    registry.set_int("level", 3);
    registry.set_bool("yes", true);
    registry.set_bool("no", false);
    registry.set_string("Demographics.Location.Country", "US");
    const EnvVars names = {{"what", "lev"}};
    return Expression::execute(script, {&registry, &names});
}

TEST(Expression, Evaluates) {
    Testing::LogCapture log;
    // Several results differ from C++. && and || bind equally from left to right, so 1 || 0 && 0
    // is (1 || 0) && 0 = 0. 7.5 % 2 is the fraction of the quotient 3.75, hence 0.75 and not 1.5.
    // Equality has a tolerance but > is exact, so 1.0000001 passes both. The date functions ask
    // about their first argument, compared with now if no second is given: 2999 is after now. A
    // window includes its end: from 1 March, 7d still holds at midnight on 8 March and no longer
    // one second later.
    const std::pair<const char*, float> cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"7 / 2", 3},
        {"7.0 / 2", 3.5f},
        {"7 % 0", 7},
        {"7 / 0", 0},
        {"7.5 % 2", 0.75f},
        {"1.0000001 == 1", 1},
        {"1.0000001 > 1", 1},
        {"1 || 0 && 0", 0},
        {"  level >= 3", 1},
        {"level = level + 1; level", 4},
        {"level *= 1.5", 5},
        {"missing == 0", 1},
        {"${what}el + 1", 4},
        {"name = 'abc'; name += \"d\"; name == 'abcd'", 1},
        {"'abc' + 5 == 'abc'", 1},
        {R"('\x41' != 'A')", 0},
        {"yes && no", 1},
        {"yes && no == 1", 0},
        {"return 5; 6", 5},
        {"5;", 5},
        {"level++", 3},
        {"5++", 6},
        {"!level", 3},
        {"(level + 1", 4},
        {"level + 1)", 0},
        {"level\t== 3", 0},
        {"", 0},
        {"2 * -level - -1", -5},
        {"(-2147483647 - 1) / -1", -2147483648.f},
        {"max(2, 3) / 2", 1},
        {"min(4, 3.5)", 3.5f},
        {"min(1)", 0},
        {"lerp(0, 10, 1.5)", 15},
        {"is_android() && is_country('US')", 1},
        {"is_ios() || is_country('us')", 0},
        {"is_region('')", 1},
        {"local_after_date('2999-01-01')", 1},
        {"local_before_date('2999-01-01')", 0},
        {"local_before_date('3/4/2021', 'March 5, 2021')", 1},
        {"local_after_date(2999)", 0},
        {"local_between_dates('2021-03-01', '7d', '2021-03-08')", 1},
        {"local_between_dates('2021-03-01', '7d', '2021-03-08 00:00:01')", 0},
        {"local_between_dates('2021-03-01', '02:30', '2021-03-01 02:31')", 0},
        {"local_between_dates('2021-03-01', '2999-03-10')", 1},
        {"add_to_date('2021-03-04', '3d12h') == '2021-03-07T12:00:00'", 1}};
    for (const auto& [script, value] : cases) EXPECT_EQ(run(script), value) << script;
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(Expression, AMalformedOneIsLoggedAndGivesZero) {
    std::string doubling = "s = 'xx'";
    // Every step doubles the text, so 60 of them would ask for 2^61 characters; the evaluation has
    // to stop at a limit before memory runs out.
    for (int count = 0; count < 60; ++count) doubling += "; s += s";
    const std::pair<std::string, const char*> cases[] = {
        {"99999999999", "Compile error. Unknown token"},
        {R"('\q' == 1)", "Compile error. Unknown token"},
        {"1 +", "operand is missing"},
        {"* 2", "operand is missing"},
        {doubling, "too long"},
        {"nope(1)", "Could not find ExpressionFn : \"nope\""},
        {"add_to_date('2021-03-04', 'soon')", "Unable to parse time string : soon"},
        {"local_before_date('never')", "Unable to parse date string : never"}};
    for (const auto& [script, error] : cases) {
        // A fresh capture for each script makes sure that one mistake gives exactly one message,
        // not a chain of them.
        Testing::LogCapture log;
        EXPECT_EQ(run(script), 0) << script;
        EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr(error))) << script;
    }
}

}  // namespace
}  // namespace Ostrik
