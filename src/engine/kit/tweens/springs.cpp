/*
 * Moves an object, or scrolls a panel, by a share of the way left in each update. `begin` finds or
 * adds the component and `aim` sets it going. `on_update` then hands the new position to the
 * virtual `move_to`, which is where the panel spring scrolls instead.
 */
#include "engine/kit/tweens/springs.h"

#include <glm/geometric.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"

namespace Engine {
namespace {

constexpr float ARRIVAL_DISTANCE = 0.25f;

}  // namespace

void SpringPosition::describe(TypeInfo<SpringPosition>& type) {
    type.base<Component>().field("target", &SpringPosition::target).field("strength", &SpringPosition::strength);
}

Ref<SpringPosition> SpringPosition::begin(SceneObject& object, Vec3 target, float strength) {
    const auto spring = object.get_or_add_component<SpringPosition>();
    spring->aim(target, strength);
    return spring;
}

void SpringPosition::aim(Vec3 new_target, float new_strength) {
    target = new_target;
    strength = new_strength;
    onFinished.clear();
    set_is_enabled(true);
}

void SpringPosition::on_update() {
    // Exponential decay makes the path independent of the frame rate: at strength 10, 100 units
    // become about 37 after 0.1 s, in one frame or in ten.
    const Vec3 way_left = (target - Owner().LocalPosition()) * std::exp(-strength * FrameTime::UnscaledDelta());
    if (glm::length(way_left) > ARRIVAL_DISTANCE) return move_to(target - way_left);
    move_to(target);
    // Disabled before the callbacks run, so that one which aims this spring again leaves it
    // enabled.
    set_is_enabled(false);
    KitEventDelegate::execute(onFinished);
}

void SpringPanel::describe(TypeInfo<SpringPanel>& type) {
    type.base<SpringPosition>();
}

Ref<SpringPanel> SpringPanel::begin(SceneObject& object, Vec3 target, float strength) {
    const auto spring = object.get_or_add_component<SpringPanel>();
    spring->aim(target, strength);
    return spring;
}

void SpringPanel::move_to(Vec3 position) {
    Owner().get_component<KitPanel>()->scroll_to(position);
}

}  // namespace Engine
