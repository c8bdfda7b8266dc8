#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stack_trace.h"

namespace Ostrik {

/// One call of a stack. The file is empty and the line 0 where only the function is known.
struct StackFrame {
    /// With dots, and without the outermost namespace: "UnitTest.TestCase". Empty for a free function.
    std::string type;
    std::string method;
    std::string file;
    int line = 0;

    static StackFrame at(const std::source_location& place);

    /// From a function's C++ name or whole signature.
    static StackFrame of_function(std::string_view signature);

    /// "TestCase::run".
    std::string QualifiedName() const;

    /// "  UnitTest.TestCase::run in test_case.cpp:12\n".
    std::string to_string() const;
};

/// The calls that led to a logging operation. It costs no look-up until it is read.
struct CallStack {
    std::source_location operation;
    std::source_location caller;
    /// The calls around `caller`.
    Engine::StackTrace outer;

    /// Innermost first.
    std::vector<StackFrame> frames() const;

    /// One line for each call but the `skipped` innermost.
    std::string to_string(int skipped = 0) const;
};

}  // namespace Ostrik
