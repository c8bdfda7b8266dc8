#pragma once

#include <optional>
#include <vector>

#include "engine/render/camera.h"

namespace Engine {

class BoxCollider;

struct RayHit {
    Ref<BoxCollider> collider;
    Vec3 point{};
};

/// A rectangle in its object's x-y plane that touches can land on while it is enabled.
class BoxCollider : public Component {
public:
    static void describe(TypeInfo<BoxCollider>& type);

    /// The active and enabled ones, in the order in which they became so.
    static const std::vector<Ref<BoxCollider>>& All();

    /// The nearest one on these layers under a screen point, at most `distance` from the camera along z. Of several
    /// equally near, the last enabled.
    static std::optional<RayHit> cast_ray(const Camera& camera, Vec2 screen_point, LayerMask layers,
                                          float distance = 100);
    /// The same through the foremost camera that sees one there.
    static std::optional<RayHit> pick(Vec2 screen_point, LayerMask layers = {});

    void set_size(Vec2 size) { m_size = size; }
    void set_center(Vec2 center) { m_center = center; }
    virtual Rect LocalRect() const { return Rect::between(m_center - m_size / 2.0f, m_center + m_size / 2.0f); }

    /// Seen along z. Never while it is scaled to nothing.
    bool contains(Vec2 world_point) const;
    /// The upright rectangle around it, in screen pixels.
    Rect screen_rect(const Camera& camera) const;

protected:
    void on_enable() override;
    void on_disable() override;

private:
    Vec2 m_size{1};
    Vec2 m_center{0};
};

}  // namespace Engine
