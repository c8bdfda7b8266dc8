#pragma once

#include <array>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/logging/log_message.h"

namespace Ostrik {

/// The levelled log: filters by a global level and by system, and hands what passes to `OnLogEvent`. Main thread only.
class DebugManager {
public:
    using Level = Ostrik::LogLevel;
    using Text = std::string_view;
    using Tint = std::optional<Engine::Color>;
    using Place = std::source_location;
    using SystemLevels = std::map<std::string, Level, std::less<>>;
    using FilterList = std::vector<std::pair<std::string, Level>>;

    static constexpr Text DEFAULT_SYSTEM_IDENTIFIER = "Default";
    static constexpr Text SYSTEM_IDENTIFIER = "Ostrik.DebugManager";
    static constexpr Text JSON_KEY_ERROR_MESSAGE = "QV_ERROR_MESSAGE";
    static constexpr Text JSON_KEY_LOG_LEVEL = "QV_LOG_LEVEL";
    static constexpr Text JSON_KEY_SYSTEM_IDENTIFIER = "QV_SYSTEM_IDENTIFIER";
    static constexpr Text EDITOR_CONSOLE_COLOR_FORMAT = "<color={0}>{1}</color>";
    static constexpr Level DEFAULT_LOG_LEVEL = Level::LogError;
    static constexpr Level DEFAULT_STACK_TRACE_MIN_LOG_LEVEL = Level::LogError;
    static constexpr std::array<Text, 1> INVALID_SYSTEM_IDS = {""};

    static inline Engine::Event<Level, LogMessage> OnLogEvent;

    static void log(Level level, Text message, Tint editor_console_color = {}, Place caller = Place::current());
    static void log(Level level, Text system_id, Text message, Tint editor_console_color = {},
                    Place caller = Place::current());
    static void log_error(Text message, Tint editor_console_color = {}, Place caller = Place::current());
    static void log_error(Text system_id, Text message, Tint editor_console_color = {},
                          Place caller = Place::current());
    static void log_verbose(Text message, Tint editor_console_color = {}, Place caller = Place::current());
    static void log_verbose(Text system_id, Text message, Tint editor_console_color = {},
                            Place caller = Place::current());
    static void log_debug(Text message, Tint editor_console_color = {}, Place caller = Place::current());
    static void log_debug(Text system_id, Text message, Tint editor_console_color = {},
                          Place caller = Place::current());
    static void log_warning(Text message, Tint editor_console_color = {}, Place caller = Place::current());
    static void log_warning(Text system_id, Text message, Tint editor_console_color = {},
                            Place caller = Place::current());
    static void assert_condition(bool test_value, Text error_message = {}, Place caller = Place::current());
    /// Straight to the native logger, unfiltered.
    static void log_msg(Level level, Text system, Text message);

    /// Systems already seen keep the level that they found until a filter changes.
    static Level LogLevel();
    static void set_log_level(Level level);

    /// From this level on, the caller's name or the stack trace follows the message.
    static Level StackTraceMinLogLevel();
    /// Also tells the engine's console for which of its kinds to capture the writer's stack.
    static void set_stack_trace_min_log_level(Level log_level);

    static bool DetailedStackTracesEnabled() { return s_detailed_stack_traces_enabled; }
    static void set_detailed_stack_traces_enabled(bool enabled) { s_detailed_stack_traces_enabled = enabled; }

    /// From this level on, a message that passed is also shown on standard error. The console's listeners do not
    /// hear it, so whoever listens to both logs gets it once.
    static Level EchoLevel() { return s_echo_level; }
    static void set_echo_level(Level level) { s_echo_level = level; }

    static void reset_settings();

    static inline Tint EditorConsoleColorVerbose;
    static inline Tint EditorConsoleColorDebug;
    static inline Tint EditorConsoleColorWarning;
    static inline Tint EditorConsoleColorError;

    static Tint get_default_console_color(Level level);
    static std::string add_color_tags_to_msg(Text msg, const Engine::Color& color);

    /// Keyed by identifier, or by a pattern with `*` at either end.
    static SystemLevels& SystemFilters();
    /// The level in force for every system seen so far.
    static SystemLevels& CurrentSystemStatuses();

    static void set_per_system_logging_level(Text system_id, Level min_log_level);
    /// An empty list clears every filter.
    static void set_per_system_logging_level(const FilterList& systems);
    static void add_logging_system_identifiers(const std::vector<std::string>& ids);
    static bool try_add_logging_system_identifier(Text system_id, Level& level);
    static Level check_or_set_system_status(Text system_id);
    static Level get_system_min_log_level(Text system_id);
    static bool system_string_comparison(Text filtered_system, Text system_id);
    static void update_system_enabled_statuses(const std::vector<std::string>& new_system_ids = {});
    static void clear_logging_systems();

    /// Turns the native logger's reports into log calls from now on.
    static void initialize();
    static void process_native_log_android(const std::string& native_log_json);
    static void process_native_log_ios(const std::string& native_log_json);

    // With no rewind these describe their caller.
    static std::optional<StackFrame> get_method_base(int num_stack_rewinds, Place caller = Place::current());
    static std::string get_function_name(int num_stack_rewinds, Place caller = Place::current());
    static std::string get_qualified_function_name(int num_stack_rewinds, Place caller = Place::current());

    /// With no rewind the first line is this operation itself.
    static std::string get_current_stack_trace(int num_stack_rewinds, Place caller = Place::current());

private:
    static void internal_log(Level level, Text system_id, Text message, const Tint& editor_console_color,
                             const Place& caller, const Place& operation = Place::current());

    static inline std::optional<Level> s_log_level;
    static inline std::optional<Level> s_stack_trace_min_log_level;
    static inline Level s_echo_level = Level::LogWarning;
    static inline bool s_detailed_stack_traces_enabled = false;
    static inline bool s_initialized = false;
};

}  // namespace Ostrik
