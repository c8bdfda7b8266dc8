/*
 * Finds the collider that a screen point meets and sizes colliders after the widgets that carry
 * them. The cameras are asked from last to first, and each offers its best-ranked collider among
 * those that its mask admits and that are exposed at the point. Size, exposure and rank all go by
 * `carrier_of`.
 */
#include "engine/kit/input/kit_collider.h"

#include <tuple>

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/draw_order.h"

namespace Engine {
namespace {

constexpr float LEAST_TOUCHABLE_ALPHA = 0.001f;

bool is_exposed(const KitRect& carrier, Vec3 world_point) {
    const auto panel = carrier.Panel();
    return carrier.FinalAlpha() > LEAST_TOUCHABLE_ALPHA && (!panel || panel->is_visible(world_point));
}

}  // namespace

void KitCollider::describe(TypeInfo<KitCollider>& type) {
    type.base<BoxCollider>().field("least_size", &KitCollider::m_least_size);
}

Ref<BoxCollider> KitCollider::ensure_on(SceneObject& object) {
    const auto collider = object.get_component<BoxCollider>();
    return collider ? collider : Ref<BoxCollider>(object.add_component<KitCollider>());
}

Ref<BoxCollider> KitCollider::hit_test(Vec2 screen_point) {
    DrawOrder::refresh_layers();
    const auto cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        const Vec2 point((*camera)->screen_to_world({screen_point, 0}));
        Ref<BoxCollider> foremost;
        std::tuple<int, float> foremost_rank;
        for (const auto& collider : All()) {
            const SceneObject& object = collider->Owner();
            const int layer = DrawOrder::layer_of(object);
            if (layer == Layers::IGNORE_RAYCAST || !(*camera)->CullingMask().has(layer)) continue;
            if (!collider->contains(point)) continue;

            const auto carrier = carrier_of(object);
            if (carrier && !is_exposed(*carrier, {point, object.Position().z})) continue;
            // The higher queue wins, then the lower z: queue 20 at z 0 beats queue 10 at z -5.
            // Without a carrier the queue counts as -1. On a full tie the later collider in the
            // list replaces the earlier.
            const std::tuple rank(carrier ? carrier->RenderQueue() : -1, -object.Position().z);
            if (foremost && rank < foremost_rank) continue;
            foremost = collider;
            foremost_rank = rank;
        }
        // A hit here ends the search, so what earlier cameras see at this point does not count,
        // whatever its rank.
        if (foremost) return foremost;
    }
    return nullptr;
}

Ref<KitRect> KitCollider::carrier_of(const SceneObject& object) {
    const auto rect = object.get_component_in_parent<KitRect>();
    return rect && DrawOrder::layer_of(rect->Owner()) == DrawOrder::layer_of(object) ? rect : nullptr;
}

Rect KitCollider::LocalRect() const {
    const auto carrier = carrier_of(Owner());
    if (!carrier) return BoxCollider::LocalRect();

    const auto panel = carrier.as<KitPanel>();
    const Rect rect = panel ? panel->ClipRect() : carrier->LocalRect();
    // Half of what is missing goes to each side: with a least size of 80 by 80, a 50 by 100 widget
    // gets a margin of 15 by 0 and ends up 80 by 100.
    const Vec2 margin = glm::max(m_least_size - rect.Size(), Vec2(0)) / 2.0f;
    return Rect::between(rect.Min() - margin, rect.Max() + margin);
}

}  // namespace Engine
