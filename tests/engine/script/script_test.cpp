/*
 * Checks how script text becomes typed commands and how the targets they name are found on the
 * screen. Parsing is tested first line by line, then through files written to a temporary folder.
 * For the targets, a fake source lists things with paths, texts, rectangles and receivers, and the
 * lookup decides from these and from hit tests whether a tap would arrive.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/core/temporary_folder.h"
#include "engine/script/script_command.h"
#include "engine/script/script_targets.h"

namespace Engine {
namespace {

using namespace Commands;
using testing::ElementsAre;

template <class Command>
Command parsed(std::string_view line) {
    // Throws if the line holds no command or one of another type, so a wrong parse fails the test.
    return std::get<Command>(parse_script_line(line).value());
}

TEST(ScriptLine, ReadsTargetsTextsAndComments) {
    EXPECT_FALSE(parse_script_line("  # tap nothing"));
    EXPECT_FALSE(parse_script_line("\r"));
    // A bare word is a path and a quoted one a caption. A # inside quotes or within a word starts
    // no comment.
    EXPECT_EQ(std::get<Path>(parsed<Press>("tap HUD/Shop # why").target).end, "HUD/Shop");
    EXPECT_EQ(std::get<Caption>(parsed<Press>(R"(tap "Rank #1 \"ace\"")").target).text, "Rank #1 \"ace\"");

    const auto hold = parsed<Press>("hold 10 20.5 3");
    EXPECT_EQ(std::get<Vec2>(hold.target), Vec2(10, 20.5f));
    EXPECT_EQ(hold.seconds, 3);
    EXPECT_EQ(parsed<WaitFor>("wait-for 10 20").seconds, 30);
    // The quotes make 5 a caption, so the 2 after it is the time and not the second half of a
    // point.
    EXPECT_EQ(parsed<WaitFor>("wait-gone \"5\" 2").seconds, 2);
    // Spaces around the text are dropped, while the two between its words stay.
    EXPECT_EQ(parsed<Type>("type  two  words#1 # comment\r").text, "two  words#1");
    const auto slow = parsed<Network>("network slow 2.5");
    EXPECT_TRUE(slow.is_on);
    EXPECT_EQ(slow.lag_seconds, 2.5);
    EXPECT_EQ(parsed<Network>("network off").lag_seconds, 0);
    EXPECT_THAT(parsed<Keys>("key ctrl+RightShift+7").keys,
                ElementsAre(Key::LeftControl, Key::RightShift, Key::Digit7));
}

TEST(ScriptLine, RefusesWhatIsMalformed) {
    for (const char* line :
         {"jump",       "tap",           "tap 5",        "tap A B",         "tap \"open",   "tap \"\"",       "hold A",
          "drag 1 2 3", "wait -1",       "wait nan",     "wait 1s",         "away 1e300",   "key Nope",       "key A+",
          "network",    "network maybe", "network slow", "network slow -1", "network on 2", "type # nothing", "dump",
          "quit now"}) {
        EXPECT_THROW(parse_script_line(line), FormatError) << line;
    }
}

TEST(ScriptFile, ReadsLineByLineAndRefusesALineBeyondTheLimit) {
    // "type " takes 5 bytes, so this line is exactly as long as allowed and one more byte must
    // fail.
    const std::string longest = "type " + std::string(SCRIPT_LINE_LENGTH_MAX - 5, 'x');
    EXPECT_EQ(parsed<Type>(longest).text.size(), SCRIPT_LINE_LENGTH_MAX - 5);
    EXPECT_THROW(parse_script_line(longest + "x"), FormatError);

    const TemporaryFolder folder;
    const auto file = folder.Path() / "script.txt";
    // Both \r\n and a lone \r end a line. That makes four lines, and the blank one gives no
    // command, so three remain.
    std::ofstream(file, std::ios::binary) << "wait 1\r\n\r\nwait 2\rquit";
    EXPECT_EQ(read_script_file(file).size(), 3);
    std::ofstream(file, std::ios::binary) << "wait 1\r\n\r\njump\n";
    EXPECT_THAT([&] { read_script_file(file); },
                testing::ThrowsMessage<FormatError>(testing::EndsWith("script.txt:3: unknown command 'jump'")));

    // A file without end, which holds no line break at all.
    EXPECT_THAT([] { read_script_file("/dev/zero"); },
                testing::ThrowsMessage<FormatError>(
                    fmt::format("/dev/zero:1: the line is longer than {} bytes", SCRIPT_LINE_LENGTH_MAX)));
    EXPECT_THROW(read_script_file(folder.Path() / "absent.txt"), Error);
}

struct FakeSource : TargetSource {
    void list_visible(std::vector<VisibleThing>& list) const override {
        list.insert(list.end(), things.begin(), things.end());
    }

    std::optional<TapHit> hit_test(Vec2 point) const override {
        for (const VisibleThing& thing : things) {
            // The first match wins, so the order of the things matters. While locked, the hit
            // keeps its path but has no receiver.
            if (thing.receiver && thing.rect.contains(point))
                return TapHit{thing.path, is_locked ? nullptr : thing.receiver};
        }
        return std::nullopt;
    }

    std::vector<VisibleThing> things;
    bool is_locked = false;
};

TEST(ScriptTargets, FindsByWholeNamesAndTellsWhatATapReaches) {
    // Only its address counts. Buy and its caption share it, so a tap on the caption that hits Buy
    // first still reaches the right receiver.
    const int button = 0;
    FakeSource widgets;
    widgets.things = {{"UI/Shop/Buy", "", {-20, 0, 120, 50}, &button},
                      {"UI/Shop/Buy/Caption", "Buy\nnow", {10, 10, 50, 20}, &button},
                      {"UI/Shop/Price", "5", {100, 0, 20, 50}},
                      {"UI/Outside", "", {-50, 0, 40, 40}}};
    ScriptTargets::add_source(&widgets, TargetLayer::Widgets);

    // Names must match whole, so "hop/Buy" finds nothing. "Outside" is a whole name, but its
    // rectangle spans x from -50 to -10, off the screen.
    for (const char* path : {"uy", "hop/Buy", "Outside"}) EXPECT_TRUE(ScriptTargets::find_path(path).empty()) << path;
    ASSERT_EQ(ScriptTargets::find_path("Shop/Buy").size(), 1u);
    // No thing has this path itself, so its rectangle joins those below it: x from -20 to 120, cut
    // at the screen's edge to 0 to 120.
    const VisibleThing shop = ScriptTargets::find_path("UI/Shop").at(0);
    EXPECT_EQ(shop.path, "UI/Shop");
    EXPECT_EQ(shop.rect, (Rect{0, 0, 120, 50}));
    EXPECT_TRUE(ScriptTargets::is_tappable(shop));
    EXPECT_FALSE(ScriptTargets::is_tappable(ScriptTargets::find_text("5").at(0)));

    const VisibleThing caption = ScriptTargets::find_text("Buy now").at(0);
    // A sheet in the world layer lies under the widgets and one in the overlay covers them. Each
    // goes away at the end of its round, so the caption can be tapped again after the loop.
    for (const TargetLayer layer : {TargetLayer::World, TargetLayer::Overlay}) {
        FakeSource other;
        other.things = {{"Sheet", "", {0, 0, 500, 500}, &other}};
        ScriptTargets::add_source(&other, layer);
        EXPECT_EQ(ScriptTargets::is_tappable(caption), layer == TargetLayer::World);
    }
    EXPECT_TRUE(ScriptTargets::is_tappable(caption));
    widgets.is_locked = true;
    EXPECT_FALSE(ScriptTargets::is_tappable(caption));
}

}  // namespace
}  // namespace Engine
