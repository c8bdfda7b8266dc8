/*
 * Tests a levelled log: which messages reach listeners, how filters per system apply, and how
 * stack traces and colours are added to the text. The log's settings are shared by the whole
 * program, so a common base saves them before each test, opens the log wide and subscribes a
 * listener, then unsubscribes and restores them afterwards. The listener keeps a count and the
 * last text, and most tests log something and compare one of the two. A second suite uses the same
 * base to check a reporter that mutes messages.
 */
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/debug_manager.h"
#include "tools/selftest/unit_test.h"

namespace Ostrik {

using enum LogLevel;

/// What the logging suites change, as it was when this was made.
class SavedLogSettings {
public:
    void restore() const {
        Engine::Device::set_profile(m_profile);
        DebugManager::set_log_level(m_level);
        DebugManager::set_echo_level(m_echo_level);
        DebugManager::set_stack_trace_min_log_level(m_stack_trace_min_level);
        DebugManager::set_detailed_stack_traces_enabled(m_is_detailed);
        // The accessors return references to the live tables, so these assignments replace the
        // contents. The refresh follows both, so that it works from the restored filters and
        // systems.
        DebugManager::SystemFilters() = m_filters;
        DebugManager::CurrentSystemStatuses() = m_statuses;
        DebugManager::update_system_enabled_statuses();
        set_colors(m_colors);
    }

    /// Verbose, debug, warning and error.
    static void set_colors(const std::array<DebugManager::Tint, 4>& colors) {
        DebugManager::EditorConsoleColorVerbose = colors[0];
        DebugManager::EditorConsoleColorDebug = colors[1];
        DebugManager::EditorConsoleColorWarning = colors[2];
        DebugManager::EditorConsoleColorError = colors[3];
    }

    /// A development editor that lets everything pass, and keeps it off standard error.
    static void open_log() {
        // Starts from a copy of the current profile, so its other fields keep their values.
        auto profile = Engine::Device::Profile();
        profile.is_debug_build = profile.is_editor = true;
        Engine::Device::set_profile(profile);
        DebugManager::set_log_level(LogVerbose);
        DebugManager::set_echo_level(LogNone);
        DebugManager::set_stack_trace_min_log_level(LogVerbose);
        DebugManager::set_detailed_stack_traces_enabled(false);
        // An empty list removes the existing filters. The known systems are cleared as well,
        // because test_system_statuses counts them from an empty table.
        DebugManager::set_per_system_logging_level({});
        DebugManager::clear_logging_systems();
        // Blank tints mean that messages carry no colour tag, which the tests comparing whole
        // messages rely on.
        set_colors({});
    }

private:
    // The member initialisers take the snapshot, so an object must be created before any setting
    // is changed.
    Engine::DeviceProfile m_profile = Engine::Device::Profile();
    LogLevel m_level = DebugManager::LogLevel();
    LogLevel m_echo_level = DebugManager::EchoLevel();
    LogLevel m_stack_trace_min_level = DebugManager::StackTraceMinLogLevel();
    bool m_is_detailed = DebugManager::DetailedStackTracesEnabled();
    // These are copies. References would follow the changes made by a test and leave nothing to
    // restore.
    DebugManager::SystemLevels m_filters = DebugManager::SystemFilters();
    DebugManager::SystemLevels m_statuses = DebugManager::CurrentSystemStatuses();
    // The order must match the indices in set_colors, or restoring would swap the colours of the
    // levels.
    std::array<DebugManager::Tint, 4> m_colors = {
        DebugManager::EditorConsoleColorVerbose, DebugManager::EditorConsoleColorDebug,
        DebugManager::EditorConsoleColorWarning, DebugManager::EditorConsoleColorError};
};

/// Base of the suites that listen to the levelled log.
class LogListeningTestCase : public TestCase {
public:
    void setup() override {
        // The snapshot has to come before open_log, or shutdown would restore the test settings.
        m_saved_settings.emplace();
        SavedLogSettings::open_log();
        DebugManager::OnLogEvent.subscribe(this, &LogListeningTestCase::on_debug_log_event_listener);
    }

    void shutdown() override {
        // Unsubscribing names the same object and method as setup did. The following line reads
        // the optional without checking it, so setup must have run first.
        DebugManager::OnLogEvent.unsubscribe(this, &LogListeningTestCase::on_debug_log_event_listener);
        m_saved_settings->restore();
    }

    void on_debug_log_event_listener(LogLevel, const LogMessage& message) {
        // Only the latest text is kept, while the count grows until a test sets it back to zero.
        m_received_log = message.Text();
        ++m_log_activation_count;
    }

protected:
    int m_log_activation_count = 0;
    std::string m_received_log;

private:
    // Optional, so that the snapshot is taken in setup and not when the suite object is
    // constructed.
    std::optional<SavedLogSettings> m_saved_settings;
};

class DebugManager_UnitTest : public LogListeningTestCase {
public:
    void test_default_values() {
        // The second round starts with the stack trace level left at LogWarning by the first, so
        // the reset has to bring it back to LogError.
        for (int round = 0; round < 2; ++round) {
            DebugManager::reset_settings();
            Assert::isEqual(LogError, DebugManager::LogLevel());
            Assert::isEqual(LogError, DebugManager::StackTraceMinLogLevel());

            DebugManager::reset_settings();
            // The two levels are set to different values to show that neither overwrites the
            // other.
            DebugManager::set_log_level(LogError);
            DebugManager::set_stack_trace_min_log_level(LogWarning);
            Assert::isEqual(LogError, DebugManager::LogLevel());
            Assert::isEqual(LogWarning, DebugManager::StackTraceMinLogLevel());
        }
    }

    void test_log_level_set() {
        for (const auto level : Engine::enum_members<LogLevel>()) {
            DebugManager::set_log_level(level);
            Assert::isEqual(level, DebugManager::LogLevel());
        }
    }

    void test_log_event_sent() {
        // The pairs are used here as expected initials and global level, not as system filters. At
        // LogWarning, for example, only warnings and errors pass, giving "WE".
        const DebugManager::FilterList cases = {
            {"VDWE", LogVerbose}, {"DWE", LogDebug}, {"WE", LogWarning}, {"E", LogError}, {"", LogNone}};
        for (const auto& [passing, global_level] : cases) {
            DebugManager::set_log_level(global_level);
            Assert::isEqual(passing, passing_levels(SYSTEM));
        }
    }

    void test_enable_disable_systems() {
        const std::string exact = "DebugManagerUnitTest", prefix = exact + "1*", suffix = "*" + exact + "2";
        const DebugManager::FilterList all_off = {{exact, LogNone}, {prefix, LogNone}, {suffix, LogNone}};
        // A reference to the live table, so each comparison below sees the latest state.
        const auto& filters = DebugManager::SystemFilters();

        set_filters(all_off);
        // An empty list clears the table, whereas a list with entries is merged into it.
        set_filters({});
        Assert::isTrue(filters.empty());

        set_filters({{exact, LogNone}});
        // The merge keeps the first filter and adds the prefix; the entry with an empty name is
        // dropped.
        set_filters({{prefix, LogError}, {"", LogWarning}});
        Assert::isEqual({{exact, LogNone}, {prefix, LogError}}, filters);

        set_filter(suffix, LogVerbose);
        set_filter("", LogWarning);
        Assert::isEqual({{exact, LogNone}, {prefix, LogError}, {suffix, LogVerbose}}, filters);

        set_filters({});
        set_filter("", LogError);
        Assert::isTrue(filters.empty());

        set_filters(all_off);
        // Merging replaces the level of a name already present and leaves the other two untouched.
        set_filters({{exact, LogError}, {"", LogWarning}});
        Assert::isEqual({{exact, LogError}, {prefix, LogNone}, {suffix, LogNone}}, filters);

        set_filter(exact, LogWarning);
        // Without a star, a name matches only itself as a key, so the longer one becomes a fourth
        // entry instead of changing the first.
        set_filter(exact + "3", LogVerbose);
        set_filter("", LogVerbose);
        Assert::isEqual({{exact, LogWarning}, {prefix, LogNone}, {suffix, LogNone}, {exact + "3", LogVerbose}},
                        filters);
    }

    void test_log_event_sent_disabled_system() {
        const std::string id = "DebugManagerUnitTest", outer = "UnitTestSystemSystem." + id;
        // For the system named exactly id, the entry without a star wins, giving "WE". For id.One
        // both starred entries match and LogDebug, the later and stricter one, applies, giving
        // "DWE".
        const DebugManager::FilterList overlapping = {
            {id + "*", LogVerbose}, {id, LogWarning}, {"DebugManager*", LogDebug}};
        // Each case holds filters, a system name and the initials expected to pass. A star at the
        // end matches names that begin with the text, a star in front matches names that end with
        // it, and stars on both sides match it anywhere. An empty system name is covered by the
        // "Default" filter, and when a name is listed repeatedly its last level counts. With no
        // matching filter the global level decides, which is LogVerbose here.
        const std::tuple<DebugManager::FilterList, std::string, std::string> cases[] = {
            {{{id, LogError}}, id, "E"},
            {{{id, LogWarning}}, id, "WE"},
            {{{id, LogDebug}}, id, "DWE"},
            {{{id, LogVerbose}}, id, "VDWE"},
            {{{id, LogNone}}, id, ""},
            {{}, id, "VDWE"},
            {{{id + "*", LogNone}}, id + ".Test", ""},
            {{{id + "*", LogNone}}, id + ".Test.One", ""},
            {{{id + "*", LogNone}}, "Test.One", "VDWE"},
            {{{"*" + id, LogNone}}, id + ".Test", "VDWE"},
            {{{"*" + id, LogNone}}, outer, ""},
            {{{"*" + id, LogNone}}, outer + ".One", "VDWE"},
            {{{"*" + id + "*", LogNone}}, id + ".Test", ""},
            {{{"*" + id + "*", LogNone}}, outer, ""},
            {{{"*" + id + "*", LogNone}}, outer + ".One", ""},
            {{{"Default", LogNone}}, "", ""},
            {{}, "", "VDWE"},
            {{{"Default", LogError}, {"Default", LogVerbose}, {"Default", LogNone}}, "", ""},
            {{{"Default", LogVerbose}}, "", "VDWE"},
            {overlapping, id, "WE"},
            {overlapping, id + ".One", "DWE"},
        };
        for (const auto& [filters, system, passing] : cases) {
            // A list with entries only adds to the table, so filters from the previous case must
            // be cleared first.
            set_filters({});
            set_filters(filters);
            Assert::isEqual(passing, passing_levels(system), fmt::format("'{}' under {}", system, text_of(filters)));
        }
    }

    void test_message_sent_to_native() {
        // Setup has already subscribed this same object and method. The event keeps both
        // subscriptions, so a single message raises the count to 2. One is removed again below,
        // leaving the other for shutdown.
        DebugManager::OnLogEvent.subscribe(this, &DebugManager_UnitTest::on_debug_log_event_listener);
        DebugManager::log(LogWarning, SYSTEM, "DebugManager logging is working!");
        DebugManager::OnLogEvent.unsubscribe(this, &DebugManager_UnitTest::on_debug_log_event_listener);
        // Searches within the text because a stack trace follows the message at these settings.
        Assert::isTrue(Engine::contains(m_received_log, "DebugManager logging is working!"));
        Assert::isEqual(2, m_log_activation_count);
    }

    void test_multiple_log_events() {
        for (const auto level : MESSAGE_LEVELS) {
            DebugManager::log(level, SYSTEM, "DebugManager extra log activation check!");
            // Relies on the numeric values of the levels: they run from 1 for LogVerbose to 4 for
            // LogError, matching the number of messages sent so far.
            Assert::isEqual(static_cast<int>(level), m_log_activation_count);
        }
    }

    void test_stack_trace_min_log_level() {
        for (const auto minimum : Engine::enum_members<LogLevel>()) {
            DebugManager::set_stack_trace_min_log_level(minimum);
            const auto message = fmt::format("DebugManager stack trace min log level check {}", minimum);
            for (const auto level : MESSAGE_LEVELS) {
                DebugManager::log(level, SYSTEM, message);
                // A trace is added from the minimum level upwards. With LogWarning, verbose and
                // debug messages stay plain while warnings and errors get the extra line; LogNone
                // turns traces off and so needs its own condition.
                const bool is_plain = minimum == LogNone || level < minimum;
                Assert::isEqual(message + (is_plain ? "" : "\nDebugManager_UnitTest::test_stack_trace_min_log_level"),
                                m_received_log);
            }
        }
    }

    void test_log_message_format_with_basic_stack_trace() {
        DebugManager::log(LogWarning, SYSTEM, "DebugManager log format check basic stack trace!");
        // The basic trace is a single line naming the calling method, so renaming this test means
        // changing the expected text too.
        Assert::isEqual(
            "DebugManager log format check basic stack trace!\n"
            "DebugManager_UnitTest::test_log_message_format_with_basic_stack_trace",
            m_received_log);
    }

    void test_log_message_format_with_detailed_stack_trace() {
        DebugManager::set_detailed_stack_traces_enabled(true);
        DebugManager::log(LogWarning, SYSTEM, "DebugManager log format check detailed stack trace!");
        const auto lines = Engine::split_lines(m_received_log);
        // Checked before the lines are indexed. The number of frames is left open, as only the
        // first two are compared.
        Assert::isTrue(lines.size() >= 3);
        Assert::isEqual("DebugManager log format check detailed stack trace!", lines[0]);
        // Unlike the basic form, the detailed trace starts with the logging function itself and
        // indents its frames by two spaces.
        Assert::isTrue(lines[1].starts_with("  DebugManager::log in "));
        Assert::isTrue(
            lines[2].starts_with("  DebugManager_UnitTest::test_log_message_format_with_detailed_stack_trace"));
    }

    void test_log_message_format_no_stack_trace() {
        DebugManager::set_stack_trace_min_log_level(LogNone);
        DebugManager::log(LogWarning, SYSTEM, "DebugManager log format check 3!");
        Assert::isEqual("DebugManager log format check 3!", m_received_log);
    }

    void test_get_current_stack_trace() {
        // With 1 as the argument, the trace starts at this test. The expected line contains the
        // name of this source file, so renaming the file breaks the check.
        const auto trace = DebugManager::get_current_stack_trace(1);
        Assert::isTrue(
            trace.starts_with("  DebugManager_UnitTest::test_get_current_stack_trace in logging_suites.cpp:"));
        Assert::isTrue(Engine::contains(trace, "UnitTest.TestCase"));
        // Skipping more frames than the stack holds gives an empty string and no error.
        Assert::isEqual("", DebugManager::get_current_stack_trace(1000));
    }

    void test_system_statuses() {
        DebugManager::add_logging_system_identifiers({"System1", "System2", "Ostrik.System5", "System*"});
        // Four names are passed but only three are stored, because "System*" is a pattern and not
        // a system.
        Assert::isEqual(3, DebugManager::CurrentSystemStatuses().size());

        // Logging under a new name registers it, and logging without a name registers "Default",
        // which brings the table to five entries.
        DebugManager::log_debug("System3", "DebugManager system status check!");
        DebugManager::log_debug("DebugManager system status check!");
        expect_statuses(LogVerbose, LogVerbose, LogVerbose);
        set_filter("System1", LogDebug);
        expect_statuses(LogDebug, LogVerbose, LogVerbose);
        // System1 keeps LogDebug because its exact filter beats the pattern. "Ostrik.System5" does
        // not begin with "System", so it stays at LogVerbose.
        set_filter("System*", LogNone);
        expect_statuses(LogDebug, LogNone, LogVerbose);
        // The exact filter on System1 has to go, or it would hide the effect of the next pattern
        // on that system.
        set_filters({});
        // With stars on both sides the pattern also reaches "Ostrik.System5", but not "Default".
        set_filter("*System*", LogWarning);
        expect_statuses(LogWarning, LogWarning, LogWarning);
        set_filters({});
        expect_statuses(LogVerbose, LogVerbose, LogVerbose);
    }

    void test_editor_log_colors() {
        constexpr Engine::Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1}, YELLOW{1, 0.92f, 0.016f};
        Assert::isEqual({"", "", "", ""}, colors_logged_with({}));
        // Channels are scaled to 255 and rounded: 0.92 gives 234.6, so 235 or EB, and 0.016 gives
        // 4.08, so 04.
        Assert::isEqual({"#FFEB04", "#FFEB04", "#FFEB04", "#FFEB04"}, colors_logged_with(YELLOW));

        SavedLogSettings::set_colors({BLUE, RED, YELLOW, GREEN});
        Assert::isEqual({"#0000FF", "#FF0000", "#FFEB04", "#00FF00"}, colors_logged_with({}));
        // A colour passed with the message takes precedence over the colour set for its level.
        Assert::isEqual({"#0000FF", "#0000FF", "#0000FF", "#0000FF"}, colors_logged_with(BLUE));

        // Traces are turned off so that the whole text can be compared.
        DebugManager::set_stack_trace_min_log_level(LogNone);
        DebugManager::log_error("DebugManager\ncolor\nlog\ncheck!", BLUE);
        // The tag is closed and opened again after the second line, so four lines become two
        // coloured pairs; the two-line message below needs only one.
        Assert::isEqual("<color=#0000FF>DebugManager\ncolor</color>\n<color=#0000FF>log\ncheck!</color>",
                        m_received_log);
        DebugManager::log_error("DebugManager\ncolor", BLUE);
        Assert::isEqual("<color=#0000FF>DebugManager\ncolor</color>", m_received_log);
    }

private:
    static constexpr auto SYSTEM = DebugManager::SYSTEM_IDENTIFIER;
    // Ascending order matters: test_multiple_log_events compares levels with a running count, and
    // the initials are collected in this sequence. LogNone is left out because no message is sent
    // at that level.
    static constexpr LogLevel MESSAGE_LEVELS[] = {LogVerbose, LogDebug, LogWarning, LogError};

    static void set_filter(std::string_view id, LogLevel level) {
        DebugManager::set_per_system_logging_level(id, level);
    }
    static void set_filters(const DebugManager::FilterList& list) { DebugManager::set_per_system_logging_level(list); }

    // System2 and System3 share a parameter because the patterns used treat them alike. "Default"
    // is expected at LogVerbose throughout, as no filter in that test names it.
    static void expect_statuses(LogLevel first, LogLevel second_and_third, LogLevel fifth) {
        Assert::isEqual({{"System1", first},
                         {"System2", second_and_third},
                         {"System3", second_and_third},
                         {"Ostrik.System5", fifth},
                         {"Default", LogVerbose}},
                        DebugManager::CurrentSystemStatuses());
    }

    /// The initials of the levels at which a message raises the event.
    std::string passing_levels(std::string_view system) {
        std::string initials;
        for (const auto level : MESSAGE_LEVELS) {
            // Reset for each level, so the count belongs to one message alone.
            m_log_activation_count = 0;
            DebugManager::log(level, system, "DebugManager log event check!");
            // Character 3 follows the "Log" prefix, so LogVerbose gives V. The letter is added
            // once per event: a blocked message adds nothing, and one delivered twice would show
            // up as a doubled letter.
            initials.append(m_log_activation_count, Engine::enum_name(level).at(3));
        }
        return initials;
    }

    /// The colour that leads a verbose, a debug, a warning and an error message.
    std::vector<std::string> colors_logged_with(DebugManager::Tint color) {
        constexpr std::string_view MESSAGE = "DebugManager color log check!";
        // The opening "<color=" is seven characters long, and so is a value such as "#0000FF",
        // hence both numbers. An untagged message gives an empty string.
        const auto leading = [&] { return m_received_log.starts_with("<color=") ? m_received_log.substr(7, 7) : ""; };
        std::vector<std::string> colors;
        DebugManager::log_verbose(MESSAGE, color);
        // Read straight after each message, because the next one replaces the received text.
        colors.push_back(leading());
        DebugManager::log_debug(MESSAGE, color);
        colors.push_back(leading());
        DebugManager::log_warning(MESSAGE, color);
        colors.push_back(leading());
        DebugManager::log_error(MESSAGE, color);
        colors.push_back(leading());
        return colors;
    }
};

class DebugManagerTestReporter_UnitTest : public LogListeningTestCase {
public:
    void setup() override {
        // The base must run first: it clears the filters, so a level set before it would be lost.
        LogListeningTestCase::setup();
        DebugManager::set_per_system_logging_level("Default", LogVerbose);
    }

    void test_mute_errors() {
        DebugManagerTestReporter reporter;
        // Muted comes first because the count is not reset between passes: it stays 0, then
        // reaches 1 once errors are let through. The reverse order would carry the 1 into the
        // muted pass.
        for (const bool is_muted : {true, false}) {
            reporter.mute_errors(is_muted);
            DebugManager::log_error("DebugManagerTestReporter log check mute errors.");
            Assert::isEqual(is_muted ? 0 : 1, m_log_activation_count);
        }
    }

    void test_mute_all() {
        constexpr std::string_view MESSAGE = "DebugManagerTestReporter log check mute all.";
        DebugManagerTestReporter reporter;
        for (const bool is_muted : {true, false}) {
            reporter.mute_all(is_muted);
            DebugManager::log_verbose(MESSAGE);
            DebugManager::log_debug(MESSAGE);
            DebugManager::log_warning(MESSAGE);
            DebugManager::log_error(MESSAGE);
            // The same running count as above, with one message per level: 0 while muted, then 4.
            Assert::isEqual(is_muted ? 0 : 4, m_log_activation_count);
        }
    }
};

void add_logging_suites(TestCatalog& catalog) {
    catalog.add<DebugManager_UnitTest>(
        {
            UNIT_TEST(test_default_values),
            UNIT_TEST(test_log_level_set),
            UNIT_TEST(test_log_event_sent),
            UNIT_TEST(test_enable_disable_systems),
            UNIT_TEST(test_log_event_sent_disabled_system),
            UNIT_TEST(test_message_sent_to_native),
            UNIT_TEST(test_multiple_log_events),
            UNIT_TEST(test_stack_trace_min_log_level),
            UNIT_TEST(test_log_message_format_with_basic_stack_trace),
            UNIT_TEST(test_log_message_format_with_detailed_stack_trace),
            UNIT_TEST(test_log_message_format_no_stack_trace),
            UNIT_TEST(test_get_current_stack_trace),
            UNIT_TEST(test_system_statuses),
            UNIT_TEST(test_editor_log_colors),
        },
        DebugManagerUnitTestMethod);
    catalog.add<DebugManagerTestReporter_UnitTest>({UNIT_TEST(test_mute_errors), UNIT_TEST(test_mute_all)},
                                                   DebugManagerUnitTestMethod);
}

}  // namespace Ostrik
