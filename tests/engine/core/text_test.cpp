/*
 * Checks the text helpers: cutting and counting UTF-8, reading numbers strictly, and writing them
 * by pattern and by culture. Many cases are tables of input and expected text, chosen where
 * rounding, malformed bytes or separators make a simpler method go wrong.
 */
#include <cfloat>

#include <gmock/gmock.h>

#include "engine/core/data/value.h"
#include "engine/core/text/characters.h"
#include "engine/core/text/format.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

using namespace Engine;
using testing::ElementsAre;

namespace {
// Stormy's value differs from its position, so a test can tell which of them is written.
ENGINE_ENUM(Weather, Sunny, Stormy = 16);
}

TEST(Strings, SplitAndReplace) {
    EXPECT_THAT(split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    // Four colons are two separators with an empty piece between them, which is dropped here.
    EXPECT_THAT(split("a::::b", "::", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_THAT(split("", ','), ElementsAre(""));
    // The inserted text is not searched again, or this would never end.
    EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(trim(" \t\n"), "");
}

TEST(Strings, CountAndCutByCharacter) {
    const std::string text = "aé\U0001F600z";
    // The emoji is one character of four bytes but takes two UTF-16 units, hence 4 against 5.
    EXPECT_EQ(character_count(text), 4u);
    EXPECT_EQ(utf16_length(text), 5u);
    EXPECT_EQ(to_utf8(to_utf16(text)), text);
    EXPECT_EQ(first_characters(text, 2), "aé");
    // The byte 0xFF and the sequence cut short after it become one U+FFFD each, not one for every
    // byte.
    EXPECT_EQ(to_utf16("a\xFF\xE2\x82"), u"a\uFFFD\uFFFD");
    EXPECT_EQ(to_upper("été"), "ÉTÉ");
    EXPECT_TRUE(equals_ignore_case("ÉTÉ", "été"));
}

TEST(Strings, DropMalformedBytesAndAbridgeLongEchoes) {
    // In order: valid text, stray bytes, overlong forms, surrogates, values above U+10FFFF,
    // sequences cut short, and a zero byte, which is valid and kept.
    for (const auto& [text, kept] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"aé\U0001F600€", "aé\U0001F600€"},
             {"\x9Fn\xB0\xC3", "n"},
             {"\xC0\xAF\xE0\x80\xAFx", "x"},
             {"\xED\xA0\x80\xED\xBF\xBF", ""},
             {"\xF4\x90\x80\x80\xF5\xFF", ""},
             {"\xE2\x82ß\xF0\x9F\x98", "ß"},
             {std::string_view("a\0b", 3), std::string_view("a\0b", 3)}}) {
        EXPECT_EQ(without_malformed(text), kept) << testing::PrintToString(text);
    }

    const std::string huge(100000, 'x');
    // By default 60 characters pass unchanged; beyond that the text is cut and its full length
    // added.
    EXPECT_EQ(abridged(std::string(60, 'x')), std::string(60, 'x'));
    EXPECT_EQ(abridged(huge), std::string(60, 'x') + "… (100000 characters)");
    EXPECT_EQ(abridged("éééé", 2), "éé… (4 characters)");
    // This text contains all of huge. Were the shorter one replaced first, the longer would no
    // longer be found and its count of 100001 would be lost.
    const std::string other = "y" + huge;
    const std::string_view quoted[] = {"--size", huge, other};
    EXPECT_EQ(abridged_within(fmt::format("not '{}' nor '{}'", other, huge), quoted),
              fmt::format("not 'y{}… (100001 characters)' nor '{}… (100000 characters)'", std::string(59, 'x'),
                          std::string(60, 'x')));
    const char* const command_line[] = {"game", "stray", "--data-dir=far", "-x=y"};
    // The program's name is left out, and an option with two dashes also gives the value after its
    // equals sign as a piece.
    EXPECT_THAT(pieces_of_command_line(4, command_line), ElementsAre("stray", "--data-dir=far", "far", "-x=y"));
}

TEST(NumberText, ParsesOnlyWholeTextsWithinRange) {
    EXPECT_EQ(parse_int(" +12 "), 12);
    // The last text is one more than the largest 32-bit int.
    for (const char* text : {"", "+-1", "1.0", "1,000", "2147483648"}) EXPECT_FALSE(parse_int(text)) << text;
    EXPECT_EQ(parse_double("-.5e1"), -5);
    // Too small a number becomes 0, whereas one too large, such as 1e999 below, is refused.
    EXPECT_EQ(parse_double("1e-999"), 0);
    EXPECT_EQ(parse_double("1,234.5", DigitGroups::Allow), 1234.5);
    for (const char* text : {"", ".", "-", "1,5", "1e999", "1e", "inf", "0x10"})
        EXPECT_FALSE(parse_double(text)) << text;
}

TEST(NumberText, ShortestAndGeneral) {
    // The shortest text still reads back as the same double, while the general one rounds the
    // stray last digits away.
    EXPECT_EQ(shortest_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(general_text(0.1 + 0.2), "0.3");
    EXPECT_EQ(shortest_text(1e14), "100000000000000");
    EXPECT_EQ(general_text(1e15), "1E+15");
    EXPECT_EQ(general_text(0.0001), "0.0001");
    EXPECT_EQ(general_text(0.00001), "1E-05");
    EXPECT_EQ(general_text(FLT_MAX), "3.402823E+38");
    EXPECT_EQ(shortest_text(5.875f), "5.875");
}

TEST(Format, NumberPatterns) {
    // Rounding follows the decimal digits as written, with halves going away from zero: 2.675
    // gives 2.68 although the double lies slightly below it. A carry may lengthen the number or
    // raise its exponent, and a negative that rounds to zero loses its sign. In custom patterns
    // each comma after the last digit place divides by 1000, so 1234567 becomes 1M, and sections
    // split by semicolons serve positive, negative and zero. The zero section is picked after
    // rounding, so 0.2 gives "none".
    const std::tuple<double, const char*, const char*> cases[] = {{1234567.891, "N2", "1,234,567.89"},
                                                                  {999.995, "N2", "1,000.00"},
                                                                  {2.675, "F2", "2.68"},
                                                                  {0.5, "N0", "1"},
                                                                  {-0.004, "f2", "0.00"},
                                                                  {1e20, "F0", "100000000000000000000"},
                                                                  {12345.678, "e2", "1.23e+004"},
                                                                  {9.99e99, "e0", "1e+100"},
                                                                  {0, "e1", "0.0e+000"},
                                                                  {0.256, "P1", "25.6 %"},
                                                                  {1234.5, "G3", "1.23E+03"},
                                                                  {1.5, "0.##", "1.5"},
                                                                  {2, "0.##", "2"},
                                                                  {0.5, "#.00", ".50"},
                                                                  {-1, "000", "-001"},
                                                                  {12345, "00", "12345"},
                                                                  {1234567, "#,##0", "1,234,567"},
                                                                  {1234567, "0,,'M'", "1M"},
                                                                  {0.25, "0%", "25%"},
                                                                  {-3, "0;(0)", "(3)"},
                                                                  {0.2, "0;(0);none", "none"},
                                                                  {INFINITY, "N2", "Infinity"}};
    for (const auto& [number, pattern, text] : cases) EXPECT_EQ(format_number(number, pattern), text) << pattern;
    // D2 counts digits without the sign, and X8 shows -1 as its 32 bits. INT64_MIN has no positive
    // counterpart in 64 bits, so simply negating it would overflow.
    EXPECT_EQ(Engine::format("{0:D2} {1:X8} {2:x} {3:N0}", -7, -1, 255, INT64_MIN),
              "-07 FFFFFFFF ff -9,223,372,036,854,775,808");
}

TEST(Format, ArgumentsAndWidths) {
    // A positive width aligns right and a negative one left, counted in characters: é has two
    // bytes but still gets three spaces. Doubled braces stand for literal ones.
    EXPECT_EQ(Engine::format("{1}|{0,4}|{0,-4}|{{{2}}}", "é", true, 5.0), "True|   é|é   |{5}");
    EXPECT_EQ(Engine::format("{0} {0:D} [{1}] {2:00} {3:F1}", Weather::Stormy, std::optional<int>(), std::optional(3),
                             Value(2)),
              "Stormy 16 [] 03 2.0");
    EXPECT_EQ(Engine::format("{0:HH:mm} {1}", DateTime(2020, 1, 2, 3, 4), TimeSpan(0, 5, 0)), "03:04 00:05:00");
    // There is a single argument, so {1} is out of range; the others are malformed or, like Q,
    // name an unknown format.
    for (const char* text : {"{1}", "{0", "}", "{}", "{x}", "{0,}", "{0:Q}"})
        EXPECT_THROW(Engine::format(text, 1), FormatError) << text;
}

TEST(Culture, SeparatorsAndDates) {
    const DateTime date(2020, 12, 5, 20, 30, 0);
    const auto sample = [&](const char* name) {
        return Engine::format(Culture::get(name), "{0:N1} {1}", 1234567.5, date);
    };
    EXPECT_EQ(sample("en-US"), "1,234,567.5 12/5/2020 8:30:00 PM");
    // A POSIX locale name with an underscore and an encoding is accepted too.
    EXPECT_EQ(sample("de_DE.UTF-8"), "1.234.567,5 05.12.2020 20:30:00");
    EXPECT_EQ(sample("fr"), "1\u00A0234\u00A0567,5 05/12/2020 20:30:00");
    // An unknown name does not fail but falls back to a neutral form, month first with a 24-hour
    // clock.
    EXPECT_EQ(sample("nonsense"), "1,234,567.5 12/05/2020 20:30:00");
    // Indian grouping takes three digits once and then pairs.
    EXPECT_EQ(format_number(1234567, "N0", Culture::get("hi-IN")), "12,34,567");
    EXPECT_EQ(Culture::get("de-DE").parse_double("1.234,5"), 1234.5);
}

TEST(Culture, OrderAndCase) {
    const Culture& english = Culture::get("en-US");
    // By byte value both of these would come out the other way round, since "[" follows the
    // capitals and "a" follows "B".
    EXPECT_LT(english.compare("[AdSystem]", "Reposition"), 0);
    EXPECT_LT(english.compare("apple", "Banana"), 0);
    EXPECT_EQ(english.compare_ignore_case("apple", "APPLE"), 0);
    // Turkish keeps the dot on the capital, so case depends on the culture.
    EXPECT_EQ(Culture::get("tr-TR").to_upper("i"), "İ");
    // The Korean syllable can be decomposed as accented letters can, yet it must come through
    // whole.
    EXPECT_EQ(remove_diacritics("Crème Brûlée 한"), "Creme Brulee 한");
}
