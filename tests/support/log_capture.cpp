#include "support/log_capture.h"

namespace Testing {

LogCapture::LogCapture() {
    Engine::Console::on_entry_event.subscribe(this, &LogCapture::on_entry_listener);
}

void LogCapture::on_entry_listener(const Engine::LogEntry& entry) {
    if (entry.kind == Engine::LogKind::Log || entry.kind == Engine::LogKind::Warning) return;
    m_errors.push_back(entry.message);
}

}  // namespace Testing
