/*
 * Measures the time between a start and a stop that share an id, and logs it in milliseconds.
 * Running stopwatches live in one map for the whole process: starting adds an entry and stopping
 * removes it. Both do nothing unless logging is enabled, which depends on the editor, a stored
 * preference or a QA option.
 */
#include "framework/foundation/time/stopwatch_helper.h"

#include <chrono>
#include <map>

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "framework/foundation/logging/call_stack.h"
#include "framework/foundation/logging/logger_utilities.h"

namespace Ostrik {
namespace {

// The machine's clock, since the device's may be virtual and stand still while code runs.
using MachineClock = std::chrono::steady_clock;

std::map<std::string, MachineClock::time_point> s_stopwatch_dict;

std::string id_or_caller(std::string_view id, const std::source_location& caller) {
    // With an empty id, start and stop must be called from the same method, or their ids differ.
    return id.empty() ? StopwatchHelper::GetCallingMethodId(caller) : std::string(id);
}

}  // namespace

bool StopwatchHelper::IsStopwatchLoggingEnabled() {
    // Checked before the cached value, so in the editor logging stays on even after it has been
    // disabled.
    if (Engine::Device::IsEditor() || Engine::Preferences::has_key(LOGGING_KEY)) return true;
    // The option is read once and its answer kept. Until a reader is set nothing is cached, so one
    // that is set later is still asked.
    if (!s_cached_log_enabled && s_read_qa_option) s_cached_log_enabled = s_read_qa_option(LOGGING_KEY);
    return s_cached_log_enabled.value_or(false);
}

void StopwatchHelper::set_is_stopwatch_logging_enabled(bool is_enabled) {
    // Replaces any cached answer of the QA option, which is then not asked again.
    s_cached_log_enabled = is_enabled;
    if (is_enabled) {
        Engine::Preferences::set_int(LOGGING_KEY, 1);
    } else {
        // The key is deleted and not set to 0, because its mere presence enables logging.
        Engine::Preferences::delete_key(LOGGING_KEY);
    }
}

std::string StopwatchHelper::GetCallingMethodId(Place caller) {
    const StackFrame frame = StackFrame::at(caller);
    // Keeps what follows the last dot, so "Game.Menu" becomes "Menu". Without a dot, rfind gives
    // npos, adding 1 wraps to 0, and the whole name stays.
    return fmt::format("{}.{}", frame.type.substr(frame.type.rfind('.') + 1), frame.method);
}

void StopwatchHelper::Start(std::string_view stop_watch_id, Place caller) {
    if (!IsStopwatchLoggingEnabled()) return;
    const std::string id = id_or_caller(stop_watch_id, caller);
    // An id that is already running keeps its first start time, and the second start is only
    // logged as an error.
    if (s_stopwatch_dict.try_emplace(id, MachineClock::now()).second) return;
    LoggerUtilities::log_raw(fmt::format("StopwatchHelper: Start: stop_watch_id: '{}' already exists.", id), {},
                             LogLevel::LogError);
}

void StopwatchHelper::Stop(std::string_view stop_watch_id, Place caller) {
    if (!IsStopwatchLoggingEnabled()) return;
    const std::string id = id_or_caller(stop_watch_id, caller);
    // Taking the entry out of the map lets the same id be started again.
    const auto stopwatch = s_stopwatch_dict.extract(id);
    if (!stopwatch) {
        LoggerUtilities::log_raw(fmt::format("StopwatchHelper: Stop: stop_watch_id: '{}' has not been started.", id),
                                 {}, LogLevel::LogError);
        return;
    }
    // Dividing one duration by another gives a plain count, cut to whole milliseconds: 2.7 ms read
    // 2.
    const auto elapsed = (MachineClock::now() - stopwatch.mapped()) / std::chrono::milliseconds(1);
    LoggerUtilities::log_raw(fmt::format("--- Stopwatch {}, elapsed milliseconds: {}", id, elapsed), {},
                             LogLevel::LogVerbose);
}

}  // namespace Ostrik
