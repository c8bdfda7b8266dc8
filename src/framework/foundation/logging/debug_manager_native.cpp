/*
 * Turns reports from the phone's native logger into calls of the levelled log. The Android event
 * is connected before the relay that raises it is started, and each handler splits its report into
 * level, system and message.
 */
#include "engine/core/data/json.h"
#include "engine/core/text/number_text.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/logging/logger_utilities.h"

namespace Ostrik {
namespace {

LogLevel parse_level(std::string_view text) {
    // Text that is no number gives level 0.
    return LogLevel(Engine::parse_int(text).value_or(0));
}

}  // namespace

void DebugManager::initialize() {
    // The flag is set before the work, so a second call neither subscribes twice nor starts a
    // second relay.
    if (std::exchange(s_initialized, true)) return;
    QVNativeLoggerAndroidCallback::NativeLogicErrorLog.subscribe(&process_native_log_android);
    LoggerUtilities::initialize();
}

void DebugManager::process_native_log_android(const std::string& native_log_json) {
    const Engine::Value report = Engine::Json::parse(native_log_json).value;
    const std::string* message = report[JSON_KEY_ERROR_MESSAGE].as_text();
    if (!message || message->empty()) return;
    const std::string* system = report[JSON_KEY_SYSTEM_IDENTIFIER].as_text();
    log(parse_level(report[JSON_KEY_LOG_LEVEL].to_string()), system ? Text(*system) : DEFAULT_SYSTEM_IDENTIFIER,
        *message);
}

void DebugManager::process_native_log_ios(const std::string& native_log_json) {
    const Text report = native_log_json;
    const auto first = report.find(':');
    // Without any colon, first + 1 wraps round to 0 and this search fails as well. Later colons
    // stay in the message: "3:Net:lost: retry" gives "lost: retry".
    const auto second = report.find(':', first + 1);
    if (second == Text::npos) return;
    log(parse_level(report.substr(0, first)), report.substr(first + 1, second - first - 1), report.substr(second + 1));
}

}  // namespace Ostrik
