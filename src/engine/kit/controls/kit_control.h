#pragma once

#include "engine/kit/input/kit_event_delegate.h"
#include "engine/kit/input/kit_touch_receiver.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class BoxCollider;

/// Base of what the player operates. It gives its object a `KitCollider` unless that has a collider.
class KitControl : public Component, public KitTouchReceiver {
public:
    static void describe(TypeInfo<KitControl>& type);

    Ref<BoxCollider> Collider() const;

    /// Whether it takes touches. One that does not has its collider off, so they go on to what lies behind.
    virtual bool isEnabled() const;
    virtual void set_isEnabled(bool is_enabled);

protected:
    KitControl() = default;

    void on_create() override { Collider(); }
};

}  // namespace Engine
