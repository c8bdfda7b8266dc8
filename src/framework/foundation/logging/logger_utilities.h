#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/logging/native_logger_plugin.h"

namespace Ostrik {

/// Holds the native logger plug-in and initialises it before its first call.
class LoggerUtilities_Android {
public:
    static void install(std::shared_ptr<NativeLoggerPlugin> plugin);

    /// Null while none is installed.
    static NativeLoggerPlugin* Plugin();

private:
    static inline std::shared_ptr<NativeLoggerPlugin> s_plugin;
    static inline bool s_initialized = false;
};

/// The way to the native logger, and the way back to the main thread for its reports.
class LoggerUtilities {
public:
    static constexpr std::string_view DEFAULT_ASSERT_MESSAGE = "Debug Assertion Failed!";
    /// Reports beyond this many are dropped while they wait for the relay.
    static constexpr std::size_t MAX_PENDING_CALLBACKS = 256;

    /// Starts the relay that runs the queued callbacks once per frame.
    static void initialize();

    static void set_log_level(LogLevel level);
    static void log_msg(LogLevel level, std::string_view system, std::string_view message);
    static void log_raw(std::string_view message, std::string_view tag = {}, LogLevel level = LogLevel::LogDebug);
    static void update_system_statuses(const std::map<std::string, LogLevel, std::less<>>& systems = {});
    static void fatal_assert(std::string_view message);

    /// Development builds only.
    static void assert_condition(bool test_value, std::string_view error_message = {});

    /// Any thread.
    static void queue_callback(Engine::Action<> callback);
};

}  // namespace Ostrik
