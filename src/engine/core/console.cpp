/*
 * Each message becomes one entry, printed to standard error on whichever thread wrote it, then
 * raised to listeners if that is the main thread. The error counter and trace switches are atomics
 * because threads share them without a lock. A switch is read as an entry is made, so changing it
 * leaves earlier entries alone.
 */
#include "engine/core/console.h"

#include <atomic>
#include <cstdio>

#include <unistd.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

std::atomic<int> s_error_count = 0;
std::atomic<bool> s_is_log_traced = false, s_is_warning_traced = false, s_is_error_traced = true;

std::atomic<bool>* trace_switch_of(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return &s_is_log_traced;
        case LogKind::Warning: return &s_is_warning_traced;
        case LogKind::Error: return &s_is_error_traced;
        // Assert and Exception have no switch: setting one does nothing, and asking for it gives
        // false.
        default: return nullptr;
    }
}

std::string_view prefix_of(LogKind kind) {
    switch (kind) {
        case LogKind::Log: return "";
        case LogKind::Warning: return "warning: ";
        case LogKind::Exception: return "exception: ";
        default: return "error: ";
    }
}

void print(const LogEntry& entry) {
    auto text = fmt::format("{}{}\n", prefix_of(entry.kind), entry.message);
    if (entry.kind == LogKind::Exception) text += entry.trace.to_string();
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace

bool is_main_thread() {
    // On Linux, thread and process ids are equal in the first thread alone.
    static thread_local const bool s_is_main = gettid() == getpid();
    return s_is_main;
}

void Console::log(std::string_view message) {
    write({LogKind::Log, std::string(message), s_is_log_traced ? StackTrace::capture(1) : StackTrace()});
}

void Console::warning(std::string_view message) {
    write({LogKind::Warning, std::string(message), s_is_warning_traced ? StackTrace::capture(1) : StackTrace()});
}

void Console::error(std::string_view message) {
    write({LogKind::Error, std::string(message), s_is_error_traced ? StackTrace::capture(1) : StackTrace()});
}

void Console::exception(const std::exception_ptr& error) {
    write({LogKind::Exception, describe_error(error), ErrorDetails::of(error).trace});
}

void Console::echo(const LogEntry& entry) {
    // Asserts count too, along with errors and exceptions.
    if (entry.kind != LogKind::Log && entry.kind != LogKind::Warning) ++s_error_count;
    print(entry);
}

void Console::write(const LogEntry& entry) {
    echo(entry);

    static bool s_is_raising = false;
    // Without the flag, a listener that writes, or whose exception run_guarded logs, could raise
    // again without end. It needs no atomic, as the thread is tested first.
    if (!is_main_thread() || s_is_raising) return;
    s_is_raising = true;
    run_guarded([&] { on_entry_event.raise(entry); });
    s_is_raising = false;
}

int Console::ErrorCount() {
    return s_error_count;
}

bool Console::IsStackTraceCaptured(LogKind kind) {
    const auto* is_traced = trace_switch_of(kind);
    return is_traced && *is_traced;
}

void Console::set_is_stack_trace_captured(LogKind kind, bool is_captured) {
    if (auto* is_traced = trace_switch_of(kind)) *is_traced = is_captured;
}

}  // namespace Engine
