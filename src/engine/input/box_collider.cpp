#include "engine/input/box_collider.h"

#include "engine/core/reflection/type_info.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"

namespace Engine {
namespace {

std::vector<Ref<BoxCollider>> s_colliders;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

void BoxCollider::describe(TypeInfo<BoxCollider>& type) {
    type.base<Component>().field("size", &BoxCollider::m_size).field("center", &BoxCollider::m_center);
}

const std::vector<Ref<BoxCollider>>& BoxCollider::All() {
    return s_colliders;
}

std::optional<RayHit> BoxCollider::cast_ray(const Camera& camera, Vec2 screen_point, LayerMask layers, float distance) {
    const Vec3 start = camera.screen_to_world({screen_point, 0});
    std::optional<RayHit> nearest;
    for (const auto& collider : s_colliders) {
        if (!layers.has(DrawOrder::layer_of(collider->Owner())) || !collider->contains(start)) continue;
        const float z = collider->Owner().Position().z;
        if (std::abs(z - start.z) > distance || (nearest && z > nearest->point.z)) continue;
        nearest = RayHit{collider, {start.x, start.y, z}};
    }
    return nearest;
}

std::optional<RayHit> BoxCollider::pick(Vec2 screen_point, LayerMask layers) {
    std::optional<RayHit> foremost;
    for (const auto& camera : Camera::All()) {
        if (auto hit = cast_ray(*camera, screen_point, {layers.bits & camera->CullingMask().bits})) foremost = hit;
    }
    return foremost;
}

bool BoxCollider::contains(Vec2 world_point) const {
    const Placement placement = placement_within(Owner(), nullptr);
    const float area = cross(placement.x_axis, placement.y_axis);
    const Vec2 step = world_point - placement.origin;
    return area != 0 && LocalRect().contains(Vec2(cross(step, placement.y_axis), cross(placement.x_axis, step)) / area);
}

Rect BoxCollider::screen_rect(const Camera& camera) const {
    const Rect world = placement_within(Owner(), nullptr).bounds_of(LocalRect());
    return Rect::between(camera.world_to_screen({world.Min(), 0}), camera.world_to_screen({world.Max(), 0}));
}

void BoxCollider::on_enable() {
    s_colliders.emplace_back(this);
}

void BoxCollider::on_disable() {
    std::erase(s_colliders, this);
}

}  // namespace Engine
