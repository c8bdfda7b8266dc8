#pragma once

#include "engine/core/event.h"
#include "engine/kit/input/kit_touch_receiver.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// One pointer from its press to its release. Positions are screen pixels.
struct KitTouch {
    static constexpr int RIGHT_BUTTON = -2;

    /// The finger's number, or `RIGHT_BUTTON`.
    int id = 0;
    Vec2 position{0};
    Vec2 press_position{0};
    /// Unscaled frame time.
    float press_time = 0;
    /// Null for a press on nothing.
    Ref<SceneObject> pressed;
    bool is_dragging = false;
    bool is_over_pressed = true;
    Ref<KitTouchReceiver> drag_taker;
};

/// Hands each frame's touches, wheel and keys to the receivers that they fall on, before the updates.
class KitTouches {
public:
    /// From now on. Every `KitRoot` calls this.
    static void start();

    /// Has every screen point put to `is_valid` first. A press on a refused one is not noticed at all.
    static void set_filter(Delegate<bool(Vec2)> is_valid);
    static bool is_blocked(Vec2 screen_point);

    /// The touch that is being handled, or else the one that was handled last.
    static const KitTouch& Last();
    /// Where that touch is, through the camera of what it pressed, or else the foremost.
    static Vec3 LastWorldPosition();
    /// A step on the screen as one in the world that `object` is seen in.
    static Vec3 world_step(const SceneObject& object, Vec2 screen_step);
    /// The fingers that are down, on something or on nothing.
    static int HeldCount();

    /// For a receiver's drag handler: this touch will not click, and its object hears a drag-out. The taker hears
    /// the rest of the touch even if it is hidden meanwhile, as a button's look or a list's row may be.
    static void take_for_drag(Ref<KitTouchReceiver> taker);

    static Ref<SceneObject> Hovered();
    static Ref<SceneObject> Selected();
    static void set_selected(const Ref<SceneObject>& object);

    /// Every press and release, also on nothing, before the object itself hears of it.
    static inline Event<Ref<SceneObject>, bool> on_press_event;
};

}  // namespace Engine
