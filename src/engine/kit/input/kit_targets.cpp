/*
 * Tells scripts which widgets can be seen and what a tap would meet. Widgets are listed from front
 * to back, each with its rect cut to the clipping panels and with the control that it belongs to.
 * Taps are tested with the same filter and collider search that real touches go through.
 * `Screen::flip` converts between window and screen points in both directions.
 */
#include "engine/kit/input/kit_targets.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/kit/input/kit_collider.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/screen.h"
#include "engine/render/text/font.h"

namespace Engine {
namespace {

// On the UI layer a collider alone only blocks: an enabled receiver that takes taps must stand
// beside it.
bool takes_taps(const SceneObject& object) {
    if (!object.get_component<BoxCollider>()) return false;
    // The framework's own touch rays serve the world.
    if (DrawOrder::layer_of(object) != Layers::UI) return true;
    return std::ranges::any_of(object.get_components<KitTouchReceiver>(), [](const auto& receiver) {
        return receiver->TakesTaps() && receiver.template as<Component>()->IsEnabled();
    });
}

// The control must be drawn before the widget, so with a lower queue, and its collider must hold
// the widget's center. An equal queue does not count.
bool lies_on(const KitWidget& widget, const SceneObject& control) {
    if (!control.IsActiveSelf() || !takes_taps(control)) return false;
    const auto carrier = KitCollider::carrier_of(control);
    const Vec3 center = widget.Owner().transform_point({widget.LocalRect().Center(), 0});
    return carrier && carrier->RenderQueue() < widget.RenderQueue() &&
           control.get_component<BoxCollider>()->contains(center);
}

/// The control that the widget is part of, or that lies under it beside one of its ancestors.
const SceneObject* control_of(const KitWidget& widget) {
    // At each level the children are tried, last one first, and then the object itself. The first
    // object on the way up that has a collider ends the climb: if it takes no taps, the answer is
    // none, even where one further up would.
    for (Ref<SceneObject> object = &widget.Owner(); object; object = object->Parent()) {
        for (int index = object->ChildCount() - 1; index >= 0; --index) {
            if (lies_on(widget, *object->child(index))) return object->child(index).get();
        }
        if (object->get_component<BoxCollider>()) return takes_taps(*object) ? object.get() : nullptr;
    }
    return nullptr;
}

bool shows_something(const KitWidget& widget) {
    // The exact type is compared, so classes derived from `KitWidget` pass while a plain one does
    // not.
    return widget.HasContent() && typeid(widget) != typeid(KitWidget);
}

Rect shown_screen_rect(const KitWidget& widget) {
    const Rect whole = widget.ScreenRect();
    Vec2 least = whole.Min(), most = whole.Max();
    for (auto object = widget.Owner().Parent(); object; object = object->Parent()) {
        const auto panel = object->get_component<KitPanel>();
        if (!panel || !panel->IsClipping()) continue;
        least = glm::max(least, panel->ScreenRect().Min());
        most = glm::min(most, panel->ScreenRect().Max());
    }
    // Panels that leave nothing can push the least edge past the most: 120 to 100 becomes 120 to
    // 120, a width of 0, which `list_visible` then skips.
    return Rect::between(least, glm::max(least, most));
}

/// How tall the label's capitals stand on the screen, after it shrank its text to fit and with every scale above it.
float letter_height(const KitLabel& label) {
    const auto camera = Camera::seeing(label.Owner());
    if (!camera || label.Text().empty()) return 0;
    const float cap = label.Layout().FontSize() * Font::CAP_HEIGHT;
    const Vec3 foot = camera->world_to_screen(label.Owner().transform_point({0, 0, 0}));
    const Vec3 top = camera->world_to_screen(label.Owner().transform_point({0, cap, 0}));
    // A length rather than a difference in y, so a rotated label still measures its full letters.
    return glm::length(Vec2(top - foot));
}

}  // namespace

void KitTargets::list_visible(std::vector<VisibleThing>& things) const {
    for (const auto& widget : KitWidget::FrontToBack()) {
        if (!shows_something(*widget) && !widget->Owner().get_component<BoxCollider>()) continue;
        if (!widget->IsVisible()) continue;
        const Rect rect = shown_screen_rect(*widget);
        if (rect.width < 0.5f || rect.height < 0.5f) continue;

        const auto label = widget.as<KitLabel>();
        things.push_back({widget->Owner().Path(), label ? label->PlainText() : "",
                          Rect::between(Screen::flip(rect.Min()), Screen::flip(rect.Max())), control_of(*widget),
                          label ? letter_height(*label) : 0});
    }
}

std::optional<TapHit> KitTargets::hit_test(Vec2 window_point) const {
    const Vec2 point = Screen::flip(window_point);
    // A blocked point still gives a hit, so that a script can tell it from a point with no
    // collider, which gives no value.
    if (KitTouches::is_blocked(point)) return TapHit{"a blocked area"};
    const auto collider = KitCollider::hit_test(point);
    if (!collider) return std::nullopt;
    const SceneObject& object = collider->Owner();
    return TapHit{object.Path(), takes_taps(object) ? &object : nullptr};
}

}  // namespace Engine
