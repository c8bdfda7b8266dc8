/*
 * Starts the QA toolkit on a folder of small settings files and checks what the game then sees:
 * options, file reads, alerts, a moved clock and a chosen network environment. The files are
 * written into the sandbox before the toolkit is initialized, and a couple of frames must pass
 * before its answers are checked. QAToolkit.settings decides which systems are on, and the other
 * files hold their data. Where a value has to outlast a restart, an earlier run is played in a
 * child process and the parent then starts on the same sandbox.
 */
#include "framework/diagnostics/qa/qa_toolkit.h"

#include <gmock/gmock.h>

#include "app/register_types.h"
#include "engine/core/files.h"
#include "engine/device/device.h"
#include "engine/loop/application.h"
#include "framework/diagnostics/alerts/text_alert_display.h"
#include "framework/diagnostics/qa/network_environment_settings.h"
#include "framework/diagnostics/qa/qa_toolkit_file_handler.h"
#include "framework/diagnostics/qa/qa_toolkit_game_options.h"
#include "framework/foundation/logging/logger_utilities.h"
#include "framework/services/device/qv_date_time.h"
#include "standins/install.h"
#include "support/pointer.h"
#include "support/sandbox.h"

namespace Ostrik {
namespace {

using namespace Engine;

class QAFiles : public ::testing::Test {
protected:
    void put(const char* name, std::string_view text) const {
        // A write that fails throws here, so a test cannot go on and pass for lack of its file.
        Files::write(sandbox.Path() / "QAToolkit" / name, text).or_throw();
    }
    static void start() {
        App::register_types();
        Standins::install();
        QAToolkit::Instance().initialize("game");
        // Initialization does not finish within the call; the frames let the startup complete.
        Testing::run_frames(2);
    }
    static bool shows(const std::string& text) { return !ScriptTargets::find_text(text).empty(); }

    Testing::Sandbox sandbox;
    QAToolkitGameOptions& options = QAToolkitGameOptions::Instance();
};

TEST_F(QAFiles, ACompanionWithoutSettingsCountsAsAbsent) {
    put("game/GameOptions.txt", R"({"Flag": true})");
    start();
    EXPECT_TRUE(QAToolkit::Instance().HasStarted());
    EXPECT_FALSE(QAToolkit::Instance().IsAvailable());
    // The flag begins as true so that the check also proves that a failed read resets it to false.
    bool flag = true;
    EXPECT_FALSE(options.try_get_bool("Flag", flag) || flag);

    TextAlertDisplay::Instance().initialize();
    TextAlertDisplay::Instance().display_debug_alert("Unseen");
    Testing::run_seconds(0.5);
    EXPECT_FALSE(shows("Unseen"));
}

TEST_F(QAFiles, OptionsAreReadByTypeAndOutlastARestartBesideAFaultySetting) {
    // "perhaps" is no truth value, so that one system counts as off, while the number 1 switches
    // the options on. The faulty entry must not spoil the rest of the file.
    put("QAToolkit.settings", R"({"DateTimeOverridesEnabled": "perhaps", "GameOptionsEnabled": 1})");
    put("game/GameOptions.txt", R"({"Flag": "TRUE", "Half": 2.5, "Nothing": null})");
    // The option is set in a process of its own, so the parent can find it only in what was
    // stored, not in memory.
    ASSERT_TRUE(Testing::run_in_child([&] {
        start();
        options.set_option("Brand", "MainFW");
    }));
    start();
    EXPECT_TRUE(QAToolkit::Instance().IsReady());
    EXPECT_FALSE(QAToolkit::Instance().is_qatoolkit_system_enabled("DateTimeOverridesEnabled"));

    bool flag = false;
    int number = 0;
    std::string text;
    std::shared_ptr<ValueList> list;
    EXPECT_TRUE(options.try_get_bool("Flag", flag) && flag);
    // The fraction is cut: 2.5 becomes 2.
    EXPECT_TRUE(options.try_get_int("Half", number) && number == 2);
    EXPECT_TRUE(options.try_get_string("Brand", text) && text == "MainFW");
    // A null counts as a present but empty text, and it must overwrite the "MainFW" still held in
    // the variable. As a list, the same null is refused.
    EXPECT_TRUE(options.try_get_string("Nothing", text) && text.empty());
    EXPECT_FALSE(options.try_get_list("Nothing", list));
    EXPECT_FALSE(options.try_get_int("Brand", number));
}

/// Keeps what the toolkit hands to the phone's logger.
struct NativeLog : NativeLoggerPlugin {
    void initialize(QVNativeLoggerAndroidCallback) override {}
    void set_log_level(int) override {}
    // Both logging calls add to one list, so the order of the lines is the order of the calls;
    // level and tag are dropped.
    void log_msg_from_game(int, std::string_view, std::string_view message) override { lines.emplace_back(message); }
    void log_raw(int, std::string_view text, std::string_view) override { lines.emplace_back(text); }
    void update_system_statuses(const std::vector<std::string>&, const std::vector<std::string>&) override {}
    void fatal_assert(std::string_view) override {}

    std::vector<std::string> lines;
};

TEST_F(QAFiles, EachReadNamesItselfWhenItIsRefusedOrFails) {
    using ::testing::HasSubstr;
    put("QAToolkit.settings", R"({"GameOptionsEnabled": true})");
    put("game/GameOptions.txt", R"({"Word": "many"})");
    App::register_types();
    Standins::install();
    const auto native = std::make_shared<NativeLog>();
    LoggerUtilities_Android::install(native);
    // A reference, not a copy, so lines logged later in the test show up here as well.
    const std::vector<std::string>& logs = native->lines;

    // Nothing has been initialized yet, so both reads return an empty result and log one line
    // each, with the name of the method that was called.
    EXPECT_TRUE(QAToolkit::FileHandler().read_file_as_json_dict("QAToolkit.settings").empty());
    EXPECT_TRUE(QAToolkit::FileHandler().read_file_as_bytes("QAToolkit.settings").empty());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_THAT(logs[0], HasSubstr("QAToolkitFileHandlerAndroid: read_file_as_json_dict: Method called before system "
                                   "has started to read file: QAToolkit.settings Cannot read files"));
    EXPECT_THAT(logs[1], HasSubstr("read_file_as_bytes: Method called before"));

    QAToolkit::Instance().initialize("game");
    Testing::run_frames(2);
    EXPECT_EQ(QAToolkit::FileHandler().read_file_as_json_dict("game/GameOptions.txt").size(), 1u);
    int number = 0;
    // "many" does not convert to a number; the message names the key and the text, so a tester can
    // find the entry.
    EXPECT_FALSE(QAToolkitGameOptions::Instance().try_get_int("Word", number));
    EXPECT_THAT(logs.back(), HasSubstr("Error converting int for key 'Word': a text 'many' does not convert"));

    // A handler built on a folder reads at once, without waiting for the toolkit, and reports
    // under its Editor name.
    QAToolkitFileHandler folder(sandbox.Path() / "QAToolkit");
    const Bytes bytes = folder.read_file_as_bytes("game/GameOptions.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"Word": "many"})");
    // A zero byte, a byte that is invalid in UTF-8 and a line break would each be damaged by
    // treating the data as text.
    const Bytes blob{0, 255, 10};
    folder.write_to_file("Blob.bin", ByteView(blob));
    EXPECT_EQ(folder.read_file_as_bytes("Blob.bin"), blob);
    EXPECT_TRUE(folder.read_file_as_bytes("Absent.txt").empty());
    EXPECT_THAT(logs.back(),
                HasSubstr("QAToolkitFileHandlerEditor: read_file_contents_as_bytes: Failed to load byte data: "));
}

TEST_F(QAFiles, ADateOverrideMovesTheClockAndAlertsItOnceTheDisplayRuns) {
    put("QAToolkit.settings", R"({"DateTimeOverridesEnabled": true})");
    // The digits after the repeated key are milliseconds since the epoch: 1910000000000 lies in
    // July 2030. "short" cannot be read as a time, so there is no network time at all.
    put("DateTimeOverrides.txt", R"({"DeviceDateTime": "DeviceDateTime1910000000000", "NetworkDateTime": "short"})");
    App::register_types();
    Standins::install();
    TextAlertDisplay::Instance().display_debug_alert("Too early");
    // The toolkit starts before the display does, and its alert about the override must still
    // appear once the display is initialized.
    QAToolkit::Instance().initialize("game");
    TextAlertDisplay::Instance().initialize();
    Testing::run_frames(2);
    EXPECT_EQ(QVDateTime::UtcNow().Year(), 2030);
    EXPECT_FALSE(QVDateTime::NetworkTimeNow());

    TextAlertDisplay::Instance().display_debug_alert("Second");
    Testing::run_seconds(0.2);
    // "Second" waits behind the override alert; tapping that one away lets it through within 0.3
    // s.
    Testing::tap_text("DateTime File Overrides Active!");
    Testing::run_seconds(0.3);
    EXPECT_TRUE(shows("Second"));
    Testing::run_seconds(6.5);
    EXPECT_FALSE(shows("Second"));
    // This leaves time for one more alert to come up, had the first one been kept.
    Testing::run_seconds(6);
    EXPECT_FALSE(shows("Too early")) << "an alert before the display is set up is lost";
}

TEST_F(QAFiles, AChosenEnvironmentHoldsFromTheNextStartOfADevelopmentBuild) {
    put("QAToolkit.settings", R"({"NetworkEnvironmentSettingsEnabled": true})");
    // The first child is no debug build: the choice of Unstable neither requests a quit nor
    // changes the current environment.
    ASSERT_TRUE(Testing::run_in_child([] {
        start();
        NetworkEnvironmentSettings::set_new_server_environment(EnvironmentType::Unstable);
        EXPECT_FALSE(Application::IsQuitRequested()) << "a release build keeps its environment";
        EXPECT_NE(NetworkEnvironmentManager::CurrentEnvironment(), EnvironmentType::Unstable);
    }));
    // The second child is a debug build, where the choice asks the application to quit. It takes
    // effect in the parent's start below, which must find Staging and no trace of Unstable.
    ASSERT_TRUE(Testing::run_in_child([] {
        Device::set_profile({.is_debug_build = true});
        start();
        NetworkEnvironmentSettings::set_new_server_environment(EnvironmentType::Staging);
        EXPECT_TRUE(Application::IsQuitRequested());
    }));
    start();
    EXPECT_EQ(NetworkEnvironmentManager::CurrentEnvironment(), EnvironmentType::Staging);
}

TEST(TextAlertDisplay, FlashesWithTheOppositeHueOrWithRed) {
    EXPECT_EQ(TextAlertDisplay::invert_color({1, 0, 0, 1}), (Color{0, 1, 1, 1}));
    // This color has a hue of 270 degrees, so its opposite lies at 90: red stays at 0.5, while
    // green and blue swap. The gray in the next line has no hue to turn and falls back to the
    // default color.
    EXPECT_EQ(TextAlertDisplay::invert_color({0.5f, 0, 1, 1}), (Color{0.5f, 1, 0, 1}));
    EXPECT_EQ(TextAlertDisplay::invert_color({0.4f, 0.4f, 0.4f, 1}), TextAlertDisplay::DEFAULT_TEXT_COLOR);
}

}  // namespace
}  // namespace Ostrik
