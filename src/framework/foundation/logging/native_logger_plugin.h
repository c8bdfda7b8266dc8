#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Ostrik {

/// What the Android plug-in reports to, from any thread. The event is raised on the main thread.
class QVNativeLoggerAndroidCallback {
public:
    static inline Engine::Event<std::string> NativeLogicErrorLog;

    void native_logic_error_log_callback(const std::string& native_log_json) const;
};

/// The same for the iOS library, whose reports read "level:system:message".
class QVNativeLoggerIosCallback {
public:
    static inline Engine::Event<std::string> NativeLogicErrorLog;

    static void native_logic_error_log_callback(const std::string& error_log_json);
};

/// The phone's own logger. Levels are the numbers of `LogLevel`.
class NativeLoggerPlugin {
public:
    virtual ~NativeLoggerPlugin() = default;

    virtual void initialize(QVNativeLoggerAndroidCallback callback) = 0;
    virtual void set_log_level(int level) = 0;
    virtual void log_msg_from_game(int level, std::string_view system, std::string_view message) = 0;
    virtual void log_raw(int level, std::string_view text, std::string_view tag) = 0;
    virtual void update_system_statuses(const std::vector<std::string>& identifiers,
                                        const std::vector<std::string>& levels) = 0;
    virtual void fatal_assert(std::string_view message) = 0;
};

}  // namespace Ostrik
