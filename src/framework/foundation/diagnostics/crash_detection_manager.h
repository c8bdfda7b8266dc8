#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/data/value.h"
#include "engine/core/event.h"
#include "framework/analytics/metric_event_data.h"

namespace Ostrik {

struct MetricsKeysCrashDetection : MetricsKeysClass {
    static constexpr auto EVENT_DEBUG = "debug";
    static constexpr auto PARAM_SYSTEM_NAME = "systemName";
    static constexpr auto PARAM_DEBUG_ACTION = "debugAction";
    static constexpr auto PARAM_ADDITIONAL_DATA = "additionalData";
    static constexpr auto PARAM_ERROR_CODE = "errorCode";
    static constexpr auto PARAM_SYSTEM_TYPE = "SystemType";
    static constexpr auto JSON_PARAM_ERROR_MESSAGE = "errorMessage";
    static constexpr auto TAG_SYSTEM_NAME = "CrashDetectionManager";
};

/// The analytics event that tells of a crashed run.
struct CrashReport {
    std::string event_name;
    Engine::ValueMap parameters;
    std::string filter_tag;
};

/// Finds out at start-up whether the last run ended while it was in the foreground.
class CrashDetectionManager {
public:
    static constexpr auto GRACEFUL_SHUTDOWN_SAVE_KEY = "CrashDetection:graceful_shutdown";
    static constexpr int GAME_ACTIVE_VALUE = 1;
    static constexpr int GAME_SHUT_DOWN_VALUE = 0;
    static constexpr auto EMS_IDENTIFIER = "CrashDet";
    static constexpr auto SESSION_OBJECT_NAME = "CrashDetectionManager";

    /// Raised inside `initialize`, as the report goes to the metrics hub, not queued and with the blacklist applied.
    static inline Engine::Event<CrashReport> on_crash_detected_event;

    static void initialize();
    static bool DidLastSessionCrash();

    /// Notes a risky step in the log that travels with the report if this run crashes.
    static void log_potentially_unsafe_action(std::string_view system_name, std::string_view what_to_log);

    /// Reaches the disk at once.
    static void save_crash_state(int crash_state);

    static std::filesystem::path CrashLogPath();

private:
    static inline bool m_is_initialized = false;
    static inline bool m_last_run_was_a_crash = false;
};

}  // namespace Ostrik
