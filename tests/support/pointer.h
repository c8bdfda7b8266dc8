#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/script/script_targets.h"
#include "support/frames.h"

namespace Testing {

/// Posts one event and runs the frame that sees it.
inline void send(Engine::InputEvent event) {
    Engine::Input::post(std::move(event));
    Engine::Input::begin_frame();
    run_frames();
    // Frames that a test runs afterwards must not see it again.
    Engine::Input::begin_frame();
}

inline Engine::Vec2 screen_point_of(const Engine::Ref<Engine::SceneObject>& object) {
    return Engine::Camera::seeing(*object)->world_to_screen(object->Position());
}

inline void press(Engine::Vec2 point, bool is_down = true) {
    send(Engine::InputEvents::Button{Engine::MouseButton::Left, is_down, point});
}

inline void tap(Engine::Vec2 point) {
    press(point);
    press(point, false);
}

/// Taps the first thing that shows this text, and runs the frame that shows the result.
inline void tap_text(const std::string& text) {
    tap(Engine::Screen::flip(Engine::ScriptTargets::find_text(text).at(0).rect.Center()));
    run_frames();
}

inline void hit_key(Engine::Key key) {
    send(Engine::InputEvents::KeyChange{key, true});
    send(Engine::InputEvents::KeyChange{key, false});
}

}  // namespace Testing
