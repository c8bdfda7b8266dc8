#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/input/text_prompt.h"

namespace Ostrik {

/// Asks for one line of text at a time.
class SimpleTextInput {
public:
    /// Each listener hears one entry and is then dropped. A cancelled entry gives the text that it began with.
    static inline Engine::Event<std::string> on_input_finished_event;

    /// Does nothing while an entry is open.
    static void start_input(std::string original_value,
                            Engine::KeyboardType keyboard_type = Engine::KeyboardType::Default);
    static void invoke_input_finished(std::string new_value);
    static void on_editor_input_finished_listener(const std::string& new_value) { invoke_input_finished(new_value); }

private:
    static void on_engine_update_listener(float delta);

    static inline std::shared_ptr<Engine::TextPrompt> s_input_keyboard;
    static inline std::string s_original_text;
    static inline bool s_active = false;
};

}  // namespace Ostrik
