#pragma once

#include "engine/core/event.h"
#include "engine/core/named_enum.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

ENGINE_ENUM(InputState, Invalid = -1, Drag, Hold, NewTouch, None, Release, SwipeRelease);

/// Turns the device's keys into events as they are released, and tells what the first finger does.
class InputHandler : public ManagerSingleton<InputHandler> {
public:
    static inline Engine::Event<> on_input_back_button_event;
    static inline Engine::Event<> on_input_menu_button_event;
    static inline Engine::Event<> on_input_enter_button_event;
    /// The previous state, and the new one.
    static inline Engine::Event<Trel::InputState, Trel::InputState> on_input_changed_event;

    static void describe(Engine::TypeInfo<InputHandler>& type);

    /// `None` while the game clock is paused.
    static Trel::InputState InputState() { return s_state; }
    /// The seconds for which the state has been `None`.
    static float IdleTime() { return s_idle_time; }

protected:
    void on_update() override;

private:
    static void poll_keys();

    static inline Trel::InputState s_state = Trel::InputState::Invalid;
    static inline float s_idle_time = 0;
};

}  // namespace Trel
