#include "framework/foundation/diagnostics/crash_detection_manager.h"

#include "engine/core/data/json.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "framework/analytics/metric_event_data.h"
#include "framework/analytics/metrics.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/engine_event_relay.h"

namespace Ostrik {
namespace {

using Engine::Files;
using Keys = MetricsKeysCrashDetection;

/// Leaves an empty log for this run.
std::string take_previous_log(const Engine::Path& path) {
    Engine::FileResult<std::string> previous;
    if (Files::exists(path)) previous = Files::read_text(path);
    const Engine::FileStatus status = previous ? Files::write(path, "") : previous;
    if (!status) DebugManager::log_error("File I/O error in CrashDetectionManager initialize: " + status.error);
    return previous.value;
}

CrashReport report_of(const std::string& crash_log) {
    const auto details = Engine::Json::write(Engine::ValueMap{{Keys::JSON_PARAM_ERROR_MESSAGE, crash_log}});
    return {Keys::EVENT_DEBUG,
            {{Keys::PARAM_SYSTEM_NAME, CrashDetectionManager::EMS_IDENTIFIER},
             {Keys::PARAM_DEBUG_ACTION, "ShutDownProblemDetected"},
             {Keys::PARAM_ADDITIONAL_DATA, details}},
            Keys::TAG_SYSTEM_NAME};
}

}  // namespace

void CrashDetectionManager::initialize() {
    if (std::exchange(m_is_initialized, true)) return;
    auto& relay = EngineEventRelay::Instance();
    relay.on_engine_pause_event.subscribe(
        [](bool is_paused) { save_crash_state(is_paused ? GAME_SHUT_DOWN_VALUE : GAME_ACTIVE_VALUE); });
    relay.on_engine_quit_event.subscribe([] { save_crash_state(GAME_SHUT_DOWN_VALUE); });

    const std::string previous_log = take_previous_log(CrashLogPath());
    m_last_run_was_a_crash =
        Engine::Preferences::get_int(GRACEFUL_SHUTDOWN_SAVE_KEY, GAME_SHUT_DOWN_VALUE) != GAME_SHUT_DOWN_VALUE;
    if (m_last_run_was_a_crash) {
        const CrashReport report = report_of(previous_log);
        on_crash_detected_event.raise(report);
        const std::string tags[] = {report.filter_tag};
        Metrics::track_event(MetricEventData(report.event_name, report.parameters, tags));
    }
    save_crash_state(GAME_ACTIVE_VALUE);
}

bool CrashDetectionManager::DidLastSessionCrash() {
    if (!m_is_initialized)
        DebugManager::log_error("Crash Detection Manager: DidLastSessionCrash called before initialize!");
    return m_last_run_was_a_crash;
}

void CrashDetectionManager::log_potentially_unsafe_action(std::string_view system_name, std::string_view what_to_log) {
    if (!m_is_initialized) {
        return DebugManager::log_error(
            "Crash Detection Manager: log_potentially_unsafe_action called before initialize!");
    }
    if (!Files::exists(CrashLogPath())) {
        return DebugManager::log_error(
            "CrashDetectionManager: log_potentially_unsafe_action could not find the crash log!");
    }
    const auto written = Files::append(CrashLogPath(), fmt::format("{}: {}\n", system_name, what_to_log));
    if (written) return;
    DebugManager::log_error("File I/O error in CrashDetectionManager log_potentially_unsafe_action: " + written.error);
}

void CrashDetectionManager::save_crash_state(int crash_state) {
    Engine::Preferences::set_int(GRACEFUL_SHUTDOWN_SAVE_KEY, crash_state);
    Engine::Preferences::flush();
}

std::filesystem::path CrashDetectionManager::CrashLogPath() {
    return Engine::Folders::Data() / "CrashLog.txt";
}

}  // namespace Ostrik
