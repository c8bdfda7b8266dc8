#include "framework/foundation/logging/debug_manager.h"

#include "engine/core/console.h"
#include "engine/core/numbers.h"
#include "engine/device/device.h"
#include "framework/foundation/logging/logger_utilities.h"
#include "framework/foundation/runtime/unit_test_mode.h"

namespace Ostrik {
namespace {

using Engine::Device;

/// For an operation that calls this directly. The stack trace leaves out what the two places tell better.
[[gnu::noinline]] CallStack stack_of(std::source_location caller,
                                     std::source_location operation = std::source_location::current()) {
    return {operation, caller, Engine::StackTrace::capture(3)};
}

std::optional<StackFrame> frame_above_caller(const CallStack& stack, int rewinds) {
    const auto frames = stack.frames();
    if (rewinds < 0 || rewinds >= std::ssize(frames) - 1) return std::nullopt;
    return frames[rewinds + 1];
}

void echo(LogLevel level, std::string_view message, const std::source_location& caller) {
    if (level < LogLevel::LogWarning) return Engine::Console::echo({Engine::LogKind::Log, std::string(message)});
    auto text = fmt::format("{}\n{}", message, StackFrame::at(caller).to_string());
    text.pop_back();
    Engine::Console::echo({level == LogLevel::LogWarning ? Engine::LogKind::Warning : Engine::LogKind::Error, text});
}

}  // namespace

// The stack trace counts on this call and the public operation each having a frame.
[[gnu::noinline]] void DebugManager::internal_log(Level level, Text system_id, Text message,
                                                  const Tint& editor_console_color, const Place& caller,
                                                  const Place& operation) {
    const Level system_status = check_or_set_system_status(system_id.empty() ? DEFAULT_SYSTEM_IDENTIFIER : system_id);
    if (!passes(level, LogLevel()) || !passes(level, system_status)) return;

    CallStack stack{operation, caller};
    auto suffix = LogMessage::Suffix::None;
    if (passes(level, StackTraceMinLogLevel())) {
        suffix = s_detailed_stack_traces_enabled ? LogMessage::Suffix::StackTrace : LogMessage::Suffix::CallerName;
        if (s_detailed_stack_traces_enabled) stack.outer = Engine::StackTrace::capture(3);
    }
    Tint shown_color;
    if (Device::IsEditor())
        shown_color = editor_console_color ? editor_console_color : get_default_console_color(level);

    if (passes(level, s_echo_level)) echo(level, message, caller);
    OnLogEvent.raise(level, LogMessage(message, suffix, stack, shown_color));
}

void DebugManager::log(Level level, Text message, Tint editor_console_color, Place caller) {
    internal_log(level, DEFAULT_SYSTEM_IDENTIFIER, message, editor_console_color, caller);
}

void DebugManager::log(Level level, Text system_id, Text message, Tint editor_console_color, Place caller) {
    internal_log(level, system_id, message, editor_console_color, caller);
}

void DebugManager::log_error(Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogError, DEFAULT_SYSTEM_IDENTIFIER, message, editor_console_color, caller);
}

void DebugManager::log_error(Text system_id, Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogError, system_id, message, editor_console_color, caller);
}

void DebugManager::log_verbose(Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogVerbose, DEFAULT_SYSTEM_IDENTIFIER, message, editor_console_color, caller);
}

void DebugManager::log_verbose(Text system_id, Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogVerbose, system_id, message, editor_console_color, caller);
}

void DebugManager::log_debug(Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogDebug, DEFAULT_SYSTEM_IDENTIFIER, message, editor_console_color, caller);
}

void DebugManager::log_debug(Text system_id, Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogDebug, system_id, message, editor_console_color, caller);
}

void DebugManager::log_warning(Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogWarning, DEFAULT_SYSTEM_IDENTIFIER, message, editor_console_color, caller);
}

void DebugManager::log_warning(Text system_id, Text message, Tint editor_console_color, Place caller) {
    internal_log(Level::LogWarning, system_id, message, editor_console_color, caller);
}

void DebugManager::assert_condition(bool test_value, Text error_message, Place caller) {
    if (test_value) return;
    const Text message = error_message.empty() ? LoggerUtilities::DEFAULT_ASSERT_MESSAGE : error_message;
    internal_log(Level::LogError, DEFAULT_SYSTEM_IDENTIFIER, message, {}, caller);
    if (!UnitTestMode::IsUnitTestingActive()) LoggerUtilities::fatal_assert(message);
}

void DebugManager::log_msg(Level level, Text system, Text message) {
    LoggerUtilities::log_msg(level, system, message);
}

LogLevel DebugManager::LogLevel() {
    if (!s_log_level) set_log_level(DEFAULT_LOG_LEVEL);
    return *s_log_level;
}

void DebugManager::set_log_level(Level level) {
    s_log_level = level;
    LoggerUtilities::set_log_level(level);
}

LogLevel DebugManager::StackTraceMinLogLevel() {
    if (!s_stack_trace_min_log_level) set_stack_trace_min_log_level(DEFAULT_STACK_TRACE_MIN_LOG_LEVEL);
    return *s_stack_trace_min_log_level;
}

void DebugManager::set_stack_trace_min_log_level(Level log_level) {
    s_stack_trace_min_log_level = log_level;
    const auto below = [&](int level) { return log_level != Level::LogNone && static_cast<int>(log_level) < level; };
    Engine::Console::set_is_stack_trace_captured(Engine::LogKind::Log, below(int(Level::LogWarning)));
    Engine::Console::set_is_stack_trace_captured(Engine::LogKind::Warning, below(int(Level::LogError)));
    Engine::Console::set_is_stack_trace_captured(Engine::LogKind::Error, below(int(Level::LogError) + 1));
}

void DebugManager::reset_settings() {
    s_log_level.reset();
    s_stack_trace_min_log_level.reset();
}

DebugManager::Tint DebugManager::get_default_console_color(Level level) {
    switch (level) {
        case Level::LogVerbose: return EditorConsoleColorVerbose;
        case Level::LogDebug: return EditorConsoleColorDebug;
        case Level::LogWarning: return EditorConsoleColorWarning;
        case Level::LogError: return EditorConsoleColorError;
        default: return std::nullopt;
    }
}

// The editor's console shows the first two lines apart from the rest, so each half has tags of its own.
std::string DebugManager::add_color_tags_to_msg(Text msg, const Engine::Color& color) {
    const auto byte_of = [](float channel) { return Engine::round_to_int(Engine::clamp01(channel) * 255); };
    const auto code = fmt::format("#{:02X}{:02X}{:02X}", byte_of(color.r), byte_of(color.g), byte_of(color.b));
    const auto tagged = [&](Text text) { return fmt::format(EDITOR_CONSOLE_COLOR_FORMAT, code, text); };

    const auto second_break = msg.find('\n', msg.find('\n') + 1);
    if (second_break == Text::npos) return tagged(msg);
    return tagged(msg.substr(0, second_break)) + "\n" + tagged(msg.substr(second_break + 1));
}

std::optional<StackFrame> DebugManager::get_method_base(int num_stack_rewinds, Place caller) {
    return frame_above_caller(stack_of(caller), num_stack_rewinds);
}

std::string DebugManager::get_function_name(int num_stack_rewinds, Place caller) {
    return frame_above_caller(stack_of(caller), num_stack_rewinds).value_or(StackFrame()).method;
}

std::string DebugManager::get_qualified_function_name(int num_stack_rewinds, Place caller) {
    return frame_above_caller(stack_of(caller), num_stack_rewinds).value_or(StackFrame()).QualifiedName();
}

std::string DebugManager::get_current_stack_trace(int num_stack_rewinds, Place caller) {
    return stack_of(caller).to_string(num_stack_rewinds);
}

}  // namespace Ostrik
