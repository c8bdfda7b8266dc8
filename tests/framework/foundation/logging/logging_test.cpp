/*
 * Checks where log lines go: to subscribers, the engine console, standard error, the native logger
 * and files on disk. The Logging fixture puts a recording plugin in place of the native logger and
 * listens to the log event, so a test can compare both routes for the same call. Other tests cover
 * level filters, reports coming in from native code, and how caller names are read from the stack.
 * The last group writes numbered files into a temporary folder and blocks some of their names to
 * force failures.
 */
#include <thread>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/circular_files_buffer.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/file_logger.h"
#include "framework/foundation/logging/logger_utilities.h"
#include "framework/foundation/runtime/unit_test_mode.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/sandbox.h"

namespace Ostrik {

using enum LogLevel;
using Engine::Files;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Turns each call into one line of text, in order of arrival, so a test can compare a whole
// sequence, arguments included, with ElementsAre.
struct RecordingLogger : NativeLoggerPlugin {
    void initialize(QVNativeLoggerAndroidCallback) override { calls.push_back("initialize"); }
    void set_log_level(int level) override { calls.push_back(fmt::format("level {}", level)); }
    void log_msg_from_game(int level, std::string_view system, std::string_view message) override {
        calls.push_back(fmt::format("msg {} {} {}", level, system, message));
    }
    void log_raw(int level, std::string_view text, std::string_view tag) override {
        calls.push_back(fmt::format("raw {} {} [{}]", level, text, tag));
    }
    void update_system_statuses(const std::vector<std::string>& ids, const std::vector<std::string>& levels) override {
        calls.push_back(fmt::format("filters {} {}", fmt::join(ids, ","), fmt::join(levels, ",")));
    }
    void fatal_assert(std::string_view message) override { calls.push_back(fmt::format("fatal {}", message)); }

    std::vector<std::string> calls;
};

class Logging : public testing::Test {
protected:
    // Member initialisers run before this body, so m_plugin already exists when it is installed.
    // m_heard gathers every event as level and body, while m_text keeps the text of the latest
    // one.
    Logging() {
        LoggerUtilities_Android::install(m_plugin);
        DebugManager::OnLogEvent.subscribe([this](LogLevel level, const LogMessage& message) {
            m_heard.push_back(fmt::format("{} {}", level, message.Body()));
            m_text = message.Text();
        });
    }

    std::shared_ptr<RecordingLogger> m_plugin = std::make_shared<RecordingLogger>();
    std::vector<std::string> m_heard;
    std::string m_text;
};

TEST_F(Logging, AnErrorReachesStandardErrorOnceAndVerboseLinesNever) {
    Standins::install();
    DebugManager::set_log_level(LogVerbose);
    const Testing::LogCapture capture;

    testing::internal::CaptureStderr();
    DebugManager::log(LogVerbose, "chatter");
    DebugManager::log(LogDebug, "chatter");
    LoggerUtilities::log_msg(LogDebug, "Default", "chatter");
    DebugManager::log_error("Shop", "broken");
    // MatchesRegex has to match the whole capture, so a second copy of the error or a line of
    // chatter would fail the test. The indented line names the caller of log_error, not the
    // logger's own code.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("error: broken\n  Logging_[A-Za-z_]*::TestBody in logging_test.cpp:[0-9]+\n"));
    EXPECT_THAT(capture.Errors(), ElementsAre("broken"));
    EXPECT_EQ(Engine::Console::ErrorCount(), 1);
}

TEST_F(Logging, LevelledCallsAndAssertionsActInEveryBuild) {
    DebugManager::set_log_level(LogVerbose);
    for (const bool is_debug_build : {false, true}) {
        m_heard.clear();
        m_plugin->calls.clear();
        Engine::Device::set_profile({.is_debug_build = is_debug_build});
        DebugManager::log_verbose("System", "v");
        DebugManager::log_debug("d");
        DebugManager::log_warning("w", Engine::Color::BLACK);
        DebugManager::assert_condition(true, "holds");
        DebugManager::assert_condition(false);
        DebugManager::log_msg(LogDebug, "Shop", "raw");
        // Four entries for six calls: the assertion that holds is silent, and log_msg skips this
        // event and goes straight to the plugin, as the last check shows.
        EXPECT_THAT(m_heard,
                    ElementsAre("LogVerbose v", "LogDebug d", "LogWarning w", "LogError Debug Assertion Failed!"));
        EXPECT_THAT(m_plugin->calls, testing::Contains("fatal Debug Assertion Failed!"));
        EXPECT_EQ(m_plugin->calls.back(), "msg 2 Shop raw");
    }

    m_plugin->calls.clear();
    // During a unit test run a failed assertion does not reach the plugin at all, neither as a
    // message nor as a fatal call.
    UnitTestMode::set_is_unit_testing_active(true);
    DebugManager::assert_condition(false, "in a test run");
    EXPECT_THAT(m_plugin->calls, IsEmpty());
}

TEST(ConsoleStackTraces, FollowTheLevelFromWhichTheLogNamesItsCaller) {
    std::string traced;
    Engine::Console::on_entry_event.subscribe([&](const Engine::LogEntry& entry) {
        // Gathers the letters of the entries that carry a trace, so "we" means that the warning
        // and the error had one and the plain line did not.
        if (!entry.trace.IsEmpty()) traced += entry.message;
    });
    const auto write_each_kind = [] {
        Engine::Console::log("l");
        Engine::Console::warning("w");
        Engine::Console::error("e");
    };
    write_each_kind();
    EXPECT_EQ(traced, "e");

    // The minimum is inclusive: LogWarning traces "w" and "e". Plain console lines count as debug
    // or lower, so LogVerbose and LogDebug give the same result, and LogNone turns off traces even
    // for errors.
    const std::pair<LogLevel, std::string> cases[] = {
        {LogVerbose, "lwe"}, {LogDebug, "lwe"}, {LogWarning, "we"}, {LogError, "e"}, {LogNone, ""}};
    for (const auto& [minimum, expected] : cases) {
        traced.clear();
        DebugManager::set_stack_trace_min_log_level(minimum);
        write_each_kind();
        EXPECT_EQ(traced, expected) << fmt::format("{}", minimum);
    }

    DebugManager::reset_settings();
    EXPECT_EQ(DebugManager::StackTraceMinLogLevel(), LogError);
    traced.clear();
    write_each_kind();
    EXPECT_EQ(traced, "e");
}

TEST_F(Logging, ASystemKeepsTheLevelItFoundUntilAFilterChanges) {
    // The first line from a system fixes the level that system is held to. It is dropped here
    // under the starting level, and "Early" keeps that level when the general one is lowered on
    // the next line.
    DebugManager::log(LogDebug, "Early", "dropped");
    DebugManager::set_log_level(LogVerbose);
    DebugManager::log(LogDebug, "Early", "still dropped");
    // A filter for an unrelated system is enough: any change of filters makes "Early" look up its
    // level again, and it then finds LogVerbose.
    DebugManager::set_per_system_logging_level("Other", LogError);
    DebugManager::log(LogDebug, "Early", "passes", Engine::Color::BLACK);
    EXPECT_THAT(m_heard, ElementsAre("LogDebug passes"));
    EXPECT_EQ(m_text, "passes") << "colour tags are for the editor only";
}

TEST_F(Logging, TheNativeLoggerLearnsSettingsAndRawLines) {
    DebugManager::set_log_level(LogDebug);
    DebugManager::set_per_system_logging_level({{"Net*", LogNone}, {"*Ads", LogWarning}});
    LoggerUtilities::log_raw("plain", "", LogError);
    LoggerUtilities::log_raw("tagged", "Tag", LogVerbose);
    // Filters arrive sorted by pattern, '*' before 'N', and the two lists pair up by position:
    // *Ads with 3 and Net* with 0. Raw lines are not held to the level, since the one at level 1
    // passes although the level is 2. A tag is also put in front of the text, and an empty one
    // adds nothing.
    EXPECT_THAT(m_plugin->calls, ElementsAre("initialize", "level 2", "filters *Ads,Net* 3,0", "raw 4 plain []",
                                             "raw 1 Tag: tagged [Tag]"));
}

TEST_F(Logging, ANativeAssertionThatFailsIsLoggedAndRaisedInEveryBuild) {
    ASSERT_FALSE(Engine::Device::IsDebugBuild());
    LoggerUtilities::assert_condition(true, "holds");
    LoggerUtilities::assert_condition(false, "");
    LoggerUtilities::assert_condition(false, "broken");
    // Each failure gives a pair, first the message at error level and then the fatal call. An
    // empty message is replaced by the default text, and the assertion that holds adds nothing.
    EXPECT_THAT(m_plugin->calls,
                ElementsAre("initialize", "msg 4 LoggerUtilities Debug Assertion Failed!",
                            "fatal Debug Assertion Failed!", "msg 4 LoggerUtilities broken", "fatal broken"));
}

TEST_F(Logging, NativeReportsArriveOnTheMainThreadInOrder) {
    DebugManager::set_log_level(LogVerbose);
    DebugManager::set_per_system_logging_level("Muted", LogNone);
    DebugManager::initialize();
    // A repeated call must not add a second relay, or every report below would be heard twice.
    DebugManager::initialize();
    std::thread([] {
        // Two of the six get through. A report needs a text message and a level, and the level may
        // be a number or a string holding one, such as "1". The report for Muted is well formed
        // but stopped by its filter, and the line that is not JSON is dropped without ending the
        // run.
        for (const char* report : {
                 R"({"QV_ERROR_MESSAGE": "first", "QV_LOG_LEVEL": 2})",
                 R"({"QV_ERROR_MESSAGE": "no level"})",
                 R"({"QV_ERROR_MESSAGE": 5, "QV_LOG_LEVEL": 4})",
                 R"({"QV_ERROR_MESSAGE": "filtered", "QV_LOG_LEVEL": 4, "QV_SYSTEM_IDENTIFIER": "Muted"})",
                 "[not json",
                 R"({"QV_ERROR_MESSAGE": "second", "QV_LOG_LEVEL": "1"})",
             }) {
            QVNativeLoggerAndroidCallback().native_logic_error_log_callback(report);
        }
    }).join();
    // The thread has been joined, so all reports are in, yet none may be heard until the main
    // thread runs a frame.
    EXPECT_THAT(m_heard, IsEmpty());

    Testing::run_frames(2);
    // This form is level, system and message split at the first two colons, so "2:Net:a:b" gives
    // the message "a:b". Lines with too few parts or a level that is no number are dropped. The
    // call handles its line at once, with no frame in between.
    for (const char* report : {"2:Net:a:b", "2:two parts", "", "x:Net:no level"})
        DebugManager::process_native_log_ios(report);
    EXPECT_THAT(m_heard, ElementsAre("LogDebug first", "LogVerbose second", "LogDebug a:b"));
}

TEST_F(Logging, ReportsDoNotPileUpWithoutARelay) {
    std::size_t count = 0;
    QVNativeLoggerIosCallback::NativeLogicErrorLog.subscribe([&](const std::string&) { ++count; });
    // No relay is running yet, so the reports wait. Those beyond the limit are dropped, and the
    // frame after initialize delivers exactly the number that was kept.
    for (int index = 0; index < 1000; ++index) QVNativeLoggerIosCallback::native_logic_error_log_callback("4:a:b");
    LoggerUtilities::initialize();
    Testing::run_frames();
    EXPECT_EQ(count, LoggerUtilities::MAX_PENDING_CALLBACKS);
}

struct TraceProbe {
    // Index 0 is the function that asks and 1 is its caller, so this gives outer. Both functions
    // need a stack frame of their own: noinline keeps them apart, and appending "!" after the call
    // stops it from becoming a tail call that would replace the frame.
    [[gnu::noinline]] static std::string inner() { return DebugManager::get_qualified_function_name(1) + "!"; }
    [[gnu::noinline]] static std::string outer() { return inner() + "!"; }
};

TEST(CallStack, NamesTheCallersBeyondTheFirst) {
    EXPECT_EQ(TraceProbe::outer(), "TraceProbe::outer!!");
    EXPECT_EQ(DebugManager::get_function_name(0), "TestBody");
    // An index beyond the end of the stack gives an empty name instead of failing.
    EXPECT_EQ(DebugManager::get_qualified_function_name(1000), "");
}

TEST(CallStack, ReadsTypeAndMethodFromASignature) {
    // Each signature has a trap for a simple split: spaces and commas inside the return type,
    // template arguments on the class, an unnamed namespace, and a lambda, which is credited to
    // the function around it. Namespaces are cut off, leaving the type and method, or the bare
    // name for a free function.
    const std::pair<const char*, const char*> cases[] = {
        {"static const std::map<int, std::vector<int>> &Trel::Shop::Offers(int) const", "Shop::Offers"},
        {"void Ostrik::Singleton<Ostrik::Metrics>::start() [T = Ostrik::Metrics]", "Singleton::start"},
        {"void Trel::(anonymous namespace)::Parser::run()", "Parser::run"},
        {"auto Trel::Shop::open()::(anonymous class)::operator()() const", "Shop::open"},
        {"int main(int, char **)", "main"},
    };
    for (const auto& [signature, name] : cases) EXPECT_EQ(StackFrame::of_function(signature).QualifiedName(), name);
}

TEST_F(Logging, FileLogFailuresGoToTheNativeLoggerOnly) {
    const Testing::Sandbox sandbox;
    FileLogger::log("refused", "NetworkPrev");
    EXPECT_THAT(m_plugin->calls.back(), StartsWith("msg 4 Default FileLogger: log: cannot log file: NetworkPrev."));

    // Fills the file exactly to the limit, so the next line is the first to meet a full file and
    // gives a warning at level 3, not an error.
    FileLogger::log(std::string(FileLogger::SIZE_LIMIT, '*'), "Ostrik.Network");
    FileLogger::log("over the limit", "Ostrik.Network");
    EXPECT_THAT(m_plugin->calls.back(), StartsWith("msg 3 Default FileLogger: log: Ostrik.Network file is larger"));
    FileLogger::rotate_logs({"Ostrik.Network"});
    EXPECT_EQ(FileLogger::get_log("Ostrik.Network"), sandbox.Path() / "FileLogs/Ostrik.Network.txt");

    // A folder under the log file's name makes the write fail on any platform.
    Files::create_folder(FileLogger::LogPath() + "Blocked.txt").or_throw();
    FileLogger::log("lost", "Blocked");
    EXPECT_THAT(m_plugin->calls.back(), StartsWith("msg 4 Default FileLogger: log: Failed to write log: "));
    // None of these failures raises the log event. They go straight to the plugin, so a listener
    // that writes to files could not be called back by its own failure.
    EXPECT_THAT(m_heard, IsEmpty());
}

TEST(FileLogs, ATestRunLeavesThePlayersRotationListAlone) {
    const Testing::Sandbox sandbox;
    FileLogger::set_log_rotation_type("Player", false);
    UnitTestMode::set_is_unit_testing_active(true);
    FileLogger::set_log_rotation_type("Test", false);
    // The list is kept apart for each mode: "Player" is hidden during the run and is back, without
    // "Test", once the run ends.
    EXPECT_THAT(FileLogger::AutoRotateLogTypes(), ElementsAre("Test"));
    EXPECT_THAT(FileLogger::LogPath(), testing::EndsWith("/FileLogs/UnitTests/"));
    UnitTestMode::set_is_unit_testing_active(false);
    EXPECT_THAT(FileLogger::AutoRotateLogTypes(), ElementsAre("Player"));
}

class CircularFiles : public testing::Test {
protected:
    // Each call builds a new buffer over the same folder, so a second one has to find its files on
    // disk as it would after a restart. The three strings go at the start of a file, between
    // entries and at the end, as in "[1,2]".
    CircularFilesBuffer open() const { return {m_folder.Path(), "Events", 20, 100, "[", ",", "]"}; }
    // A folder takes the place of the file the buffer wants to make. The inner folder keeps it
    // from being empty, so a plain remove cannot clear it away.
    void block(const char* name) const { Files::create_folder(m_folder.Path() / name / "inside").or_throw(); }
    void unblock(const char* name) const { Files::remove_tree(m_folder.Path() / name).or_throw(); }

    Testing::TemporaryFolder m_folder;
    Testing::LogCapture m_log;
};

TEST_F(CircularFiles, AFileThatCouldNotBeMadeIsNotListed) {
    auto buffer = open();
    block("Events_1");
    buffer.write_data("lost");
    EXPECT_FALSE(buffer.HasFiles());
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Failed to create new file")));

    unblock("Events_1");
    // The entry that failed is not kept for another try: the new file holds "1" and no "lost".
    buffer.write_data("1");
    EXPECT_EQ(buffer.get_file_data_as_string(), "[1]");
}

TEST_F(CircularFiles, AFailedLockAddsNoSecondFooter) {
    auto buffer = open();
    buffer.write_data("1");
    block("Events_1.locked");
    buffer.finalize_current_file();
    EXPECT_THAT(m_log.Errors(), ElementsAre(HasSubstr("Failed to lock file")));
    // The file stays readable after the failed lock, with one closing bracket.
    EXPECT_EQ(buffer.get_file_data_as_string(), "[1]");

    unblock("Events_1.locked");
    auto reopened = open();
    reopened.write_data("2");
    reopened.finalize_current_file();
    // The reopened buffer goes on with the same unlocked file. Had the failed lock left a bracket
    // in the middle, this would read "[1],2]".
    EXPECT_EQ(reopened.get_file_data_as_string(), "[1,2]");
}

TEST_F(CircularFiles, ReopensInTheOrderOfTheNumbers) {
    auto buffer = open();
    // Eleven files are needed to tell the orders apart: sorted as text, Events_10 comes before
    // Events_2, and the oldest file after the removal would read "[10]".
    for (int number = 1; number <= 11; ++number) {
        buffer.write_data(std::to_string(number));
        buffer.finalize_current_file();
    }
    auto reopened = open();
    reopened.remove_oldest_file();
    EXPECT_EQ(reopened.get_file_data_as_string(), "[2]");
    EXPECT_EQ(reopened.CurrentSequenceNumber(), 11);
    reopened.clear_buffer();
    EXPECT_FALSE(open().HasFiles());
}

TEST_F(CircularFiles, ANumberThatWrapsNeverWritesOverAnOlderFile) {
    // The files sit at both ends of the 32-bit range. After 2147483647 the number wraps to
    // -2147483648, which is taken, as is -2147483647, so the first free number is -2147483646.
    Files::write(m_folder.Path() / "Events_-2147483648", "[oldest").or_throw();
    Files::write(m_folder.Path() / "Events_-2147483647.locked", "[older]").or_throw();
    Files::write(m_folder.Path() / "Events_2147483647", "[newest").or_throw();
    auto buffer = open();
    buffer.finalize_current_file();
    buffer.write_data("next");

    std::vector<std::string> read;
    // Ends because each removal shortens the list. The new file comes last although its number is
    // lower than that of "[newest]", and files stored without a closing bracket are read with one.
    while (buffer.HasFiles()) {
        read.push_back(buffer.get_file_data_as_string());
        buffer.remove_oldest_file();
    }
    EXPECT_THAT(read, ElementsAre("[oldest]", "[older]", "[newest]", "[next]"));
    EXPECT_THAT(m_log.Errors(), IsEmpty());
}

}  // namespace Ostrik
