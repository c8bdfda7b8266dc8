/*
 * Turns touches, mouse and keys into calls on the receivers of the objects concerned, once at the
 * start of a frame. Touches come first, then the right button, hover and wheel, and last the keys
 * for the selected object. `s_held` keeps the touches between press and release, while `s_last` is
 * a copy of the one handled last, which receivers read through `Last` and change through
 * `take_for_drag`. It therefore has to be set before they are called, and copied back into the map
 * afterwards.
 */
#include "engine/kit/input/kit_touches.h"

#include <map>

#include <glm/geometric.hpp>

#include "engine/core/console.h"
#include "engine/input/input.h"
#include "engine/kit/input/kit_collider.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

using Receiver = KitTouchReceiver;

/// As a share of the screen's height.
constexpr float DRAG_THRESHOLD = 0.01f;
constexpr double DOUBLE_CLICK_SECONDS = 0.35;
// The keys that are passed on, in this order when several are typed in one frame.
constexpr std::array KEYS = {Key::Backspace, Key::Delete, Key::Tab,      Key::Return,    Key::KeypadEnter,
                             Key::Escape,    Key::Home,   Key::End,      Key::LeftArrow, Key::RightArrow,
                             Key::UpArrow,   Key::V,      Key::DownArrow};

Delegate<bool(Vec2)> s_filter;
std::map<int, KitTouch> s_held;
KitTouch s_last;
Ref<SceneObject> s_hovered, s_selected, s_last_clicked;
double s_last_click_time = 0;
std::optional<Vec2> s_hover_position;

template <class... Parameters, class... Arguments>
void notify(const Ref<SceneObject>& object, void (Receiver::*handler)(Parameters...), const Arguments&... arguments) {
    if (!object) return;
    for (const auto& receiver : object->get_components<Receiver>()) {
        // Checked anew at each turn, since a handler before it may have destroyed or disabled the
        // receiver. The one that took the drag is called even when disabled, so that it hears how
        // the drag ends.
        if (!receiver) continue;
        if (!receiver.as<Component>()->IsActiveAndEnabled() && receiver != s_last.drag_taker) continue;
        run_guarded([&] { (*receiver.*handler)(arguments...); });
    }
}

Ref<SceneObject> object_at(Vec2 point) {
    const auto collider = KitTouches::is_blocked(point) ? nullptr : KitCollider::hit_test(point);
    return collider ? &collider->Owner() : nullptr;
}

void announce_press(bool is_pressed) {
    KitTouches::on_press_event.for_each(
        [&](const auto& listener) { run_guarded([&] { listener(s_last.pressed, is_pressed); }); });
}

void press(int id, Vec2 position) {
    // A blocked press makes no entry in `s_held`, so `follow` also ignores its later moves and its
    // release.
    if (KitTouches::is_blocked(position)) return;
    // A press on nothing is held as well, with no object, and clears the selection.
    s_last = {id, position, position, static_cast<float>(FrameTime::UnscaledTime()), object_at(position)};
    s_held[id] = s_last;
    announce_press(true);
    KitTouches::set_selected(s_last.pressed);
    notify(s_last.pressed, &Receiver::on_press, true);
}

void move(KitTouch& touch, Vec2 position) {
    if (position == touch.position) return;
    Vec2 delta = position - touch.position;
    touch.position = position;
    s_last = touch;

    if (!s_last.is_dragging) {
        delta = position - touch.press_position;
        // On a screen 1000 pixels high, 9 pixels from the press are still a tap and 11 start a
        // drag.
        if (glm::length(delta) < DRAG_THRESHOLD * Screen::Size().y) return;
        s_last.is_dragging = true;
        notify(s_last.pressed, &Receiver::on_drag_start);
    }
    notify(s_last.pressed, &Receiver::on_drag, delta);

    // Once a drag is taken, the touch counts as having left its object whatever lies beneath it,
    // so its release makes no click.
    const bool is_over = !s_last.drag_taker && object_at(position) == s_last.pressed;
    if (std::exchange(s_last.is_over_pressed, is_over) != is_over) {
        notify(s_last.pressed, is_over ? &Receiver::on_drag_over : &Receiver::on_drag_out);
    }
    // Carries the drag state and a taker set by the handlers over to the next step, which starts
    // again from the map.
    touch = s_last;
}

void click(const Ref<SceneObject>& object) {
    const double now = FrameTime::UnscaledTime();
    const bool is_second = object == s_last_clicked && now - s_last_click_time < DOUBLE_CLICK_SECONDS;
    // Forgotten after a double click, so a third click starts anew: clicks at 0, 0.2 and 0.4
    // seconds give one double click, at the second.
    s_last_clicked = is_second ? nullptr : object;
    s_last_click_time = now;
    notify(object, &Receiver::on_click);
    if (is_second) notify(object, &Receiver::on_double_click);
}

void release(int id, bool is_cancelled) {
    // The id must be held, as the callers have checked. The entry goes first, so `HeldCount` no
    // longer counts this touch when listeners hear of the release.
    s_last = s_held.extract(id).mapped();
    // Decided first: a listener may dismiss or move what was tapped. A button that has moved from under a resting
    // finger still counts.
    const auto collider = s_last.pressed ? s_last.pressed->get_component<BoxCollider>() : nullptr;
    const bool clicks = !is_cancelled && s_last.is_over_pressed && collider && collider->IsActiveAndEnabled();

    announce_press(false);
    if (s_last.is_dragging) notify(s_last.pressed, &Receiver::on_drag_end);
    notify(s_last.pressed, &Receiver::on_press, false);
    // Cleared only now, as a disabled taker could not hear the two calls above without it.
    s_last.drag_taker = nullptr;
    if (clicks) click(s_last.pressed);
}

void follow(const Touch& touch) {
    const auto held = s_held.find(touch.id);
    if (touch.phase == TouchPhase::Began) {
        // An id that begins again while held has its old touch cancelled, so the object pressed
        // before still hears a release.
        if (held != s_held.end()) release(touch.id, true);
        return press(touch.id, touch.position);
    }
    if (held == s_held.end()) return;
    // Also done for the last position, so a drag may start, or leave its object, just before the
    // release.
    move(held->second, touch.position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
        release(touch.id, touch.phase == TouchPhase::Cancelled);
    }
}

// Feeds the button in as a touch with an id of its own. While the button is idle the phase is
// `Cancelled`, which does nothing unless such a touch is still held.
void follow_right_button() {
    const auto phase = Input::was_button_pressed(MouseButton::Right)    ? TouchPhase::Began
                       : Input::is_button_held(MouseButton::Right)      ? TouchPhase::Moved
                       : Input::was_button_released(MouseButton::Right) ? TouchPhase::Ended
                                                                        : TouchPhase::Cancelled;
    follow({KitTouch::RIGHT_BUTTON, phase, Input::MousePosition()});
}

void follow_mouse() {
    const Vec2 position = Input::MousePosition();
    const float notches = Input::Wheel().y;
    // Hover and wheel wait while any touch is held, and a pointer at rest costs no hit test.
    if (!s_held.empty() || (s_hover_position == position && notches == 0)) return;
    s_hover_position = position;

    const auto over = object_at(position);
    if (over != s_hovered) {
        notify(std::exchange(s_hovered, over), &Receiver::on_hover, false);
        notify(over, &Receiver::on_hover, true);
    }
    if (notches != 0) notify(over, &Receiver::on_scroll, notches);
}

void follow_keys() {
    if (!s_selected) return;
    // Text goes ahead of the keys, so Return finds what was typed in the same frame. `s_selected`
    // is read again for each key: after Tab has moved the selection, the keys left go to the new
    // object.
    if (const std::string text = Input::TypedText(); !text.empty()) notify(s_selected, &Receiver::on_text, text);
    for (const Key key : KEYS) {
        if (Input::was_key_typed(key)) notify(s_selected, &Receiver::on_key, key);
    }
}

void process_frame() {
    for (const Touch& touch : Input::Touches()) follow(touch);
    follow_right_button();
    follow_mouse();
    follow_keys();
}

}  // namespace

void KitTouches::start() {
    // Unsubscribed first, so that calling `start` again does not handle each frame twice.
    Scene::on_frame_start_event.unsubscribe(&process_frame);
    Scene::on_frame_start_event.subscribe(&process_frame);
}

void KitTouches::set_filter(Delegate<bool(Vec2)> is_valid) {
    s_filter = std::move(is_valid);
}

bool KitTouches::is_blocked(Vec2 screen_point) {
    return s_filter && !s_filter(screen_point);
}

const KitTouch& KitTouches::Last() {
    return s_last;
}

Vec3 KitTouches::LastWorldPosition() {
    auto camera = s_last.pressed ? Camera::seeing(*s_last.pressed) : nullptr;
    // The last camera stands in when nothing is pressed or no camera sees the pressed object.
    if (!camera && !Camera::All().empty()) camera = Camera::All().back();
    return camera ? Vec3(Vec2(camera->screen_to_world({s_last.position, 0})), 0) : Vec3(0);
}

Vec3 KitTouches::world_step(const SceneObject& object, Vec2 screen_step) {
    const auto camera = Camera::seeing(object);
    // Subtracting the world point of screen zero takes out the camera's own position and leaves
    // the bare step.
    return camera ? camera->screen_to_world({screen_step, 0}) - camera->screen_to_world(Vec3(0)) : Vec3(0);
}

int KitTouches::HeldCount() {
    return static_cast<int>(s_held.size());
}

void KitTouches::take_for_drag(Ref<KitTouchReceiver> taker) {
    s_last.drag_taker = std::move(taker);
}

Ref<SceneObject> KitTouches::Hovered() {
    return s_hovered;
}

Ref<SceneObject> KitTouches::Selected() {
    return s_selected;
}

void KitTouches::set_selected(const Ref<SceneObject>& object) {
    if (object == s_selected) return;
    notify(std::exchange(s_selected, object), &Receiver::on_select, false);
    // The handler above may have selected something else, and that call has already told the new
    // object; this one is then not told that it is selected.
    if (object == s_selected) notify(object, &Receiver::on_select, true);
}

}  // namespace Engine
