#pragma once

#include <string>
#include <vector>

#include "engine/core/console.h"

namespace Testing {

/// Collects the errors and exceptions that reach the console while it lives.
class LogCapture : public Engine::Tracked {
public:
    LogCapture();

    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    void on_entry_listener(const Engine::LogEntry& entry);

    std::vector<std::string> m_errors;
};

}  // namespace Testing
