#include <benchmark/benchmark.h>

#include "framework/foundation/logging/debug_manager.h"

namespace {

using namespace Ostrik;

/// With the settings that the game starts with, and a listener that cares only for errors.
void log_a_verbose_line_with_stack_traces_on(benchmark::State& state) {
    DebugManager::set_log_level(LogLevel::LogVerbose);
    DebugManager::set_stack_trace_min_log_level(LogLevel::LogVerbose);
    DebugManager::set_detailed_stack_traces_enabled(true);
    const Engine::Action<LogLevel, LogMessage> listener = [](LogLevel level, const LogMessage& message) {
        if (level == LogLevel::LogError) benchmark::DoNotOptimize(message.Text().size());
    };

    DebugManager::OnLogEvent.subscribe(listener);
    for (auto _ : state) DebugManager::log(LogLevel::LogVerbose, "BusinessManager", "A cycle has ended.");
    DebugManager::OnLogEvent.unsubscribe(listener);
}
BENCHMARK(log_a_verbose_line_with_stack_traces_on);

}  // namespace
