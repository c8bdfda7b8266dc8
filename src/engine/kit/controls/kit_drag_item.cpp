/*
 * Moves its object with the finger from drag start to drag end, then raises the drop event unless
 * it was disabled in between.
 */
#include "engine/kit/controls/kit_drag_item.h"

#include "engine/kit/input/kit_touches.h"

namespace Engine {

void KitDragItem::on_drag_start() {
    m_is_dragged = true;
    KitTouches::take_for_drag(this);
}

void KitDragItem::on_drag(Vec2 delta) {
    if (m_is_dragged) Owner().set_position(Owner().Position() + KitTouches::world_step(Owner(), delta));
}

void KitDragItem::on_drag_end() {
    if (std::exchange(m_is_dragged, false)) on_dropped_event.raise();
}

}  // namespace Engine
