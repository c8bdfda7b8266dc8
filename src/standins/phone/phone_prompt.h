#pragma once

#include <string>

#include "engine/core/delegate.h"

namespace Standins {

/// A question that a phone would put above the game: the two-button dialog or a permission prompt.
struct PhonePrompt {
    /// Whatever draws prompts (`PhonePromptView`); it calls `on_answer` once.
    static inline Engine::Action<PhonePrompt> s_presenter;

    /// With no presenter the player has agreed to nothing, so the answer is no, on the next frame.
    void show() const;

    std::string title;
    std::string message;
    std::string button_positive;
    /// Empty for a prompt with one button.
    std::string button_negative;
    bool is_negative_bold = false;
    Engine::Action<bool> on_answer;
};

}  // namespace Standins
