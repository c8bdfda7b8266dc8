/*
 * Runs the debug menu on a sandboxed options file and checks it from outside: which texts are on
 * screen, which taps the game may receive and what lands in preferences. start() sets the device
 * profile, installs the services, fetches the display singleton and runs frames. Tests then call
 * the display directly or tap text found on screen. Pages come from builder functions that fill a
 * DebugMenuFunction and hand it to open_sub_menu, and refreshing runs the builder again. The
 * display, options, preferences and key bindings are reached through static access, so a test's
 * changes are visible to the calls after it.
 */
#include "framework/diagnostics/debug_menu/debug_menu_display.h"

#include "app/register_types.h"
#include "engine/assets/content_files.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/render/screen.h"
#include "engine/script/script_targets.h"
#include "framework/diagnostics/debug_menu/debug_keybindings.h"
#include "framework/diagnostics/debug_menu/debug_menu_options.h"
#include "framework/diagnostics/debug_menu/debug_menu_quick_context_button.h"
#include "framework/foundation/input/input_manager.h"
#include "game/spine/main/debug_key_bindings_trel.h"
#include "standins/install.h"
#include "support/log_capture.h"
#include "support/pointer.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;

// A window of four lines keeps paging tests small: four rows fit and a fifth forces a page button.
// The font share of 0.02 applies to the screen height, so 960 pixels give 19.2, read as 19.
constexpr std::string_view OPTIONS = R"(<DebugMenuOptions m_base_font_size_percentage="0.02"
    m_main_button_font_size_percentage="0.02" m_max_line_items="4">
  <m_game_menu_text_colors><Entry key="Menu">FFD34D</Entry><Entry key="Action">8FE3FF</Entry></m_game_menu_text_colors>
</DebugMenuOptions>)";

class DebugMenu : public ::testing::Test {
protected:
    // The options file has to be written before something asks for DebugMenuOptions, because a
    // loaded instance does not notice a changed file. The sandbox must already be a content root
    // for data/DebugMenuOptions.xml to be found in it.
    explicit DebugMenu(std::string_view options = OPTIONS) {
        App::register_types();
        ContentFiles::add_root(sandbox.Path());
        Files::write(sandbox.Path() / "data/DebugMenuOptions.xml", options).or_throw();
        Screen::set_size(540, 960);
    }
    // The root is registered outside the fixture, so it has to be taken out by hand. The sandbox
    // member is destroyed after this body, which means its path is still valid here.
    ~DebugMenu() override { ContentFiles::remove_root(sandbox.Path()); }

    // The profile comes first because it decides whether the menu system is enabled at all. Two
    // frames then run before a test looks for text on the screen.
    DebugMenuDisplay& start(bool is_debug_build = true) {
        Device::set_profile({.is_debug_build = is_debug_build});
        Standins::install();
        DebugMenuDisplay& display = DebugMenuDisplay::Instance();
        Testing::run_frames(2);
        return display;
    }
    static bool shows(const std::string& text) { return !ScriptTargets::find_text(text).empty(); }
    /// Whether a tap at the centre of that text would reach the game.
    static bool game_takes(const std::string& text) {
        // at(0) throws when the text is not on screen, so a missing line fails the test instead of
        // passing for a blocked tap. The flip turns the script rect's centre into the coordinates
        // that is_input_valid expects.
        const auto found = ScriptTargets::find_text(text);
        return InputManager::Instance().is_input_valid(Screen::flip(found.at(0).rect.Center()));
    }

    Testing::Sandbox sandbox;
};

// Pages with a counted builder

int s_built = 0;
// Builders take no arguments, so a test changes this value and then refreshes to get a page of
// another length.
int s_line_count = 3;

// The page receives its own builder, which gives it an identifier and lets refresh_menu produce it
// anew. Without the builder the page could be shown but not rebuilt.
void build_counted() {
    ++s_built;
    DebugMenuFunction page(&build_counted);
    for (int i = 1; i <= s_line_count; ++i) page.insert_info("Line " + std::to_string(i));
    DebugMenuDisplay::Instance().open_sub_menu(std::move(page));
}

// A second builder gives a page with a different identifier, so the counted page stacks above it
// instead of taking its place.
void build_other() {
    DebugMenuFunction page(&build_other);
    page.insert_menu("Deeper", &build_counted);
    DebugMenuDisplay::Instance().open_sub_menu(std::move(page));
}

// The stack goes from 1 to 3 with two builders, stays at 3 on refresh and drops to 2 on going
// back. The counted builder has then run twice, once to open and once to refresh.
TEST_F(DebugMenu, PagesPushReplaceThemselvesAndGoBack) {
    DebugMenuDisplay& display = start();
    ASSERT_EQ(display.MenuStackCount(), 1);
    EXPECT_EQ(display.CurrentMenu()->Identifier(), "main_menu");
    display.go_back_a_menu();
    EXPECT_EQ(display.MenuStackCount(), 1) << "the main menu stays";

    build_other();
    build_counted();
    ASSERT_EQ(display.MenuStackCount(), 3);
    // Holding the shared pointer keeps the old page alive, so the rebuilt page cannot reuse its
    // address and make the comparison below meaningless.
    const auto first = display.CurrentMenu();
    display.refresh_menu();
    EXPECT_EQ(display.MenuStackCount(), 3) << "a rebuilt page replaces itself";
    EXPECT_NE(display.CurrentMenu(), first);
    EXPECT_EQ(s_built, 2);

    display.go_back_a_menu();
    EXPECT_EQ(display.MenuStackCount(), 2);
    EXPECT_EQ(display.CurrentMenu()->Identifier(), DebugMenuFunction(&build_other).Identifier());
    EXPECT_EQ(s_built, 2);
}

TEST_F(DebugMenu, PagesWithoutABuilderStayAsTheyAreWhenPagedOrReturnedTo) {
    DebugMenuDisplay& display = start();
    // An empty builder marks a page that cannot be rebuilt. Going back to it or paging it must
    // therefore keep this very object, which the pointer comparisons check.
    auto fixed = std::make_shared<DebugMenuFunction>(Action<>(), 5.0f, "fixed");
    for (int i = 0; i < 9; ++i) fixed->insert_info("Row " + std::to_string(i));
    display.open_sub_menu(fixed);
    build_counted();
    display.go_back_a_menu();
    EXPECT_EQ(display.CurrentMenu(), fixed);
    display.on_down_click();
    // Paging moves by a full window of four where enough lines remain: with nine rows the last
    // possible start is 9 - 4 = 5, so the step from 0 ends at 4.
    EXPECT_EQ(display.FunctionIndex(), 4);
    EXPECT_EQ(display.CurrentMenu(), fixed);
    EXPECT_EQ(s_built, 1);
}

// Walks two levels by tapping: the main button opens the main menu, [Ostrik] pushes a second page
// and [Go Back] pops it. [Go Back] is absent on the main menu because there is nothing below it.
TEST_F(DebugMenu, ScriptsTapItsLinesAndTheGameNeverGetsThoseTaps) {
    start();
    ASSERT_TRUE(shows("[Debug]"));
    EXPECT_FALSE(game_takes("[Debug]"));
    EXPECT_FALSE(shows("[Ostrik]"));

    Testing::tap_text("[Debug]");
    Testing::run_frames();
    ASSERT_TRUE(shows("[Ostrik]"));
    EXPECT_FALSE(game_takes("[Ostrik]"));

    Testing::tap_text("[Ostrik]");
    Testing::run_frames();
    EXPECT_TRUE(shows("Reposition"));
    EXPECT_TRUE(shows("Reset Position"));
    EXPECT_EQ(DebugMenuDisplay::Instance().MenuStackCount(), 2);
    Testing::tap_text("[Go Back]");
    Testing::run_frames();
    EXPECT_TRUE(shows("[Ostrik]"));
    EXPECT_FALSE(shows("[Go Back]"));
}

TEST_F(DebugMenu, ClosingTheMenuFreesItsAreaForTheGame) {
    DebugMenuDisplay& display = start();
    display.set_menu_open(true);
    build_counted();
    Testing::run_frames(2);
    // The point is taken while the line is still drawn. After closing, the text can no longer be
    // found, yet the same spot has to be asked about again.
    const Vec2 on_line = Screen::flip(ScriptTargets::find_text("Line 2").at(0).rect.Center());
    ASSERT_FALSE(InputManager::Instance().is_input_valid(on_line));

    display.close_menu();
    Testing::run_frames(2);
    EXPECT_FALSE(shows("Line 2"));
    EXPECT_TRUE(InputManager::Instance().is_input_valid(on_line));
    // Closing removes the lines but leaves the main button, which goes on blocking the game
    // beneath it.
    EXPECT_FALSE(game_takes("[Debug]"));
}

TEST_F(DebugMenu, AWindowOfLinesPagesWithItsButtons) {
    DebugMenuDisplay& display = start();
    display.set_menu_open(true);
    s_line_count = 4;
    build_counted();
    Testing::run_frames(2);
    EXPECT_TRUE(shows("Line 4"));
    EXPECT_FALSE(shows("+"));
    EXPECT_FALSE(shows("-"));

    s_line_count = 5;
    display.refresh_menu();
    Testing::run_frames(2);
    EXPECT_TRUE(shows("Line 4"));
    EXPECT_FALSE(shows("Line 5"));
    EXPECT_FALSE(shows("+"));
    ASSERT_TRUE(shows("-")) << "descending, the far button pages forward";
    EXPECT_FALSE(game_takes("-"));

    Testing::tap_text("-");
    Testing::run_frames();
    EXPECT_EQ(display.FunctionIndex(), 1);
    EXPECT_TRUE(shows("Line 5"));
    EXPECT_FALSE(shows("Line 1"));
    EXPECT_TRUE(shows("+"));
    EXPECT_FALSE(shows("-"));
}

TEST_F(DebugMenu, ADisabledLineRunsNothingButStillRefreshes) {
    DebugMenuDisplay& display = start();
    display.set_menu_open(true);
    // These are static because the builder is a plain function in a local struct, which cannot use
    // the test's automatic variables, and its lambdas need no capture this way.
    static int s_runs = 0;
    static int s_builds = 0;
    struct Page {
        static void build() {
            ++s_builds;
            DebugMenuFunction page(&build);
            // The third argument asks for a refresh after a tap. It is honoured even though the
            // Disabled state keeps the action from running, hence two builds and no runs.
            page.insert_action("Locked", [] { ++s_runs; }, true, -1, {}, DebugMenuLineState::Disabled);
            // The predicate returns false, so this line stays in the page but is not drawn.
            page.insert_action("Hidden", [] { ++s_runs; }, true, -1, [] { return false; });
            DebugMenuDisplay::Instance().open_sub_menu(std::move(page));
        }
    };
    Page::build();
    Testing::run_frames(2);
    EXPECT_FALSE(shows("Hidden"));
    Testing::tap_text("Locked");
    EXPECT_EQ(s_runs, 0);
    EXPECT_EQ(s_builds, 2);
    // The highlight is kept by line ID, and IDs start at 1. INT_MIN below stands for no
    // highlighted line.
    EXPECT_EQ(display.HighlightedItemID(), 1);
    Testing::run_seconds(0.5);
    EXPECT_EQ(display.HighlightedItemID(), INT_MIN) << "a highlight lasts a quarter second";
}

TEST_F(DebugMenu, RepositioningMovesAndScalesOnlyByRealGestures) {
    DebugMenuDisplay& display = start();
    DebugMenuOptions& options = *DebugMenuOptions::Instance();
    const int base_font = options.BaseFontSize();
    display.activate_reposition();
    Testing::run_seconds(1.1);
    ASSERT_TRUE(display.IsRepositionActive());

    // Two fingers that land on one point give no start distance.
    display.handle_reposition_touches({{100, 100}, {100, 100}});
    // The first pair with a usable distance, 100 pixels, becomes the reference. It changes nothing
    // by itself, so a pinch cannot make the menu jump when it begins.
    display.handle_reposition_touches({{100, 100}, {200, 100}});
    EXPECT_FALSE(options.DisplayScaleForced());
    EXPECT_EQ(options.BaseFontSize(), base_font);

    // The fingers are now 200 apart, and 200 / 100 gives a scale of 2. The font goes from 19.2 to
    // 38.4, read as 38, which is exactly twice 19.
    display.handle_reposition_touches({{100, 100}, {300, 100}});
    EXPECT_TRUE(options.DisplayScaleForced());
    EXPECT_EQ(options.BaseFontSize(), 2 * base_font);

    // A single finger moves the menu. This is the middle of the 540 by 960 screen, and nothing is
    // stored while the finger is still down.
    display.handle_reposition_touches({{270, 480}});
    EXPECT_FLOAT_EQ(options.DisplayLocation().x, 270);
    EXPECT_FLOAT_EQ(options.DisplayLocation().y, 480);
    EXPECT_TRUE(options.LeftHandOriented() == false && options.Ascending() == false);
    EXPECT_FALSE(Preferences::has_key("DebugMenu::ForcedScale"));

    // No touches means the fingers were lifted, which ends the mode and saves. Positions are
    // stored as shares of the screen, 270 / 540 and 480 / 960, both 0.5, and not as pixels.
    display.handle_reposition_touches({});
    EXPECT_FALSE(display.IsRepositionActive());
    EXPECT_FLOAT_EQ(Preferences::get_float("DebugMenu::ForcedScale"), 2);
    EXPECT_FLOAT_EQ(Preferences::get_float("DebugMenu::ForcedPosition.x"), 0.5f);
    EXPECT_FLOAT_EQ(Preferences::get_float("DebugMenu::ForcedPosition.y"), 0.5f);
}

TEST_F(DebugMenu, FiveOpeningsWithoutAClickResetThePlacement) {
    start();
    DebugMenuOptions& options = *DebugMenuOptions::Instance();
    options.set_forced_display_position({100, 100});
    options.save_current_forced_display();
    Testing::run_frames();
    // The menu has to be closed on entry: the first tap opens it and the second closes it, so a
    // round counts as one opening without a click.
    const auto open_and_close = [](int times) {
        for (int opening = 0; opening < times; ++opening) {
            Testing::tap_text("[Debug]");
            Testing::tap_text("[Debug]");
        }
    };
    // Three openings are counted, the fourth is followed by clicks on lines and the count starts
    // over. Four more make eight openings in total but four since the click, so the placement
    // survives until the next one.
    open_and_close(3);
    Testing::tap_text("[Debug]");
    Testing::tap_text("[Ostrik]");
    Testing::tap_text("[Go Back]");
    Testing::tap_text("[Debug]");
    open_and_close(4);
    EXPECT_TRUE(options.DisplayLocationForced()) << "a click on a line starts the count again";

    Testing::tap_text("[Debug]");
    EXPECT_FALSE(options.DisplayLocationForced());
    EXPECT_FALSE(Preferences::has_key("DebugMenu::ForcedPosition.x"));

    options.set_forced_display_position({100, 100});
    Testing::run_frames();
    open_and_close(1);
    EXPECT_FALSE(options.DisplayLocationForced()) << "each further opening without a click resets it again";
}

// Opening is requested on purpose, to show that the build kind outranks the open state. The point
// checked lies five pixels from two screen edges.
TEST_F(DebugMenu, HiddenOrOutsideDebugBuildsNothingShowsOrBlocks) {
    start(false);
    EXPECT_FALSE(DebugMenuDisplay::Instance().IsSystemEnabled());
    DebugMenuDisplay::Instance().set_menu_open(true);
    Testing::run_frames(2);
    EXPECT_TRUE(ScriptTargets::find_text("[Debug]").empty());
    EXPECT_TRUE(InputManager::Instance().is_input_valid({5, 955}));
}

TEST_F(DebugMenu, HidingTheMenuTakesItsBlockersDown) {
    start();
    ASSERT_FALSE(game_takes("[Debug]"));
    const Vec2 on_button = Screen::flip(ScriptTargets::find_text("[Debug]").at(0).rect.Center());
    DebugMenuDisplay::toggle_display(false);
    Testing::run_frames(2);
    EXPECT_FALSE(shows("[Debug]"));
    EXPECT_TRUE(InputManager::Instance().is_input_valid(on_button));
    // The same call with the same argument brings the menu back, so it flips the visibility and
    // the argument is not the wanted state.
    DebugMenuDisplay::toggle_display(false);
    Testing::run_frames(2);
    EXPECT_FALSE(game_takes("[Debug]"));
}

// Options

class DebugMenuDefaults : public DebugMenu {
protected:
    // An empty element leaves the fields at their built-in defaults. This body runs after the base
    // constructor, so its screen size replaces 540 by 960.
    DebugMenuDefaults() : DebugMenu("<DebugMenuOptions/>") { Screen::set_size(1080, 1920); }
};

TEST_F(DebugMenuDefaults, SizesFollowTheScreenAndTheForcedScale) {
    DebugMenuOptions& options = *DebugMenuOptions::Instance();
    // The default share is 0.04, and 0.04 * 1920 = 76.8 is cut to 76. With a forced scale of 2 the
    // result is 153 and not 152, so the scale is applied before the fraction is dropped.
    EXPECT_EQ(options.BaseFontSize(), 76);
    EXPECT_EQ(options.MainButtonFontSize(), 76);
    EXPECT_FLOAT_EQ(options.MaxLineWidth(), 540);
    EXPECT_EQ(options.MaxLines(), 15);
    EXPECT_TRUE(options.LeftHandOriented());
    EXPECT_FALSE(options.Ascending());
    // A fifth of the width and a tenth of the height: 1080 / 5 = 216 and 1920 / 10 = 192.
    EXPECT_EQ(options.DebugQuickDisplayRect(), Rect(0, 0, 216, 192));

    options.set_forced_display_scale(2);
    EXPECT_EQ(options.BaseFontSize(), 153) << "0.08 of 1920 pixels";
    EXPECT_FLOAT_EQ(options.MaxLineWidth(), 1080);

    // Exactly in the middle the menu grows downwards and to the left.
    options.set_forced_display_position({540, 960});
    EXPECT_FALSE(options.Ascending());
    EXPECT_FALSE(options.LeftHandOriented());
    options.save_current_forced_display();
    ASSERT_TRUE(Preferences::has_key("DebugMenu::ForcedScale"));

    // Resetting has to clear the stored keys as well as the live values, or the old placement
    // would return the next time preferences are read.
    options.reset_display();
    EXPECT_EQ(options.BaseFontSize(), 76);
    EXPECT_EQ(options.DisplayLocation(), Vec2(0, 0));
    for (const char* key : {"DebugMenu::ForcedPosition.x", "DebugMenu::ForcedPosition.y", "DebugMenu::ForcedScale"})
        EXPECT_FALSE(Preferences::has_key(key)) << key;
}

TEST_F(DebugMenuDefaults, FormatsAndColoursHaveSafeFallbacks) {
    struct Row {
        const char* index;
        const char* menu;
        const char* back;
    };
    // Indices 3 and -1 lie outside the known formats and fall back to the bracketed format of
    // index 0. In the arrow format the two directions differ, so both getters are checked.
    for (const Row& row : {Row{"0", "[{0}]", "[{0}]"}, Row{"2", "{0} →", "← {0}"}, Row{"3", "[{0}]", "[{0}]"},
                           Row{"-1", "[{0}]", "[{0}]"}}) {
        Files::write(sandbox.Path() / "data/DebugMenuOptions.xml",
                     fmt::format(R"(<DebugMenuOptions m_menu_item_format_index="{}"/>)", row.index))
            .or_throw();
        // Both copies have to go, the loaded resource and the instance made from it. If either
        // stayed, the file just written would not be read and the row would test the previous
        // index.
        Resources::unload(DebugMenuOptions::KIND, DebugMenuOptions::ASSET_FILE_NAME);
        DebugMenuOptions::reset_instance();
        DebugMenuOptions& options = *DebugMenuOptions::Instance();
        EXPECT_EQ(options.MenuItemFormat(), row.menu) << row.index;
        EXPECT_EQ(options.GoBackFormat(), row.back) << row.index;
    }

    Testing::LogCapture log;
    const DebugMenuOptions& options = *DebugMenuOptions::Instance();
    EXPECT_EQ(options.get_text_color(DebugMenuLineType::Info, DebugMenuLineState::Active, false),
              DebugMenuOptions::DEFAULT_GAME_TEXT_COLOR);
    // An unexpected state gives the same default colour as a missing entry but also logs an error,
    // so a caller still gets something it can draw with.
    EXPECT_EQ(options.get_text_color(DebugMenuLineType::Info, DebugMenuLineState::INVALID, false),
              DebugMenuOptions::DEFAULT_GAME_TEXT_COLOR);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(),
              "DebugMenuOptions: get_game_text_color: unexpected DebugMenuLineState provided: INVALID");
}

// The quick context button

TEST_F(DebugMenuDefaults, TheQuickButtonShowsOnlyWithALabelAndAnAction) {
    // Follows the order of start(), profile before services, but does not fetch the menu display.
    Device::set_profile({.is_debug_build = true});
    Standins::install();
    DebugMenuQuickContextButton& button = DebugMenuQuickContextButton::Instance();
    EXPECT_EQ(button.ButtonRect(), Rect(0, 0, 216, 192));
    // The action keeps a reference to this local while the button is a singleton, so the button
    // must not be clicked after the test has ended.
    int clicks = 0;
    button.set_quick_button_action("Skip Ahead", [&clicks] { ++clicks; });
    Testing::LogCapture log;
    // A label without an action and an action without a label are both refused, and the button
    // keeps its earlier pair instead of ending up half set.
    button.set_quick_button_action("", [] {});
    button.set_quick_button_action("Other", {});
    ASSERT_GE(log.Errors().size(), 2u);
    EXPECT_EQ(button.CurrentButtonText(), "Skip Ahead");
    Testing::run_frames(2);

    ASSERT_TRUE(shows("Skip Ahead"));
    EXPECT_FALSE(game_takes("Skip Ahead"));
    const Vec2 on_button = Screen::flip(ScriptTargets::find_text("Skip Ahead").at(0).rect.Center());
    Testing::tap_text("Skip Ahead");
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(button.FontSize(), 16) << "the label grows to fill the button";

    button.clear_quick_button();
    Testing::run_frames(2);
    EXPECT_FALSE(shows("Skip Ahead"));
    EXPECT_TRUE(InputManager::Instance().is_input_valid(on_button));
}

// Key bindings

TEST_F(DebugMenu, KeyBindingsSortReadAndRefuseDuplicates) {
    Device::set_profile({.is_debug_build = true, .is_editor = true});
    Trel::DebugKeyBindingsTrel::initialize();
    const auto& bindings = DebugKeybindings::Bindings();
    ASSERT_EQ(bindings.size(), 3u);
    // With the same key, the modifiers decide the order: Shift, then Alt, then Ctrl.
    EXPECT_EQ(bindings[0].ToString(), "Shift + A  -  Game Action 3");
    EXPECT_EQ(bindings[1].ToString(), "Alt + A  -  Game Action 2");
    EXPECT_EQ(bindings[2].ToString(), "Ctrl + A  -  Game Action 1");
    EXPECT_EQ(KeyCombination(true, true, true, Key::B).ToString(), "Ctrl + Alt + Shift + B");
    EXPECT_EQ(KeyCombination(Key::Z).CompareTo(nullptr), -1);

    Testing::LogCapture log;
    // The flags stand for Ctrl, Alt and Shift in that order. The name is new but the combination
    // is taken, so duplicates are judged by the keys alone.
    DebugKeybindings::add(DebugKeyBindingFunction("Again", KeyCombination(true, false, false, Key::A), [] {}));
    DebugKeybindings::add(std::nullopt);
    EXPECT_EQ(bindings.size(), 3u);
    ASSERT_GE(log.Errors().size(), 2u);
    EXPECT_NE(std::ranges::find(log.Errors(), "DebugKeybindings: add: trying to add a duplicate function for Ctrl + A"),
              log.Errors().end());
    EXPECT_NE(std::ranges::find(log.Errors(), "DebugKeybindings: add: invalid key binding function provided."),
              log.Errors().end());
}

TEST_F(DebugMenu, KeyBindingsFireOncePerPressOrRepeatWhileHeld) {
    Device::set_profile({.is_debug_build = true, .is_editor = true});
    // The bindings capture these counters by reference, so no key may be sent to them once the
    // test has returned.
    int ctrl_a = 0, shift_a = 0, held = 0;
    DebugKeybindings::initialize({
        DebugKeyBindingFunction("Ctrl A", KeyCombination(true, false, false, Key::A), [&] { ++ctrl_a; }),
        DebugKeyBindingFunction("Shift A", KeyCombination(false, false, true, Key::A), [&] { ++shift_a; }),
        DebugKeyBindingFunction(
            "Held B", KeyCombination(Key::B), [&] { ++held; }, 0.5f),
    });
    const auto key = [](Key which, bool is_down) { Testing::send(InputEvents::KeyChange{which, is_down}); };

    key(Key::LeftControl, true);
    key(Key::A, true);
    Testing::run_seconds(1);
    EXPECT_EQ(ctrl_a, 1);
    key(Key::A, false);
    // Releasing and pressing again arms the binding anew. It fires while the event is being
    // handled, since no frame runs before the check.
    key(Key::A, true);
    EXPECT_EQ(ctrl_a, 2);
    // Modifiers have to match exactly: with Shift added, Ctrl + A no longer fits, and Shift + A
    // does not fit either while Ctrl is held.
    key(Key::LeftShift, true);
    Testing::run_frames(5);
    EXPECT_EQ(ctrl_a, 2) << "Control and Shift together match neither binding";
    EXPECT_EQ(shift_a, 0);
    key(Key::A, false);
    key(Key::LeftShift, false);
    key(Key::LeftControl, false);

    key(Key::B, true);
    Testing::run_seconds(1.1);
    EXPECT_EQ(held, 3) << "at once, after half a second and after a second";
    key(Key::B, false);

    // The bindings stay registered, so the editor check is made when a key is pressed and not just
    // when bindings are added.
    Device::set_profile({.is_debug_build = true});
    key(Key::B, true);
    Testing::run_frames(3);
    EXPECT_EQ(held, 3) << "outside the editor nothing fires";
}

}  // namespace
}  // namespace Ostrik
