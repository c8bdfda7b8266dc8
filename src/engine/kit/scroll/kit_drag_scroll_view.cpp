/*
 * Passes presses, drag steps and wheel notches on to a scroll view, which is looked up at the
 * press and kept in `m_held` until the release.
 */
#include "engine/kit/scroll/kit_drag_scroll_view.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/scroll/kit_scroll_view.h"

namespace Engine {

void KitDragScrollView::describe(TypeInfo<KitDragScrollView>& type) {
    type.base<KitControl>().field("scroll_view", &KitDragScrollView::m_scroll_view);
}

Ref<KitScrollView> KitDragScrollView::ScrollView() const {
    return m_scroll_view ? m_scroll_view : Owner().get_component_in_parent<KitScrollView>();
}

// The old view is released before the new one is pressed, so a repeated press leaves none held
// down.
void KitDragScrollView::on_press(bool is_pressed) {
    if (const auto before = std::exchange(m_held, is_pressed ? ScrollView() : nullptr)) before->press(false);
    if (m_held) m_held->press(true);
}

// A drag under way survives the disabling and ends with its release or with `on_destroy`.
void KitDragScrollView::on_disable() {
    if (m_held && !m_held->IsDragging()) on_press(false);
}

void KitDragScrollView::on_drag(Vec2 delta) {
    if (!m_held || !m_held->IsActiveAndEnabled()) return;
    KitTouches::take_for_drag(this);
    m_held->drag(KitTouches::world_step(m_held->Owner(), delta), KitTouches::Last().press_time);
}

void KitDragScrollView::on_scroll(float notches) {
    if (const auto scroll_view = ScrollView()) scroll_view->scroll(notches);
}

}  // namespace Engine
