#pragma once

#include <source_location>
#include <string>

#include "engine/core/error.h"

namespace Ostrik::UnitTest {

/// A failed assertion.
class TestException : public Engine::Error {
public:
    explicit TestException(const std::string& msg, std::source_location frame = std::source_location::current())
        : Error(msg), m_frame(frame) {}

    /// Names the test and the line; empty until the harness has caught the failure.
    const std::string& Description() const { return m_description; }
    void set_description(std::string description) { m_description = std::move(description); }

    /// Where the assertion stands.
    const std::source_location& StackFrame() const { return m_frame; }

private:
    std::string m_description;
    std::source_location m_frame;
};

}  // namespace Ostrik::UnitTest
