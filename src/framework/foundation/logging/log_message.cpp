/*
 * Builds a message's decorated text on the first call and keeps it for later ones. The suffix is
 * added before the colouring, so it is coloured together with the body.
 */
#include "framework/foundation/logging/log_message.h"

#include "framework/foundation/logging/debug_manager.h"

namespace Ostrik {

const std::string& LogMessage::Text() const {
    if (m_text) return *m_text;

    std::string text(m_body);
    if (m_suffix == Suffix::CallerName) text += "\n" + StackFrame::at(m_stack.caller).QualifiedName();
    if (m_suffix == Suffix::StackTrace) text += "\n" + m_stack.to_string();
    return m_text.emplace(m_color ? DebugManager::add_color_tags_to_msg(text, *m_color) : std::move(text));
}

}  // namespace Ostrik
