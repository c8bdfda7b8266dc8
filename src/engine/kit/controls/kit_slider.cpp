/*
 * Turns the touch's place along a track into a value and shows it with a fill and a thumb. A press
 * and the drag steps read the last touch and go through `set_value`, so that only a change redraws
 * and runs callbacks.
 */
#include "engine/kit/controls/kit_slider.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/scroll/kit_drag_scroll_view.h"
#include "engine/kit/widgets/kit_sprite.h"

namespace Engine {

void KitSlider::describe(TypeInfo<KitSlider>& type) {
    type.base<KitControl>()
        .field("value", &KitSlider::m_value)
        .field("track", &KitSlider::m_track)
        .field("fill", &KitSlider::m_fill)
        .field("thumb", &KitSlider::m_thumb)
        .field("change", &KitSlider::onChange);
}

void KitSlider::set_value(float value) {
    // NaN, as from a track of no width touched right at its left edge, fails the comparison and
    // becomes 0.
    value = value > 0 ? std::min(value, 1.0f) : 0;
    if (std::exchange(m_value, value) == value) return;
    show_value();
    KitEventDelegate::execute(onChange);
}

void KitSlider::on_press(bool is_pressed) {
    if (is_pressed) {
        // Kept because the press itself moves the value, which a drag that turns into scrolling
        // has to put back.
        m_value_at_press = m_value;
        m_is_scrolling = false;
        return follow_touch();
    }
    if (!std::exchange(m_is_scrolling, false)) on_drag_finished_event.raise();
}

// Whichever of the two the drag is for, the other lets it be.
void KitSlider::on_drag_start() {
    const auto scroller = Owner().get_component<KitDragScrollView>();
    if (!scroller || !scroller->IsActiveAndEnabled() || !scroller->ScrollView()) return;
    const KitTouch& touch = KitTouches::Last();
    const Vec2 step = touch.position - touch.press_position;
    // A tie such as (30, 30) goes to the slider, and the scroller is told of a release.
    if (std::abs(step.y) <= std::abs(step.x)) return scroller->on_press(false);
    m_is_scrolling = true;
    set_value(m_value_at_press);
}

void KitSlider::on_drag(Vec2) {
    if (!m_is_scrolling) follow_touch();
}

void KitSlider::follow_touch() {
    if (!isEnabled()) return;
    const Rect track = m_track->ScreenRect();
    set_value((KitTouches::Last().position.x - track.x) / track.width);
}

void KitSlider::show_value() {
    if (m_fill) m_fill->set_fill_amount(m_value);
    if (m_thumb) m_thumb->set_anchor(KitEdge::Left, {nullptr, m_value, -m_thumb->Width() / 2, true});
}

}  // namespace Engine
