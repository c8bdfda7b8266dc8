#include "engine/core/error.h"
#include "framework/foundation/text/string_extensions.h"
#include "framework/foundation/text/tag_expander.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

class StringExtensions_UnitTest : public TestCase {
public:
    void test_contains() {
        using enum StringComparison;
        const std::string text = "No good can come of this string.";
        Assert::isTrue(Strings::contains(text, "good", OrdinalIgnoreCase));
        Assert::isFalse(Strings::contains(m_no_text, "good", OrdinalIgnoreCase));
        Assert::isFalse(Strings::contains(text, m_no_text, OrdinalIgnoreCase));
        Assert::isTrue(Strings::contains(text, "GOOD", OrdinalIgnoreCase));
        Assert::isTrue(Strings::contains(text, "good", Ordinal));
        Assert::isFalse(Strings::contains(text, "GOOD", Ordinal));
    }

    void test_replace() {
        const std::string text = "Pizza is not a vegetable!";
        Assert::isNull(Strings::replace(m_no_text, 9, 5, "the best"));
        Assert::ExpectException<Engine::RangeError>([&] { Strings::replace(text, -9, 5, "the best"); });
        Assert::isEqual("Pizza is the best vegetable!", Strings::replace(text, 9, 5, "the best"));
    }

    void test_truncate() {
        const std::string text = "Free soda at work is great for tooth decay and weight gain.";
        Assert::isNull(Strings::truncate(m_no_text, 26));
        Assert::isEqual("Free soda at work is great", Strings::truncate(text, 26));
        Assert::isEqual("", Strings::truncate(text, 0));
        Assert::ExpectException<Engine::RangeError>([&] { Strings::truncate(text, -26); });
        Assert::isEqual(text, Strings::truncate(text, static_cast<int>(text.size()) + 26));
        Assert::isEqual("é", Strings::truncate("é\U0001F600", 2));
    }

    void test_is_null_or_white_space() {
        Assert::isFalse(Strings::is_null_or_white_space("HereIsSomeText"));
        for (const char* blank : {"          ", "\n\n\r\t", "  \n     \t\t        \r", ""})
            Assert::isTrue(Strings::is_null_or_white_space(blank));
        Assert::isTrue(Strings::is_null_or_white_space(m_no_text));
    }

    void test_split_lines() {
        const std::string first = "This is a test.", second = "Specifically, this is a test of the split_lines().";
        const std::string blank = "      ", last = "More specifically, it's a unit test!";
        const std::string text = first + "\n" + second + "\r" + blank + "\n" + last;
        Assert::isTrue(Strings::split_lines(m_no_text).empty());
        Assert::isTrue(Strings::split_lines("").empty());
        Assert::isEqual({first, second, blank, last}, Strings::split_lines(text));
        Assert::isEqual({first, second, last}, Strings::split_lines(text, true));
        Assert::isEqual({first, "", last}, Strings::split_lines(first + "\r\n\r\n" + last + "\r\n"));
    }

    void test_change_case() {
        const std::string text = "abc123!@#ABC";
        const std::tuple<int, std::string, std::string> cases[] = {
            {-3, text, text}, {15, text, text}, {0, "Abc123!@#ABC", text}, {2, "abC123!@#ABC", text},
            {4, text, text},  {7, text, text},  {9, text, "abc123!@#aBC"}, {11, text, "abc123!@#ABc"}};
        TestReporter::ActiveInstance().mute_errors(true);
        for (const auto& [index, upper, lower] : cases) {
            Assert::isEqual(upper, Strings::change_case(text, index, true));
            Assert::isEqual(lower, Strings::change_case(text, index, false));
        }
        TestReporter::ActiveInstance().mute_errors(false);
    }

    void test_get_nth_index() {
        const std::string text = "Test String With Enough Spaces";
        Assert::isEqual(-1, Strings::get_nth_index(m_no_text, ' ', 3));
        Assert::isEqual(-1, Strings::get_nth_index("TestString", ' ', 3));
        Assert::isEqual(-1, Strings::get_nth_index("Test String", ' ', 3));
        int count = 0;
        for (const int index : {-1, 4, 11, 16, 23, -1})
            Assert::isEqual(index, Strings::get_nth_index(text, ' ', count++));
        Assert::isEqual(29, Strings::get_nth_index(text, 's', 2));
        Assert::isEqual(5, Strings::get_nth_index(text, 's', 2, true));
    }

private:
    using Strings = StringExtensions;

    const std::optional<std::string> m_no_text;
};

class TagExpander_UnitTest : public TestCase {
public:
    void test_TagExpander_combined() {
        TagExpander expander;
        for (const auto& nothing : {std::optional<std::string>(), std::optional<std::string>("")}) {
            expander.set_replacement("WorstGame", nothing);
            Assert::isEqual(nothing, expander.get_replacement("WorstGame"));
            Assert::isEqual("The only bad Zandric game is: ",
                            expander.expand("The only bad Zandric game is: ${WorstGame}"));
        }

        expander.set_replacement("BestGame", "Quorlap");
        Assert::isEqual("Quorlap", expander.get_replacement("BestGame"));
        Assert::isEqual("Zandric is the creator of Quorlap!",
                        expander.expand("Zandric is the creator of ${BestGame}!"));

        expander.set_replacement("", "Brindlewick");
        Assert::isEqual("", expander.get_replacement(""));
        expander.set_replacement(std::string_view(), "Sallowmere");
        Assert::isEqual("", expander.get_replacement(std::string_view()));
        Assert::isEqual("", expander.get_replacement("InvalidKey"));
        Assert::isEqual("${} ${InvalidKey} Quorlap ${", expander.expand("${} ${InvalidKey} ${BestGame} ${"));
    }
};

void add_text_suites(TestCatalog& catalog) {
    catalog.add<StringExtensions_UnitTest>({
        UNIT_TEST(test_contains),
        UNIT_TEST(test_replace),
        UNIT_TEST(test_truncate),
        UNIT_TEST(test_is_null_or_white_space),
        UNIT_TEST(test_split_lines),
        UNIT_TEST(test_change_case),
        UNIT_TEST(test_get_nth_index),
    });
    catalog.add<TagExpander_UnitTest>({UNIT_TEST(test_TagExpander_combined)});
}

}  // namespace Ostrik
