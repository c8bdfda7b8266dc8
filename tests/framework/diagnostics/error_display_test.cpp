/*
 * Drives the error display as a debug or a release build would: the fixture fixes the device
 * profile, then initializes the display with the game's whitelist check. The tests feed it
 * messages through the engine console, the debug log and direct calls, and look for them in the
 * display's lists, on the screen and in the log file. The display is a shared instance, so the
 * fixture holds a reference and calls start() before it reports anything. The whitelist test at
 * the end needs no display and calls the two checks directly.
 */
#include "framework/diagnostics/errors/error_display.h"

#include "engine/core/files.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "framework/diagnostics/errors/error_display_options.h"
#include "framework/diagnostics/errors/exception_whitelist.h"
#include "framework/foundation/input/input_manager.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "standins/install.h"
#include "support/pointer.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;

class ErrorOverlay : public ::testing::Test {
protected:
    void start(bool is_debug_build = true) {
        // The profile comes first so that the build kind is already in force when the display is
        // initialized.
        Device::set_profile({.is_debug_build = is_debug_build});
        Standins::install();
        display.initialize(ExceptionWhitelist::is_whitelisted);
    }
    void report(std::string text, LogKind kind = LogKind::Error) { display.debug_display_error(kind, text, false); }
    static std::string log_file() { return *Files::read_text(*FileLogger::get_log(ErrorDisplay::LOG_FILE_NAME)); }

    Testing::Sandbox sandbox;
    ErrorDisplay& display = ErrorDisplay::Instance();
};

TEST_F(ErrorOverlay, HearsBothLogsAndEveryCauseOfAnException) {
    start();
    Console::error("from the engine");
    display.log_exception(std::make_exception_ptr(Error("outer", std::make_exception_ptr(Error("inner")))));
    Console::warning("a mere warning");
    DebugManager::log_error("TapjoyAdapter is harmless");

    // Five messages went in, counting the nested exception as two. Three are displayed, and the
    // two dismissed ones below are what remains: the warning and the whitelisted text.
    ASSERT_EQ(display.NumMessages(), 3);
    EXPECT_TRUE(display.DisplayedMessages()[0]->IsDevLog);
    // The cause is listed before the exception that wraps it.
    EXPECT_TRUE(display.DisplayedMessages()[1]->Text.starts_with("inner"));
    EXPECT_TRUE(display.DisplayedMessages()[2]->Text.starts_with("outer"));
    EXPECT_EQ(display.DismissedMessages().size(), 2u);
    EXPECT_TRUE(contains(log_file(), "WHITELISTED: TapjoyAdapter"));
    EXPECT_FALSE(contains(log_file(), "a mere warning"));
}

TEST_F(ErrorOverlay, AReleaseBuildOnlyWritesTheFile) {
    start(false);
    report("quiet");
    EXPECT_FALSE(display.HasMessages());
    EXPECT_TRUE(contains(log_file(), "quiet"));
}

TEST_F(ErrorOverlay, TheBannerPagesDismissesAndKeepsTapsFromTheGame) {
    ErrorDisplayOptions::Instance().ErrorDismissibleDelay = 1;
    start();
    for (const char* text : {"one", "two", "three"}) report(text);
    Testing::run_frames();
    const Vec2 on_banner(100, 5);
    EXPECT_FALSE(InputManager::Instance().is_input_valid(on_banner));

    // Paging brings up "two", but the tap on it comes before the delay of 1 second is over, so the
    // count stays at 3. After 1.1 seconds the same tap removes it and "one" takes its place; X
    // then clears what is left.
    Testing::tap_text("--> 2");
    Testing::tap_text("two");
    EXPECT_EQ(display.NumMessages(), 3) << "it is too early";

    Testing::run_seconds(1.1);
    Testing::tap_text("two");
    EXPECT_EQ(ScriptTargets::find_text("one").size(), 1u);
    Testing::tap_text("X");
    EXPECT_FALSE(display.HasMessages());
    EXPECT_TRUE(InputManager::Instance().is_input_valid(on_banner));
}

TEST_F(ErrorOverlay, AnExportReplacesOnlyAnExportAndStaysInItsFolder) {
    ErrorDisplayOptions::Instance().ShowDuplicateMessages = false;
    start();
    for (int repeat = 0; repeat < 3; ++repeat) report("again");
    ASSERT_TRUE(display.save_to_file());
    // The second save meets the file of the first, which it may replace because that is an export
    // too.
    ASSERT_TRUE(display.save_to_file());
    EXPECT_TRUE(contains(*Files::read_text(ErrorDisplay::SaveFilePath()), " [x3]\nagain\n\nPrevious\n"));

    const Path save = Path(ErrorDisplay::SaveFileDirectory()) / "VorskZuvoSave.sav";
    Files::write(save, "progress").or_throw();
    // The first name belongs to an existing file that is no export, the other two lead out of the
    // folder. All must be refused, and the saved progress must survive.
    for (const char* name : {"VorskZuvoSave.sav", "../x", ".."}) EXPECT_FALSE(display.save_to_file(name)) << name;
    EXPECT_EQ(*Files::read_text(save), "progress");
}

TEST(ExceptionWhitelistTest, TheEditorsOwnMessagesStayOutOfTheGamesList) {
    for (const char* text : {"GUI: You cannot show two modal windows at once", "Tapjoy doesn't support OSXEditor"}) {
        EXPECT_TRUE(ExceptionWhitelist::is_whitelisted_in_editor(text)) << text;
        EXPECT_FALSE(ExceptionWhitelist::is_whitelisted(text)) << text;
    }
    EXPECT_FALSE(ExceptionWhitelist::is_whitelisted_in_editor("TapjoyAdapter: no fill"));
}

}  // namespace
}  // namespace Ostrik
