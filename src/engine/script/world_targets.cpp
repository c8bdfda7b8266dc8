/*
 * Lists box colliders that a camera sees, and finds the one under a tap, leaving out the UI layer
 * in both. Screen::flip converts between script points and screen points.
 */
#include "engine/script/world_targets.h"

#include "engine/input/box_collider.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr LayerMask WORLD_LAYERS{~(1u << Layers::UI)};

}  // namespace

void WorldTargets::list_visible(std::vector<VisibleThing>& things) const {
    for (const auto& collider : Scene::find_components<BoxCollider>()) {
        const SceneObject& object = collider->Owner();
        const auto camera = Camera::seeing(object);
        // An object that no camera sees has no place on the screen.
        if (!camera || !WORLD_LAYERS.has(DrawOrder::layer_of(object))) continue;
        const Rect rect = collider->screen_rect(*camera);
        things.push_back(
            {object.Path(), "", Rect::between(Screen::flip(rect.Min()), Screen::flip(rect.Max())), &object});
    }
}

std::optional<TapHit> WorldTargets::hit_test(Vec2 window_point) const {
    const auto hit = BoxCollider::pick(Screen::flip(window_point), WORLD_LAYERS);
    if (!hit) return std::nullopt;
    // The receiver is the object's address, as in list_visible(), so that is_tappable() can
    // compare the two. A miss lets the tap go on to the sources behind.
    return TapHit{hit->collider->Owner().Path(), &hit->collider->Owner()};
}

}  // namespace Engine
