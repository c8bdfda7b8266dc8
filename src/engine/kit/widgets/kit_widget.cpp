/*
 * Gives widgets their colour, aspect and visibility, and answers where they are on screen. Hit
 * tests and bounds work by carrying points through world space into an object's own space, and the
 * nearest panel can still reject what the widget itself accepts. Aspect setters only report a
 * change; the size is worked out when the rectangle code asks for the constrained one.
 */
#include "engine/kit/widgets/kit_widget.h"

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"

namespace Engine {

void KitWidget::describe(TypeInfo<KitWidget>& type) {
    type.base<KitRect>()
        .property("color", &KitWidget::Color, &KitWidget::set_color)
        .property("gradient", &KitWidget::Gradient, &KitWidget::set_gradient)
        .field("grey", &KitWidget::m_is_grey)
        .property("aspect", &KitWidget::AspectMode, &KitWidget::set_aspect_mode)
        .property("aspect_ratio", &KitWidget::AspectRatio, &KitWidget::set_aspect_ratio);
}

std::vector<Ref<KitWidget>> KitWidget::FrontToBack() {
    // Must come before the loop, which tests each node's layer against the camera's mask.
    DrawOrder::refresh_layers();
    std::vector<Ref<KitWidget>> widgets;
    for (const auto& camera : Camera::All()) {
        for (const int index : DrawOrder::Sorted()) {
            const DrawOrder::Node& node = DrawOrder::Nodes()[index];
            if (!camera->CullingMask().has(node.layer)) continue;
            if (auto* widget = dynamic_cast<KitWidget*>(node.drawable)) widgets.emplace_back(widget);
        }
    }
    // Nodes were gathered in drawing order, so the reversal puts the last drawn first. A widget
    // that several cameras show is listed once for each.
    std::ranges::reverse(widgets);
    return widgets;
}

// Measures the widgets from `top` down, and returns nothing if none count. `top` itself is
// measured even when inactive, and its own clipping is ignored; inactive objects below it are left
// out.
std::optional<Rect> KitWidget::bounds_of_tree(SceneObject& top, const SceneObject& space) {
    std::optional<Rect> all;
    const auto include = [&](const Rect& rect) {
        all = all ? Rect::between(glm::min(all->Min(), rect.Min()), glm::max(all->Max(), rect.Max())) : rect;
    };
    top.walk([&](SceneObject& object) {
        if (&object != &top && !object.IsActiveSelf()) return false;
        const auto panel = &object != &top ? object.get_component<KitPanel>() : nullptr;
        // A clipping panel counts with its own rectangle in place of its contents, which may reach
        // far beyond what shows. Corners 0 and 2 are opposite, so they span it.
        if (panel && panel->IsClipping()) {
            const auto corners = panel->WorldCorners();
            include(Rect::between(Vec2(space.inverse_transform_point(corners[0])),
                                  Vec2(space.inverse_transform_point(corners[2]))));
            return false;
        }
        for (const auto& widget : object.get_components<KitWidget>()) {
            if (widget->IsEnabled()) include(widget->bounds_in(space));
        }
        return true;
    });
    return all;
}

void KitWidget::set_aspect_mode(KitAspect mode) {
    if (std::exchange(m_aspect_mode, mode) != mode) rect_changed();
}

void KitWidget::set_aspect_ratio(float ratio) {
    // Zero, negative and NaN ratios are ignored and the old one stays, as the ratio is later
    // divided by.
    if (ratio > 0 && std::exchange(m_aspect_ratio, ratio) != ratio) rect_changed();
}

Vec2 KitWidget::constrained(Vec2 size) const {
    // At a ratio of 1.5, a width of 300 gives a height of 200; based on height, 200 gives 300
    // back.
    if (m_aspect_mode == KitAspect::BasedOnWidth) size.y = std::round(size.x / m_aspect_ratio);
    if (m_aspect_mode == KitAspect::BasedOnHeight) size.x = std::round(size.y * m_aspect_ratio);
    return size;
}

bool KitWidget::IsVisible() const {
    if (!IsActiveAndEnabled() || FinalAlpha() <= 0.001f) return false;
    const auto panel = Panel();
    return !panel || panel->is_visible(*this);
}

bool KitWidget::contains_screen_point(Vec2 point, float margin) const {
    const auto camera = Camera::seeing(Owner());
    const Vec3 scale = Owner().WorldScale();
    // A zero scale flattens the object, and the point could not be brought back into its space.
    if (!camera || scale.x == 0 || scale.y == 0) return false;

    // Takes the object's own depth, so that the point lies in its plane before the inverse
    // transform.
    const Vec3 world(Vec2(camera->screen_to_world({point, 0})), Owner().Position().z);
    const Rect rect = LocalRect();
    // The margin is in the object's units, so it scales with the widget on screen; a negative one
    // shrinks the target.
    if (!Rect::between(rect.Min() - margin, rect.Max() + margin)
             .contains(Vec2(Owner().inverse_transform_point(world)))) {
        return false;
    }
    const auto panel = Panel();
    return !panel || panel->is_visible(world);
}

Shade KitWidget::FaceShade() const {
    // The colour's own alpha is dropped here, so a translucent widget still yields a full-strength
    // tint.
    const Engine::Color color = m_color.with_alpha(1);
    return m_has_gradient ? Shade(color * m_gradient.top, color * m_gradient.bottom) : color;
}

std::vector<Engine::Color> KitWidget::Gradient() const {
    if (!m_has_gradient) return {};
    return {m_gradient.top, m_gradient.bottom};
}

void KitWidget::set_gradient(const std::vector<Engine::Color>& colors) {
    m_has_gradient = !colors.empty();
    // Only the first and last colours are kept; a single one serves as both top and bottom.
    if (m_has_gradient) m_gradient = {colors.front(), colors.back()};
}

}  // namespace Engine
