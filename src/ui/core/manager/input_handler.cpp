/*
 * Turns key releases and the first touch into events and a shared state on each update. Key events
 * are raised first, then the touch is mapped to a state and the idle clock moves on. A change of
 * state is raised last, so its listeners already read the new state and idle time.
 */
#include "ui/core/manager/input_handler.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "game/spine/time/time_manager.h"

namespace Trel {

using Engine::Input;
using Engine::Key;
using Engine::TouchPhase;

namespace {

InputState touch_state() {
    // Fingers after the first are ignored, and `front()` relies on the empty check made here.
    if (TimeManager::IsPaused() || Input::Touches().empty()) return InputState::None;
    switch (Input::Touches().front().phase) {
        case TouchPhase::Began: return InputState::NewTouch;
        case TouchPhase::Moved: return InputState::Drag;
        case TouchPhase::Stationary: return InputState::Hold;
        case TouchPhase::Ended: return InputState::Release;
        default: return InputState::None;
    }
}

}  // namespace

void InputHandler::describe(Engine::TypeInfo<InputHandler>& type) {
    type.base<Engine::Component>();
}

void InputHandler::on_update() {
    if (Engine::Device::IsAndroid() || Engine::Device::IsEditor()) poll_keys();

    // `s_state` starts as `Invalid`, which `touch_state` does not return, so the first update
    // raises a change even without a finger down.
    const auto previous_state = std::exchange(s_state, touch_state());
    s_idle_time = s_state == InputState::None ? s_idle_time + Engine::FrameTime::Delta() : 0;
    if (s_state != previous_state) on_input_changed_event.raise(previous_state, s_state);
}

void InputHandler::poll_keys() {
    const auto released = &Input::was_key_released;
    if (released(Key::Escape)) on_input_back_button_event.raise();
    if (released(Key::Menu) || released(Key::RightControl)) on_input_menu_button_event.raise();
    if (released(Key::Return) || released(Key::KeypadEnter)) on_input_enter_button_event.raise();
}

}  // namespace Trel
