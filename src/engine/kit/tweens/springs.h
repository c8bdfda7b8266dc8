#pragma once

#include "engine/kit/input/kit_event_delegate.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Draws its object to a local position, slowing as it nears. It moves while enabled, and disables itself on arrival.
class SpringPosition : public Component {
public:
    static void describe(TypeInfo<SpringPosition>& type);

    /// Starts the object's spring, adding one if need be. Its earlier callbacks are dropped.
    static Ref<SpringPosition> begin(SceneObject& object, Vec3 target, float strength);

    Vec3 target{0};
    /// The way left shrinks by a factor of e this many times a second.
    float strength = 10;
    KitEventDelegate::List onFinished;

protected:
    void on_update() override;

    void aim(Vec3 new_target, float new_strength);
    virtual void move_to(Vec3 position) { Owner().set_local_position(position); }
};

/// A spring that scrolls a panel: the clip stays where it is on screen. No scroll view's limits hold it back.
class SpringPanel : public SpringPosition {
public:
    static void describe(TypeInfo<SpringPanel>& type);

    static Ref<SpringPanel> begin(SceneObject& object, Vec3 target, float strength);

protected:
    void move_to(Vec3 position) override;
};

}  // namespace Engine
