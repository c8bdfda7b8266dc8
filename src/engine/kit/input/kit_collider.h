#pragma once

#include "engine/input/box_collider.h"

namespace Engine {

class KitRect;

/// A collider as large as the widget on its object, or else as its container. Without a receiver it only blocks.
class KitCollider : public BoxCollider {
public:
    static void describe(TypeInfo<KitCollider>& type);

    /// The object's collider of any kind; one of these is added where it has none.
    static Ref<BoxCollider> ensure_on(SceneObject& object);

    /// The enabled collider that a touch at this screen point meets first: by camera, then in the order of drawing,
    /// then by z. One that is faded out or clipped away there is passed.
    static Ref<BoxCollider> hit_test(Vec2 screen_point);

    /// The widget or panel whose alpha, clip and place in the order of drawing hold for a collider on this object.
    static Ref<KitRect> carrier_of(const SceneObject& object);

    Rect LocalRect() const override;

private:
    /// A smaller widget gets a margin that makes up this size.
    Vec2 m_least_size{0};
};

}  // namespace Engine
