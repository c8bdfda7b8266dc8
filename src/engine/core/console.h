#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "engine/core/stack_trace.h"

namespace Engine {

ENGINE_ENUM(LogKind, Error, Assert, Warning, Log, Exception);

struct LogEntry {
    LogKind kind;
    std::string message;
    /// Empty unless the console captures the stack for its kind.
    StackTrace trace;
};

/// The engine's own log, written to standard error. Any thread may write.
class Console {
public:
    static void log(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void exception(const std::exception_ptr& error);
    static void write(const LogEntry& entry);

    /// Shows and counts an entry of another log, whose own listeners have heard it; raises nothing.
    static void echo(const LogEntry& entry);

    /// Errors and exceptions written so far.
    static int ErrorCount();

    /// Whether plain lines, warnings or errors written from now on carry the writer's stack. At first only errors do;
    /// an exception always carries the stack of its throw.
    static bool IsStackTraceCaptured(LogKind kind);
    static void set_is_stack_trace_captured(LogKind kind, bool is_captured);

    /// Raised for entries written on the main thread, but not for those that its own listeners write.
    static inline Event<LogEntry> on_entry_event;
};

/// Runs `step`; an exception is logged and goes no further. False when there was one.
template <class Step>
bool run_guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        Console::exception(std::current_exception());
        return false;
    }
}

bool is_main_thread();

}  // namespace Engine
