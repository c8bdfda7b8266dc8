/*
 * Runs tables of loosely typed values through the conversions of `ObjectParser` and compares each
 * outcome with the one its row wants. Most tables feed two tests: `check_try` wants a success flag
 * and an output, `check_or_default` wants the converted value or a fallback. The `is_` tests
 * instead give `check_test` one list to accept and one to refuse, and they can be stricter than
 * the conversion to the same type. The tables are members of the test class and some are built
 * from others, so their order of declaration matters.
 */
#include <cfloat>
#include <climits>

#include "framework/foundation/data/object_parser.h"
#include "tools/selftest/suites/conversion_fixtures.h"
#include "tools/selftest/suites/us_english_test_case.h"

namespace Ostrik {

using namespace ConversionFixtures;
using Engine::DateTime;
using Engine::Value;
using Engine::ValueList;

class ObjectExtensions_UnitTest : public UsEnglishTestCase {
public:
    struct TestClass : Engine::ValueObject {
        std::string TestString;
    };
    /// Unrelated to `TestClass`, though it holds the same.
    struct TestClassTwo : Engine::ValueObject {
        std::string TestString;
    };

    void test_try_convert_bool() { check_try(m_bools, true, ObjectParser::try_convert_to_bool); }
    // `std::string` is spelled out because T is deduced from the cases and from the preset; the
    // bare literal would give `const char*` and the two would clash.
    void test_try_convert_string() { check_try<std::string>(m_strings, "preset", ObjectParser::try_convert_to_string); }
    void test_try_convert_int() { check_try(m_ints, INT_MAX, ObjectParser::try_convert_to_int); }
    void test_try_convert_double() { check_try(reals<double>(), DBL_MAX, ObjectParser::try_convert_to_double); }
    void test_try_convert_float() { check_try(reals<float>(), FLT_MAX, ObjectParser::try_convert_to_float); }

    void test_try_convert_date_time() {
        for (const auto& [pattern, cases] : m_dates_by_pattern) {
            // `check_try` passes three arguments, so the lambda slips in the pattern as well. A
            // refused date has to leave `DateTime()` behind, not the `MAX` it started with.
            check_try(cases, DateTime::MAX, [&](const Value& input, DateTime& date, bool show_errors) {
                return ObjectParser::try_convert_to_date_time(input, date, pattern, show_errors);
            });
        }
    }

    void test_try_convert_enum() {
        check_try(m_members, TestEnum::Invalid, ObjectParser::try_convert_to_enum<TestEnum>);
        // `false` gives `TestEnum::Zero` in the table above, yet has to fail for this enum. The
        // type is named because T can't be deduced from a braced list.
        check_try<TestEnumTwo>({{false, FAILS}}, TestEnumTwo::TwoInvalid,
                               ObjectParser::try_convert_to_enum<TestEnumTwo>);
    }

    void test_try_convert_object() {
        // The preset is a live object, so a refused input has to set the pointer back to null.
        check_try(m_objects, std::make_shared<TestClass>(), ObjectParser::try_convert_to_type<TestClass>);
        std::shared_ptr<TestClass> output;
        Assert::isTrue(ObjectParser::try_convert_to_type<TestClass>(m_object, output, true));
        Assert::isEqual("test", output->TestString);
    }

    void test_bool_or_default() { check_or_default(m_bools, {false, true}, ObjectParser::bool_or_default); }
    void test_string_or_default() {
        check_or_default(m_strings, {"", "Default Value"}, ObjectParser::string_or_default);
    }
    void test_int_or_default() { check_or_default(m_ints, {0, -1}, ObjectParser::int_or_default); }
    void test_double_or_default() { check_or_default(reals<double>(), {0, -1}, ObjectParser::double_or_default); }
    void test_float_or_default() { check_or_default(reals<float>(), {0, -1}, ObjectParser::float_or_default); }

    void test_date_time_or_default() {
        for (const auto& [pattern, cases] : m_dates_by_pattern) {
            check_or_default(cases, {DateTime::MIN, DateTime::MAX},
                             [&](const Value& input, DateTime fallback, bool show_errors) {
                                 return ObjectParser::date_time_or_default(input, fallback, pattern, show_errors);
                             });
        }
    }

    void test_enum_or_default() {
        check_or_default(m_members, {TestEnum::Zero, TestEnum::Invalid}, ObjectParser::enum_or_default<TestEnum>);
        // `TwoInvalid` is a member like the others here: it must come back as it is, and not be
        // swapped for the fallback `TwoOne`.
        Assert::isEqual(TestEnumTwo::TwoInvalid,
                        ObjectParser::enum_or_default(TestEnumTwo::TwoInvalid, TestEnumTwo::TwoOne));
    }

    void test_object_or_default() {
        check_or_default(m_objects, {nullptr, std::make_shared<TestClass>()}, ObjectParser::type_or_default<TestClass>);
    }

    void test_is_bool() {
        // Numbers pass whatever their value, while text has to be one of the two words. So the
        // number 1 is accepted and the text "1" refused, as is " true" with its leading space.
        check_test(ObjectParser::is_bool, {0, 1, -150034, 1.5f, 0.0, true, false, "true", "True", "false", "False"},
                   {nullptr, TestEnum::Zero, m_object, "", "0", "1", " true"});
    }

    void test_is_string() {
        check_test(ObjectParser::is_string, {"", "true", "0"}, {nullptr, 0, true, TestEnum::Zero, m_object});
    }

    void test_is_int() {
        // Reals pass when they are whole: 6.0f and 10.0 do, 1.5f and 5.6 don't.
        // `try_convert_to_int` is laxer and rounds 1.8f to 2, so a refusal here doesn't mean that
        // the conversion fails. The text 2147483648 is INT_MAX + 1.
        check_test(
            ObjectParser::is_int, {0, 1, -150034, 6.0f, 10.0, "0", "1"},
            {nullptr, 1.5f, 5.6, true, false, TestEnum::Zero, m_object, "", "false", "2147483648", "1.2", "1f", "-8d"});
    }

    void test_is_double() {
        // The two texts differ only in the exponent: the first is DBL_MAX, the second ten times as
        // much and so out of range.
        check_real_test(ObjectParser::is_double, "1.7976931348623157E+308", "1.7976931348623157E+309");
    }
    void test_is_float() { check_real_test(ObjectParser::is_float, "3.40282347E+38", "3.40282347E+39"); }

    void test_is_enum() {
        // Stricter than the conversion: `true` and `TestEnumTwo::TwoTest` are refused here, though
        // `m_members` wants them converted to `One` and `Test`.
        check_test(ObjectParser::is_enum<TestEnum>, {1, "1", "One", "Test", TestEnum::Zero},
                   {nullptr, 20, 1.8f, 2.8, "20", "this is not an enum value", true, false, TestEnumTwo::TwoTest,
                    TestEnumTwo::TwoTwo, TestEnumTwo::TwoInvalid});
    }

private:
    // Marks an input that has to be refused. `std::nullopt` turns into an empty `optional<T>`
    // whatever the T of the table.
    static constexpr auto FAILS = std::nullopt;

    template <class T>
    struct Case {
        Value input;
        std::optional<T> wanted;
    };
    template <class T>
    using Cases = std::vector<Case<T>>;

    static std::string about(const Value& input) { return "Wrong result for \"" + input.to_string() + "\"."; }

    // Sets the output to `preset` before each call, which catches a converter that leaves it alone
    // on failure: it has to write `T()`. In the int table, null must return false and turn INT_MAX
    // into 0. A preset equal to `T()` would prove nothing.
    template <class T, class Convert>
    static void check_try(const Cases<T>& cases, T preset, Convert convert) {
        for (const auto& [input, wanted] : cases) {
            T output = preset;
            Assert::isEqual(wanted.has_value(), convert(input, output, true), about(input));
            Assert::isEqual(wanted.value_or(T()), output, about(input));
        }
    }

    // Tries each input with each fallback in turn, since a single fallback could equal a fixed
    // value returned on failure. With `m_bools`, null must give false for false and true for true,
    // while 1 gives true for both. `type_identity_t` keeps `defaults` out of the deduction, so
    // `{0, -1}` takes the T of the cases.
    template <class T, class Convert>
    static void check_or_default(const Cases<T>& cases, std::type_identity_t<std::vector<T>> defaults,
                                 Convert convert) {
        for (const auto& [input, wanted] : cases) {
            for (const T fallback : defaults)
                Assert::isEqual(wanted.value_or(fallback), convert(input, fallback, true), about(input));
        }
    }

    static void check_test(bool (*test)(const Value&), const ValueList& accepted, const ValueList& refused) {
        for (const Value& input : accepted) Assert::isTrue(test(input), about(input));
        for (const Value& input : refused) Assert::isFalse(test(input), about(input));
    }

    // Exponents are allowed, but the suffixes `f` and `d` aren't. 2147483648 passes, although it
    // is too large for an int. Not static, because it needs `m_object`.
    void check_real_test(bool (*test)(const Value&), const char* largest, const char* too_large) const {
        check_test(test, {0, 1, -150034, 1.5f, 0.0, "0", "1", "2147483648", "1.2", "1.643e6", largest},
                   {nullptr, true, false, TestEnum::Zero, m_object, "", "false", "1f", "-8d", "50d", too_large});
    }

    // The literals are converted to `Real`: for double, 1.8f is wanted as the widened float, about
    // 1.79999995, and for float, 2.8 as the nearest float. Text may group its thousands, so
    // "1,000.5" gives 1000.5.
    template <class Real>
    static Cases<Real> reals() {
        return {{nullptr, FAILS},
                {1, 1},
                {1.8f, 1.8f},
                {2.8, 2.8},
                {"8", 8},
                {"1.2", 1.2},
                {"1,000.5", 1000.5},
                {"this is not a number", FAILS},
                {true, 1},
                {TestEnum::Zero, 0},
                {TestEnum::Test, 10}};
    }

    // Has to stay above `m_objects` and `m_dates_by_pattern`, which copy it: members are
    // initialised in the order of their declaration, so a table placed higher would read a pointer
    // not yet constructed. The same goes for `m_date`.
    const std::shared_ptr<TestClass> m_object = [] {
        auto object = std::make_shared<TestClass>();
        object->TestString = "test";
        return object;
    }();
    const DateTime m_date{1955, 11, 5, 10, 4, 0};

    // Numbers other than 0 give true, even -11 and 6.8f, but the text "1" fails.
    const Cases<bool> m_bools{{nullptr, FAILS},
                              {false, false},
                              {1, true},
                              {-11, true},
                              {6.8f, true},
                              {0, false},
                              {"false", false},
                              {"False", false},
                              {"1", FAILS},
                              {"this is not a bool", FAILS},
                              {TestEnum::Zero, false}};
    const Cases<std::string> m_strings{{nullptr, FAILS},
                                       {"Strings are things", "Strings are things"},
                                       {false, "False"},
                                       {1, "1"},
                                       {-11, "-11"},
                                       {6.8f, "6.8"},
                                       {TestEnum::Zero, "Zero"},
                                       {TestEnum::Test, "Test"}};
    // Reals are rounded, and a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. By
    // that rule 2147483647.5 becomes 2147483648, one above INT_MAX, and has to fail. Text isn't
    // rounded, so "1.2" fails.
    const Cases<int> m_ints{{nullptr, FAILS},
                            {1, 1},
                            {1.8f, 2},
                            {2.5, 2},
                            {3.5, 4},
                            {2147483647.5, FAILS},
                            {"8", 8},
                            {"1.2", FAILS},
                            {"this is not a number", FAILS},
                            {true, 1},
                            {TestEnum::Zero, 0},
                            {TestEnum::Test, 10}};
    // A number has to match a member, and 20 matches none. Reals aren't rounded as they are for
    // int, so 1.8f fails.
    const Cases<TestEnum> m_members{{nullptr, FAILS},
                                    {1, TestEnum::One},
                                    {20, FAILS},
                                    {1.8f, FAILS},
                                    {2.8, FAILS},
                                    {"1", TestEnum::One},
                                    {"20", FAILS},
                                    {"One", TestEnum::One},
                                    {"Test", TestEnum::Test},
                                    {"this is not an enum value", FAILS},
                                    {true, TestEnum::One},
                                    {false, TestEnum::Zero},
                                    {TestEnum::Zero, TestEnum::Zero},
                                    {TestEnumTwo::TwoTest, TestEnum::Test},
                                    {TestEnumTwo::TwoTwo, FAILS}};
    // `TestClassTwo` has to be refused although its field is the same, so the type decides and not
    // the content.
    const Cases<std::shared_ptr<TestClass>> m_objects{
        {nullptr, FAILS}, {std::make_shared<TestClassTwo>(), FAILS}, {m_object, m_object}};
    // Keyed by the pattern handed to the parser. Under the spelled-out pattern the separators
    // count: the same date written with slashes fails.
    const std::map<std::string, Cases<DateTime>> m_dates_by_pattern{
        {"",
         {{nullptr, FAILS},
          {1, FAILS},
          {1.0, FAILS},
          {1.0f, FAILS},
          {true, FAILS},
          {m_object, FAILS},
          {TestEnum::One, FAILS},
          {m_date, m_date},
          {"1955-11-05 10:04:00", m_date}}},
        {"yyyy-MM-dd HH:mm:ss", {{1, FAILS}, {"1955-11-05 10:04:00", m_date}, {"1955/11/05 10:04:00", FAILS}}}};
};

// The tests are listed by hand, so a new method needs an entry here too.
void add_object_parser_suites(TestCatalog& catalog) {
    catalog.add<ObjectExtensions_UnitTest>({
        UNIT_TEST(test_try_convert_bool),
        UNIT_TEST(test_try_convert_string),
        UNIT_TEST(test_try_convert_int),
        UNIT_TEST(test_try_convert_double),
        UNIT_TEST(test_try_convert_float),
        UNIT_TEST(test_try_convert_date_time),
        UNIT_TEST(test_try_convert_enum),
        UNIT_TEST(test_try_convert_object),
        UNIT_TEST(test_bool_or_default),
        UNIT_TEST(test_string_or_default),
        UNIT_TEST(test_int_or_default),
        UNIT_TEST(test_double_or_default),
        UNIT_TEST(test_float_or_default),
        UNIT_TEST(test_date_time_or_default),
        UNIT_TEST(test_enum_or_default),
        UNIT_TEST(test_object_or_default),
        UNIT_TEST(test_is_bool),
        UNIT_TEST(test_is_string),
        UNIT_TEST(test_is_int),
        UNIT_TEST(test_is_double),
        UNIT_TEST(test_is_float),
        UNIT_TEST(test_is_enum),
    });
}

}  // namespace Ostrik
