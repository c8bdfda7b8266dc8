#include "framework/foundation/input/simple_text_input.h"

#include "engine/core/console.h"
#include "framework/foundation/runtime/engine_event_relay.h"

namespace Ostrik {

void SimpleTextInput::start_input(std::string original_value, Engine::KeyboardType keyboard_type) {
    if (std::exchange(s_active, true)) return;
    s_original_text = std::move(original_value);
    EngineEventRelay::Instance().on_engine_update_event.subscribe(&on_engine_update_listener);
    s_input_keyboard = Engine::TextPrompt::open(s_original_text, keyboard_type);
}

void SimpleTextInput::invoke_input_finished(std::string new_value) {
    EngineEventRelay::Instance().on_engine_update_event.unsubscribe(&on_engine_update_listener);
    s_input_keyboard = nullptr;
    // A listener that fails must not leave the entry open for good.
    Engine::run_guarded([&] { on_input_finished_event.raise(new_value); });
    s_active = false;
    on_input_finished_event.clear();
}

void SimpleTextInput::on_engine_update_listener(float) {
    if (!s_input_keyboard || s_input_keyboard->Status() == Engine::PromptStatus::Visible) return;
    const bool is_done = s_input_keyboard->Status() == Engine::PromptStatus::Done;
    invoke_input_finished(is_done ? s_input_keyboard->Text() : s_original_text);
}

}  // namespace Ostrik
