#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "framework/foundation/logging/call_stack.h"

namespace Ostrik {

/// A message on its way to the log's listeners, valid only during that call. Its decorated text is put together when
/// first read, so a listener should look at the level first.
class LogMessage {
public:
    enum class Suffix { None, CallerName, StackTrace };

    LogMessage(std::string_view body, Suffix suffix, const CallStack& stack, std::optional<Engine::Color> color)
        : m_body(body), m_suffix(suffix), m_stack(stack), m_color(color) {}
    LogMessage(const LogMessage&) = delete;

    /// The message as it was logged.
    std::string_view Body() const { return m_body; }

    /// With the caller's name or the stack trace and, in the editor, the colour tags.
    const std::string& Text() const;

private:
    std::string_view m_body;
    Suffix m_suffix;
    const CallStack& m_stack;
    std::optional<Engine::Color> m_color;
    mutable std::optional<std::string> m_text;
};

}  // namespace Ostrik
