/*
 * Turns a queue of posted events into the input state of one frame. `post` only appends;
 * `begin_frame` clears the last frame's changes and then hands the queued events in order to a
 * `Gatherer` until one is refused, which stays at the front for the next frame. Touches are then
 * derived from the left button, and an open text prompt reads and hides the keys. The getters read
 * one shared `State`, so `begin_frame` must have run before they can show what was posted.
 */
#include "engine/input/input.h"

#include <deque>
#include <set>
#include <vector>

#include "engine/input/text_prompt.h"

namespace Engine {
namespace {

constexpr Vec2 SECOND_FINGER_OFFSET{-80, -80};

template <class Id>
struct Switches {
    std::set<Id> held, pressed, released;

    bool has_changed(Id id) const { return pressed.contains(id) || released.contains(id); }

    // Insert and erase tell whether they changed the set, so a repeat of something held records no
    // new press, and the release of something not held leaves no trace.
    void set(Id id, bool is_down) {
        if (is_down && held.insert(id).second) pressed.insert(id);
        if (!is_down && held.erase(id)) released.insert(id);
    }

    void forget_changes() {
        pressed.clear();
        released.clear();
    }
};

struct State {
    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    Vec2 mouse{}, wheel{};
    Switches<MouseButton> buttons;
    Switches<Key> keys;
    std::set<Key> typed_keys;
    std::set<Key> consumed_keys;
    std::string text;
    bool was_cancelled = false;
};

State& state() {
    static State s_state;
    return s_state;
}

// Relies on the order of `Key`: the modifiers are its last entries, from LeftShift on.
bool is_modifier(Key key) {
    return key >= Key::LeftShift;
}

// True of Backspace, Tab, Return and Escape below Space, and of Delete, the function keys, the
// arrows and the rest up to Menu.
bool is_editing_key(Key key) {
    return !is_modifier(key) && (key < Key::Space || key >= Key::Delete);
}

/// Each call applies one event to the frame being gathered, or answers false when it must wait for the next.
struct Gatherer {
    State& frame;

    bool HasButtonChange() const { return !frame.buttons.pressed.empty() || !frame.buttons.released.empty(); }
    bool HasEditingKey() const { return std::any_of(frame.typed_keys.begin(), frame.typed_keys.end(), is_editing_key); }

    bool operator()(const InputEvents::Move& move) const {
        // A press or release is seen where it happened.
        if (HasButtonChange()) return false;
        frame.mouse = move.position;
        return true;
    }

    bool operator()(const InputEvents::Button& change) const {
        // One button change fills the frame for buttons: of a quick press and release, the press
        // shows now and the release in the next frame.
        if (HasButtonChange()) return false;
        frame.mouse = change.position;
        frame.buttons.set(change.button, change.is_down);
        return true;
    }

    bool operator()(const InputEvents::Wheel& wheel) const {
        frame.wheel += wheel.notches;
        return true;
    }

    bool operator()(const InputEvents::KeyChange& change) const {
        // `typed_keys` is asked as well because a repeat of a held key shows only there.
        if (frame.keys.has_changed(change.key) || frame.typed_keys.contains(change.key)) return false;
        // Keeps text and editing keys in order: "ab" followed by Backspace gives the text in this
        // frame and the Backspace in the next.
        if (change.is_down && is_editing_key(change.key) && (!frame.text.empty() || HasEditingKey())) return false;
        // A modifier stays held for the frame of the key or click that it modifies.
        if (is_modifier(change.key) &&
            (HasButtonChange() || !frame.typed_keys.empty() || !frame.keys.released.empty())) {
            return false;
        }

        if (change.is_down) frame.typed_keys.insert(change.key);
        // A key consumed while held may still repeat as typed, but does not count as held or
        // pressed again until its release has come, and that release goes unreported.
        if (!frame.consumed_keys.contains(change.key)) {
            frame.keys.set(change.key, change.is_down);
        } else if (!change.is_down) {
            frame.consumed_keys.erase(change.key);
        }
        return true;
    }

    bool operator()(const InputEvents::Text& typed) const {
        if (HasEditingKey()) return false;
        frame.text += typed.text;
        return true;
    }

    bool operator()(const InputEvents::Cancel&) const {
        if (HasButtonChange()) return false;
        frame.was_cancelled = true;
        // Overwriting `released` loses nothing, since the check above found it empty. Held keys,
        // unlike buttons, are dropped without a release.
        frame.buttons.released = std::exchange(frame.buttons.held, {});
        frame.keys.held.clear();
        frame.consumed_keys.clear();
        return true;
    }
};

void update_touches(State& frame) {
    // An ended or cancelled touch is seen for one frame. The comparison relies on those two phases
    // being the last in `TouchPhase`.
    std::erase_if(frame.touches, [](const Touch& touch) { return touch.phase >= TouchPhase::Ended; });

    if (frame.buttons.pressed.contains(MouseButton::Left)) {
        frame.touches = {{0, TouchPhase::Began, frame.mouse}};
        if (Input::IsAltHeld()) frame.touches.push_back({1, TouchPhase::Began, frame.mouse + SECOND_FINGER_OFFSET});
        return;
    }

    for (Touch& touch : frame.touches) {
        // Only finger 0 follows the mouse; finger 1 rests where the press put it.
        const Vec2 position = touch.id == 0 ? frame.mouse : touch.position;
        // The exchange stores the new position and yields the old one: from (10, 10) to (13, 10)
        // the delta is (3, 0).
        touch.delta = position - std::exchange(touch.position, position);
        if (frame.buttons.released.contains(MouseButton::Left)) {
            touch.phase = frame.was_cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
        } else {
            touch.phase = touch.delta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }
}

}  // namespace

std::span<const Touch> Input::Touches() {
    return state().touches;
}

Vec2 Input::MousePosition() {
    return state().mouse;
}

bool Input::is_button_held(MouseButton button) {
    return state().buttons.held.contains(button);
}

bool Input::was_button_pressed(MouseButton button) {
    return state().buttons.pressed.contains(button);
}

bool Input::was_button_released(MouseButton button) {
    return state().buttons.released.contains(button);
}

Vec2 Input::Wheel() {
    return state().wheel;
}

bool Input::is_key_held(Key key) {
    return state().keys.held.contains(key);
}

bool Input::was_key_pressed(Key key) {
    return state().keys.pressed.contains(key);
}

bool Input::was_key_released(Key key) {
    return state().keys.released.contains(key);
}

bool Input::was_key_typed(Key key) {
    return state().typed_keys.contains(key);
}

bool Input::IsShiftHeld() {
    return is_key_held(Key::LeftShift) || is_key_held(Key::RightShift);
}

bool Input::IsControlHeld() {
    return is_key_held(Key::LeftControl) || is_key_held(Key::RightControl);
}

bool Input::IsAltHeld() {
    return is_key_held(Key::LeftAlt) || is_key_held(Key::RightAlt);
}

const std::string& Input::TypedText() {
    return state().text;
}

void Input::consume_keys() {
    State& frame = state();
    // Walks a copy, because the loop erases from `held`. Modifiers are left held.
    for (const Key key : std::set(frame.keys.held)) {
        if (is_modifier(key)) continue;
        frame.keys.held.erase(key);
        frame.consumed_keys.insert(key);
    }
    frame.keys.forget_changes();
    frame.typed_keys.clear();
    frame.text.clear();
}

void Input::post(InputEvent event) {
    state().queue.push_back(std::move(event));
}

bool Input::HasQueuedEvents() {
    return !state().queue.empty();
}

void Input::begin_frame() {
    State& frame = state();
    frame.buttons.forget_changes();
    frame.keys.forget_changes();
    frame.typed_keys.clear();
    frame.text.clear();
    frame.wheel = {};
    frame.was_cancelled = false;

    while (!frame.queue.empty() && std::visit(Gatherer{frame}, frame.queue.front())) frame.queue.pop_front();
    // Must follow the gathering, as it needs this frame's mouse position and button changes.
    update_touches(frame);
    if (const auto prompt = TextPrompt::Current()) prompt->read_keys();
}

}  // namespace Engine
