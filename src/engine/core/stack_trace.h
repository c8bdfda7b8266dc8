#pragma once

#include <array>
#include <string>
#include <vector>

namespace Engine {

/// The return addresses of a call stack. Capturing is cheap; names are looked up only when the text is read.
class StackTrace {
public:
    /// The stack of the caller, less its `skipped` innermost calls.
    [[gnu::noinline]] static StackTrace capture(int skipped = 0);

    bool IsEmpty() const { return m_count == 0; }

    /// "Type::method" for each call, innermost first.
    std::vector<std::string> function_names() const;

    /// One line for each call.
    std::string to_string() const;

private:
    static constexpr int CAPACITY = 32;

    std::array<void*, CAPACITY> m_addresses{};
    int m_count = 0;
};

}  // namespace Engine
