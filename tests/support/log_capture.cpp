/*
 * Listens to the engine's console and to the levelled log, and gathers the errors of both in one
 * list, in order of arrival.
 */
#include "support/log_capture.h"

#include "framework/foundation/logging/debug_manager.h"

namespace Testing {

LogCapture::LogCapture() {
    Engine::Console::on_entry_event.subscribe(this, &LogCapture::on_entry_listener);
    Ostrik::DebugManager::OnLogEvent.subscribe(this, &LogCapture::on_log_listener);
}

void LogCapture::on_entry_listener(const Engine::LogEntry& entry) {
    // Only these two kinds are dropped; any other counts as an error.
    if (entry.kind == Engine::LogKind::Log || entry.kind == Engine::LogKind::Warning) return;
    m_errors.push_back(entry.message);
}

void LogCapture::on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message) {
    if (level == Ostrik::LogLevel::LogError) m_errors.emplace_back(message.Body());
}

}  // namespace Testing
