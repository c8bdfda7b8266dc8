#pragma once

#include <memory>
#include <string>

#include "engine/core/named_enum.h"

namespace Engine {

ENGINE_ENUM(KeyboardType, Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
            EmailAddress);
ENGINE_ENUM(PromptStatus, Visible, Done, Cancelled, LostFocus);

/// Asks for one line of text, as a phone's keyboard does: Return is done and Escape cancels. While it is open it takes
/// every key. It closes when its last holder lets go of it.
class TextPrompt {
public:
    /// A prompt that is still open loses the focus.
    static std::shared_ptr<TextPrompt> open(std::string text, KeyboardType type = KeyboardType::Default);
    /// The open one, or null.
    static std::shared_ptr<TextPrompt> Current();

    const std::string& Text() const { return m_text; }
    KeyboardType Type() const { return m_type; }
    PromptStatus Status() const { return m_status; }

    void finish(PromptStatus status);

private:
    friend class Input;

    void read_keys();
    /// Whole characters only: malformed bytes and control characters are dropped.
    void append(std::string_view typed);

    std::string m_text;
    KeyboardType m_type = KeyboardType::Default;
    PromptStatus m_status = PromptStatus::Visible;
};

}  // namespace Engine
