#pragma once

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "framework/foundation/logging/log_level.h"
#include "framework/foundation/logging/log_message.h"

namespace Testing {

/// Collects the errors and exceptions that reach the console or the levelled log while it lives.
class LogCapture : public Engine::Tracked {
public:
    LogCapture();

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    void on_entry_listener(const Engine::LogEntry& entry);
    void on_log_listener(Ostrik::LogLevel level, const Ostrik::LogMessage& message);

    std::vector<std::string> m_errors;
};

}  // namespace Testing
