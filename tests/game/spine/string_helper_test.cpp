/*
 * Checks how StringHelper writes amounts, durations and ids as text and reads numbers back from
 * text. Where a rule has several cases, a table pairs each input with the result expected, so a
 * new case is a new row. The number format and the language are set by static calls and hold for
 * the calls that follow, so the checks on letter suffixes come before the switch to the scientific
 * format.
 */
#include "game/spine/text/string_helper.h"

#include <gmock/gmock.h>

#include "engine/kit/localization.h"

namespace Trel {
namespace {

TEST(StringHelper, WritesAmounts) {
    // The suffix is picked before rounding, so 999999.999 stays in thousands and gives "1000 K",
    // not "1 M". Whole amounts are floored: 99.95 gives "99" and -150.5 gives "-151". Past the
    // last suffix the number itself grows, as 1e308 is 100 times 1e306.
    const std::pair<double, std::string> cases[] = {
        {0, "0"},           {12.5, "12.5"},   {99.85, "99.85"},   {99.95, "99"},        {-150.5, "-151"},
        {999.99, "999"},    {1000, "1 K"},    {-1500, "-1.5 K"},  {1234567, "1.23 M"},  {999999.999, "1000 K"},
        {2.5e15, "2.5 AA"}, {1e123, "1 KFC"}, {1e306, "1 TTTTT"}, {1e308, "100 TTTTT"}, {std::nan(""), "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(StringHelper::to_string(value), text);

    EXPECT_EQ(StringHelper::to_string(12.5, 2, false), "12.50");
    EXPECT_EQ(StringHelper::to_string(1234567, 3), "1,234,567");
    EXPECT_EQ(StringHelper::to_string(1600, 0), "2 K");
    EXPECT_EQ(StringHelper::to_string(1234567, 2, true, 0, &Engine::Culture::get("de-DE")), "1,23 M");
    EXPECT_EQ(StringHelper::build_string(1500, -1, "$"), "-$1.5 K");
    EXPECT_EQ(StringHelper::build_percent(0.125, 1), "+12.5%");

    std::string suffix;
    EXPECT_EQ(StringHelper::to_string(5e6, 2, suffix), "5.00");
    EXPECT_EQ(suffix, "M");

    StringHelper::set_number_format(NumberFormat::Scientific);
    EXPECT_EQ(StringHelper::to_string(1.5e12), "1.50e12");
    EXPECT_EQ(StringHelper::to_string(1.23e100), "1.23e100");
    EXPECT_EQ(StringHelper::to_string(5e8), "500 M");
}

TEST(StringHelper, WritesDurations) {
    Engine::Localization::set_language("English");
    // At most the two largest units are shown: 3661 s is 1 h, 1 min and 1 s, but the second is
    // dropped. A second unit of zero goes too, so 3600 s is just "1h".
    const std::pair<double, std::string> cases[] = {{-5, "0s"},         {0.5, "0.5s"},    {61, "1m 01s"},
                                                    {3600, "1h"},       {3661, "1h 01m"}, {90061, "1d 01h"},
                                                    {31536000, "1 yr"}, {1e12, "MAX"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StringHelper::build_timer(seconds), text);
}

TEST(StringHelper, ReadsNumbersBack) {
    double result = 0;
    EXPECT_TRUE(StringHelper::try_parse("2.5 AA", result));
    EXPECT_EQ(result, 2.5e15);
    EXPECT_FALSE(StringHelper::try_parse("7 XYZ", result));
    EXPECT_FALSE(StringHelper::try_parse("K", result));

    const std::pair<std::string, int> prices[] = {{"4.99", 499}, {"4", 400},  {"3.5", 350}, {"3.05", 305},
                                                  {"4.9.9", -1}, {"abc", -1}, {"", -1}};
    for (const auto& [text, cents] : prices) EXPECT_EQ(StringHelper::to_cents(text), cents) << text;

    EXPECT_EQ(StringHelper::extract_int("A:12", -1), 12);
    EXPECT_EQ(StringHelper::extract_int("A12", -1), -1);
    EXPECT_EQ(StringHelper::extract_double("x5", "", -1), 5);
    // Entries of no length are dropped before trimming, so the gap in ",," vanishes while the lone
    // space survives as an empty entry.
    EXPECT_THAT(StringHelper::split_list(" a , ,,b "), testing::ElementsAre("a", "", "b"));
}

TEST(StringHelper, AppendsUnlessTheTextEndsWithItAlready) {
    struct Case {
        std::string source, value;
        bool ignore_invalid, add_pipe;
        std::string result;
    };
    // An empty source takes the value as it is, even "Invalid" when that is ignored, and without a
    // pipe.
    const Case cases[] = {{"", "Invalid", true, true, "Invalid"}, {"", "b", false, true, "b"},
                          {"a", "Invalid", true, true, "a"},      {"a", "Invalid", false, true, "a|Invalid"},
                          {"ab", "b", false, true, "ab"},         {"a", "b", false, false, "ab"}};
    for (const auto& [source, value, ignore_invalid, add_pipe, result] : cases) {
        EXPECT_EQ(StringHelper::append(source, value, ignore_invalid, add_pipe), result) << source << "+" << value;
    }
    EXPECT_EQ(StringHelper::append("Slot", 7), "Slot007");
    // The number is rounded with halves going away from zero and padded to three digits, not
    // counting the sign.
    EXPECT_EQ(StringHelper::append("Slot", -2.5, true, true), "Slot|-003");
}

TEST(StringHelper, MakesTextKeysFromIds) {
    const std::pair<std::string, std::string> cases[] = {
        {"CurrencySoft", "CURRENCY_SOFT"},   {"BusinessSlot01_03", "BUSINESS_SLOT_01_03"},
        {"LineageF01_02", "LINEAGE_F01_02"}, {"LoadingDLCScreen", "LOADING_DLC_SCREEN"},
        {"DLCManager", "D_L_C_MANAGER"},     {"", ""}};
    for (const auto& [id, key] : cases) EXPECT_EQ(StringHelper::pascal_to_snake(id), key);
    // An underscore before digits stays, so a key made from "BusinessSlot01" does not lead back to
    // that id.
    EXPECT_EQ(StringHelper::snake_to_pascal("business_slot_01"), "BusinessSlot_01");
}

}  // namespace
}  // namespace Trel
