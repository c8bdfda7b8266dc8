#pragma once

#include <deque>

#include "engine/gui/gui.h"
#include "engine/gui/gui_style.h"
#include "standins/phone/phone_prompt.h"

namespace Standins {

/// Draws the phone's questions over everything, one at a time, as the phone would: the game under them takes no taps
/// until the question is answered.
class PhonePromptView : public Engine::GuiBehaviour {
public:
    /// Makes the questions show here from now on.
    static void install();

    void on_gui() override;

private:
    static void present(PhonePrompt prompt);
    void answer(bool is_positive);
    void make_styles();

    std::deque<PhonePrompt> m_prompts;
    Engine::Vec2 m_screen_size{0};
    Engine::GuiStyle m_shade, m_card, m_title, m_message, m_positive, m_negative, m_negative_bold;
};

}  // namespace Standins
