/*
 * Feeds small CSV texts to Localization, through a load function or files under a content root,
 * then checks the strings that come out and the errors logged. The lookups are static calls, so
 * the loaded texts and the language belong to no object, and a test loads its texts before it
 * reads them.
 */
#include "engine/kit/localization.h"

#include <gmock/gmock.h>

#include "engine/assets/content_files.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Localization, ReadsQuotedCellsAndFallsBackByLanguage) {
    Localization::set_load_function([](const std::string&) {
        // COUNT has no [B]Two cell and falls back to [A]Two, not to the first column, though that
        // is filled too; QUOTED has neither and falls further, to [A]One. The quote left open in
        // the # line must not swallow the rows below it.
        return std::optional<std::string>(
            "KEY,[A]One,[A]Two,[B]Two\r\n# note, \"open\r\n\r\n"
            "QUOTED,\"a, \"\"b\"\"\nc\\nd\"\r\nCOUNT,{0} left,noch {0},\r\nLONG,,Förder\\-mittel\n");
    });
    ASSERT_TRUE(Localization::reload());
    Localization::set_language("[B]Two");

    EXPECT_THAT(Localization::KnownLanguages(), ElementsAre("[A]One", "[A]Two", "[B]Two"));
    EXPECT_EQ(Localization::Get("QUOTED"), "a, \"b\"\nc\nd");
    EXPECT_EQ(Localization::Format("COUNT", 3), "noch 3");
    EXPECT_EQ(Localization::Get("LONG"), "Förder\u00ADmittel");
    EXPECT_EQ(Localization::Get("MISSING"), "MISSING");

    EXPECT_TRUE(Localization::merge("KEY,[B]Two\nCOUNT,{0} {1}"));
    EXPECT_EQ(Localization::Format("COUNT", std::vector<std::string>{"x", "y"}), "x y");
}

TEST(Localization, ABrokenPatternIsLoggedOnceAndKeepsItsGoodItems) {
    Localization::set_load_function([](const std::string&) {
        return std::optional<std::string>("KEY,One\nOPEN,{0} of {1\nBEYOND,{0} and {3}\nSTRAY,}{0} {{0}} {x}\n");
    });
    ASSERT_TRUE(Localization::reload());
    const Testing::LogCapture log;

    // Faulty items stay as written while the good ones are filled, and doubled braces give single
    // ones: {{0}} prints {0}.
    EXPECT_EQ(Localization::Format("OPEN", 3), "3 of {1");
    EXPECT_EQ(Localization::Format("BEYOND", 1, 2), "1 and {3}");
    EXPECT_EQ(Localization::Format("STRAY", std::vector<std::string>{"x"}), "}x {0} {x}");
    EXPECT_EQ(Localization::Format("OPEN", 4), "4 of {1");
    // A text read earlier and filled later, as a timer's format is.
    const std::string later = Localization::Get("BEYOND");
    // Without a key to name, the error quotes the pattern, once for both calls.
    EXPECT_EQ(Localization::fill(later, "a", "b"), "a and {3}");
    EXPECT_EQ(Localization::fill(later, "c", "d"), "c and {3}");
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("OPEN"), HasSubstr("BEYOND"), HasSubstr("STRAY"), HasSubstr("{0} and {3}")));
}

TEST(Localization, MergesItsFilesAndNamesTheLineOfEachFault) {
    const Testing::TemporaryFolder folder;
    Files::write(folder.Path() / "text/test_a.csv", "KEY,One\nTEST_A,a").or_throw();
    Files::write(folder.Path() / "text/test_b.csv", "KEY,Two,One\nTEST_B,x,b\nTEST_A,,a").or_throw();
    Files::write(folder.Path() / "text/test_c.csv", "KEY,One\n\nTEST_C,one, two").or_throw();
    ContentFiles::add_root(folder.Path());
    const Testing::LogCapture log;
    Localization::set_language("One");

    EXPECT_EQ(Localization::Get("TEST_A") + Localization::Get("TEST_B"), "ab");
    // Repeating a key of another file is an error even with the same text. The blank line in
    // test_c.csv counts, and its third line has three cells under two headers.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("test_b.csv:3"), HasSubstr("test_c.csv:3")));
}

}  // namespace
}  // namespace Engine
