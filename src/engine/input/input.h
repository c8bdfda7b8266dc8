#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/core/geometry.h"
#include "engine/core/named_enum.h"
#include "engine/input/key.h"

namespace Engine {

ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Cancelled);
ENGINE_ENUM(MouseButton, Left, Right, Middle);

/// One finger in one frame. Positions are in screen pixels from the bottom left, as everywhere in this file.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    /// The way it has come since the last frame.
    Vec2 delta{};
};

/// What the window, a script or a test reports to `Input`.
namespace InputEvents {
struct Move {
    Vec2 position;
};
struct Button {
    MouseButton button;
    bool is_down;
    Vec2 position;
};
struct Wheel {
    Vec2 notches;
};
/// A key that goes down while it is held counts as a repeat.
struct KeyChange {
    Key key;
    bool is_down;
};
struct Text {
    std::string text;
};
/// Lets go of everything; a touch ends as cancelled.
struct Cancel {};
}  // namespace InputEvents

using InputEvent = std::variant<InputEvents::Move, InputEvents::Button, InputEvents::Wheel, InputEvents::KeyChange,
                                InputEvents::Text, InputEvents::Cancel>;

/// This frame's touches, mouse and keys. No press is ever lost: a button or key changes at most once in a frame, and
/// what comes faster waits for the next.
class Input {
public:
    /// The left button is finger 0. Pressed with Alt held, it also rests finger 1 beside it, so that a drag pinches.
    static std::span<const Touch> Touches();

    static Vec2 MousePosition();
    static bool is_button_held(MouseButton button);
    static bool was_button_pressed(MouseButton button);
    static bool was_button_released(MouseButton button);
    /// Notches turned in this frame; y is positive away from the player.
    static Vec2 Wheel();

    static bool is_key_held(Key key);
    static bool was_key_pressed(Key key);
    static bool was_key_released(Key key);
    /// Pressed or repeated: what a text field goes by.
    static bool was_key_typed(Key key);
    static bool IsShiftHeld();
    static bool IsControlHeld();
    static bool IsAltHeld();

    /// UTF-8. Never shares a frame with a key that edits, so the two may be applied in any order.
    static const std::string& TypedText();

    /// Hides this frame's keys and text from whoever asks later, and the release of the keys now held as well.
    static void consume_keys();

    static void post(InputEvent event);
    static bool HasQueuedEvents();
    /// Takes the next frame's share of the posted events. The main loop calls it before each frame.
    static void begin_frame();
};

}  // namespace Engine
