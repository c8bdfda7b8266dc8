// What the built-in suites leave untested.
#include <gmock/gmock.h>

#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/data/dictionary_extensions.h"
#include "framework/foundation/data/file_helper.h"
#include "framework/foundation/data/history_buffer.h"
#include "framework/foundation/data/list_extensions.h"
#include "framework/foundation/math/random_helper.h"
#include "framework/foundation/text/json_formatter.h"
#include "framework/foundation/text/string_extensions.h"
#include "framework/foundation/time/date_time_utilities.h"
#include "framework/foundation/time/stopwatch_helper.h"
#include "framework/foundation/time/time_saver.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

using namespace Ostrik;
using Engine::Files;
using Engine::Preferences;
using testing::ElementsAre;

TEST(JSONFormatter, IndentsAndLeavesStringsAlone) {
    // The first value ends in an escaped backslash, so the quote after it does close the string.
    // The key after it contains an escaped quote and a comma, which must not end the string or
    // start a new line.
    const std::string formatted = JSONFormatter::format(R"({"a":"x\\","b \", c":[true, false]})", "  ");
    EXPECT_EQ(formatted, "{\n  \"a\": \"x\\\\\",\n  \"b \\\", c\": [\n    true,\n    false\n  ]\n}");
    // Formatting its own output changes nothing, since white space outside strings is replaced
    // rather than added to.
    EXPECT_EQ(JSONFormatter::format(formatted, "  "), formatted);
    EXPECT_EQ(JSONFormatter::format(R"("a, b")"), R"("a, b")");
}

TEST(StringExtensions, AddressesAndMarkup) {
    // The check is loose about where the signs stand: ".@" passes. Refused are texts that lack the
    // at sign or the dot, those with a space, tab or line break, which could smuggle in a further
    // header, and the sample address in the last entry.
    for (const char* text : {"a@b.c", ".@"}) EXPECT_TRUE(StringExtensions::is_email_address_format_valid(text)) << text;
    for (const char* text : {"", "a@b", "a.b", "a @b.c", "a\r\nBcc:x@b.c", "a\t@b.c", "You@Example.com"}) {
        EXPECT_FALSE(StringExtensions::is_email_address_format_valid(text)) << text;
    }
    // Channels are clamped and rounded: 1 gives FF, 0.5 gives 127.5 and so 80, -1 gives 00. Alpha
    // is left out.
    EXPECT_EQ(StringExtensions::add_color_kit_markup("x", {1, 0.5f, -1, 0}), "[FF8000]x");
}

TEST(DictionaryExtensions, ExplainsFailuresOnlyWhenAskedInADebugBuild) {
    const Testing::LogCapture log;
    const Engine::ValueMap map{{"null", nullptr}};
    // Four calls give two errors. This one asks for an explanation before the debug profile is set
    // and the next one does not ask, so both stay silent. The third reports the missing key; the
    // fourth finds its key, but null does not convert to a number.
    DictionaryExtensions::int_or_default(map, "key", 0, true);
    Engine::Device::set_profile({.is_debug_build = true});
    DictionaryExtensions::int_or_default(map, "key", 0, false);
    DictionaryExtensions::int_or_default(map, "key", 0, true);
    DictionaryExtensions::int_or_default(map, "null", 0, true);
    EXPECT_THAT(log.Errors(),
                ElementsAre("DictionaryExtensions: value_or_default_int: Key not found in dictionary: key",
                            "ObjectExtensions: try_convert_to_int: Invalid obj provided"));
}

TEST(ListExtensions, ShuffleRepeatsWithItsStream) {
    const std::vector<int> sorted{1, 2, 3, 4, 5, 6, 7, 8};
    auto first = sorted, second = sorted;
    for (auto* list : {&first, &second}) {
        // Seeding again before each shuffle puts the stream back at its start; without this the
        // second list would continue the sequence of the first.
        RandomHelper::set_random_seed("deck", 3);
        ListExtensions::shuffle(*list, "deck");
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, sorted);
    EXPECT_THAT(first, testing::UnorderedElementsAreArray(sorted));
    // An empty list gives the type's zero value instead of failing.
    EXPECT_EQ(ListExtensions::get_random_entry(std::vector<int>()), 0);
}

// A run started with a seed draws the same whole numbers whether or not doubles without a stream are drawn between
// them, as those never come from the shared generator; and the doubles themselves repeat with the seed.
TEST(RandomHelper, DoublesWithoutAStreamLeaveASeededRunsLaterDrawsAlone) {
    const auto run = [](bool with_doubles) {
        Engine::Random::Global().set_seed(7);
        std::vector<double> drawn;
        for (int i = 0; i < 4; ++i) {
            if (with_doubles) {
                // The bounds come in falling order, and the result lies above -3 and up to 2.
                // Neither the empty name nor "unknown" belongs to a seeded stream.
                const double number = RandomHelper::random(2.0, -3.0, i % 2 ? "unknown" : "");
                EXPECT_THAT(number, testing::AllOf(testing::Gt(-3.0), testing::Le(2.0)));
                drawn.push_back(number);
                drawn.push_back(RandomHelper::chance_check(0.5, "") ? 1 : 0);
            }
            drawn.push_back(RandomHelper::random(0, 1000));
        }
        return drawn;
    };
    const auto whole_numbers = [](std::vector<double> drawn, bool with_doubles) {
        std::vector<double> whole;
        // With doubles, each round stores three values and the whole number is the last of them,
        // so the indexes are 2, 5, 8 and 11; without them, each entry is a whole number.
        for (std::size_t i = with_doubles ? 2 : 0; i < drawn.size(); i += with_doubles ? 3 : 1)
            whole.push_back(drawn[i]);
        return whole;
    };
    const auto mixed = run(true);
    EXPECT_EQ(whole_numbers(mixed, true), whole_numbers(run(false), false));
    EXPECT_EQ(run(true), mixed);
}

TEST(ListExtensions, OnlyTheTypedNumbersFillWithMinusOneWhileEveryNumberMarksWithIt) {
    const std::vector<std::int64_t> longs{1, 4};
    const std::vector<short> shorts;
    const std::vector<unsigned> counts;
    const std::vector<char16_t> units;
    // The first three calls answer with the type's zero where there is no element: index 5 of two,
    // the last of none, and the second place of a range that starts at the last element.
    EXPECT_EQ(ListExtensions::value_or_default(longs, 5), 0);
    EXPECT_EQ(ListExtensions::value_or_last(shorts, 0), 0);
    EXPECT_EQ(ListExtensions::get_range(longs, 1, 2), (std::vector<std::int64_t>{4, 0}));
    // These calls answer with -1 instead. For an unsigned type, -1 wraps to its largest value,
    // 4294967295; a character type is not treated as a number and keeps its zero.
    EXPECT_EQ(ListExtensions::default_value(longs), -1);
    EXPECT_EQ(ListExtensions::clamped_value_or_default(shorts, 0), -1);
    EXPECT_EQ(ListExtensions::value_or_first(counts, 0), 4294967295u);
    EXPECT_EQ(ListExtensions::default_value(units), u'\0');
}

TEST(FileHelper, SplitsCopiesAndDeletes) {
    const Testing::Sandbox sandbox;
    const auto source = sandbox.Path() / "source", copy = sandbox.Path() / "copy";
    ASSERT_TRUE(Files::write(source / "inner/whole", std::string(10000, 'x')));
    // 10000 bytes in pieces of 4096 make two full parts and a rest of 10000 - 8192 = 1808. The
    // part number is appended to the given path.
    const auto chunks = FileHelper::split_file(source / "inner/whole", source / "part", 4096).value();
    ASSERT_THAT(chunks, ElementsAre(source / "part0", source / "part1", source / "part2"));
    EXPECT_EQ(*Files::size(chunks[2]), 1808);
    EXPECT_THROW(FileHelper::split_file(source / "missing", source / "part", 1), Engine::FileError);

    // With the flag, the files at the top are copied but not the inner folder, hence three. The
    // second copy goes over the existing folder and brings the inner file as well.
    FileHelper::copy_directory(source, copy, true);
    EXPECT_EQ(FileHelper::get_files(copy, "*", Files::Depth::Recursive).size(), 3u);
    FileHelper::copy_directory(source, copy);
    EXPECT_TRUE(Files::exists(copy / "inner/whole"));

    // The link points back at the source, so deleting the copy must remove the link itself and not
    // follow it; the first part still being there proves that.
    create_directory_symlink(source, copy / "link");
    FileHelper::delete_file_system_info(copy);
    EXPECT_FALSE(Files::folder_exists(copy));
    EXPECT_TRUE(Files::exists(chunks[0]));
}

TEST(FileHelper, PathTexts) {
    // A trailing slash marks the base as a folder. Without it, the last name is taken as a file,
    // so the path starts from its parent and keeps "b/".
    EXPECT_EQ(FileHelper::make_relative_path("/a/b/", "/a/b/c.txt"), "c.txt");
    EXPECT_EQ(FileHelper::make_relative_path("/a/b", "/a/b/c.txt"), "b/c.txt");
    // Two steps lead up from /a/b/c/ to the shared folder /a, then down again.
    EXPECT_EQ(FileHelper::make_relative_path("/a/b/c/", "/a/d/e"), "../../d/e");
    EXPECT_EQ(FileHelper::get_path_extension("a/b.tar.txt"), ".txt");
    // A dot in a folder's name does not count as the start of an extension.
    EXPECT_EQ(FileHelper::get_path_extension("a.d/b"), "");
}

TEST(HistoryBuffer, ReloadsItsNewestItems) {
    HistoryBuffer history(2, "history");
    history.Add("a");
    // Adding saves at once, and each item is led by the separator. An item that contains the
    // separator is therefore read back as two, and the limit of 2 keeps the newest pieces, "b" and
    // "c".
    EXPECT_EQ(Preferences::get_string("history"), "|a");
    history.Add("b|c");
    EXPECT_THAT(HistoryBuffer(2, "history").ToArray(), ElementsAre("b", "c"));
}

TEST(TimeSaver, LoadsWhatItSavedOrTheDefault) {
    const Engine::DateTime date(2027, 1, 5, 1, 2, 3, Engine::DateTimeKind::Local);
    const Engine::TimeSpan span(1, 2, 3, 4);
    TimeSaver::save_date("date", date);
    TimeSaver::save_time_span("span", span);
    EXPECT_EQ(TimeSaver::load_date("date"), date);
    EXPECT_EQ(TimeSaver::load_time_span("span"), span);
    // One text is no number, the other is a number that is not accepted as a date or a span. Both
    // must lead to the caller's default and not to an exception.
    for (const char* damaged : {"soon", "4611686018427387903"}) {
        Preferences::set_string("damaged", damaged);
        EXPECT_EQ(TimeSaver::load_date("damaged", date), date);
        EXPECT_EQ(TimeSaver::load_time_span("damaged", span), span);
    }
}

TEST(DateTimeUtilities, TheEpochCountsCutTheTotalsSoThatTheyAgreeWithTheTimestamp) {
    // One tick short of 1799150400 s: the span's totals, doubles, round up to the whole second.
    Engine::Clock::make_virtual();
    Engine::Clock::start_at(Engine::DateTime(2027, 1, 5, 12, 0, 0, Engine::DateTimeKind::Utc).add_ticks(-1));
    // Near 1.8e9, neighboring doubles are about 2.4e-7 apart, so the missing tick is lost in
    // rounding. The text and the millisecond count are cut from such totals, not from whole ticks,
    // which would give 1799150399 and disagree with this value.
    EXPECT_EQ(DateTimeUtilities::get_epoch_utc_timestamp_double(), 1'799'150'400.0);
    EXPECT_EQ(DateTimeUtilities::get_epoch_utc_timestamp(), "1799150400");
    EXPECT_EQ(DateTimeUtilities::get_milliseconds_since_epoch(), 1'799'150'400'000);
}

TEST(StopwatchHelper, AsksForTheQaOptionOnceAndNamesItsCaller) {
    // Without a reader the answer is no, and that answer must not be kept once a reader is set.
    EXPECT_FALSE(StopwatchHelper::IsStopwatchLoggingEnabled());
    // The reader says yes to the first question and no to later ones, so the second yes below can
    // only come from the remembered answer.
    StopwatchHelper::set_qa_option_reader([asked = 0](std::string_view) mutable { return ++asked == 1; });
    EXPECT_TRUE(StopwatchHelper::IsStopwatchLoggingEnabled());
    EXPECT_TRUE(StopwatchHelper::IsStopwatchLoggingEnabled());
    // GoogleTest turns each test into a class whose name ends in _Test with the method TestBody,
    // which is the caller here.
    EXPECT_THAT(StopwatchHelper::GetCallingMethodId(), testing::EndsWith("_Test.TestBody"));
}
