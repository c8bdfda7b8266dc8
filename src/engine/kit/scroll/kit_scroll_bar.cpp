/*
 * Turns a scroll position into the thumb's place on the track, and a drag into a new value. The
 * drag does not move the thumb: it only raises the event, and the thumb follows at the next
 * `show`.
 */
#include "engine/kit/scroll/kit_scroll_bar.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_rect.h"

namespace Engine {
namespace {

constexpr float LEAST_THUMB_SHARE = 0.08f;

}  // namespace

void KitScrollBar::describe(TypeInfo<KitScrollBar>& type) {
    type.base<KitControl>().field("thumb", &KitScrollBar::m_thumb);
}

void KitScrollBar::show(float position, float range, float view, bool is_vertical) {
    // This also keeps a zero range out of the division below.
    const bool is_needed = range >= 1;
    Owner().get_component<KitRect>()->set_alpha(is_needed ? 1 : 0);
    if (!is_needed) return;

    m_is_vertical = is_vertical;
    m_value = std::clamp(position / range, 0.0f, 1.0f);
    m_share = std::max(view / (view + range), LEAST_THUMB_SHARE);
    // With view 300, range 100 and position 50, the share is 0.75 and the thumb runs from 0.125 to
    // 0.875.
    const float start = m_value * (1 - m_share), end = start + m_share;
    m_thumb->set_anchor(is_vertical ? KitEdge::Top : KitEdge::Left,
                        {nullptr, is_vertical ? 1 - start : start, 0, true});
    m_thumb->set_anchor(is_vertical ? KitEdge::Bottom : KitEdge::Right,
                        {nullptr, is_vertical ? 1 - end : end, 0, true});
}

void KitScrollBar::on_drag(Vec2 delta) {
    const Vec2 travel = Owner().get_component<KitRect>()->ScreenRect().Size() * (1 - m_share);
    const float way = m_is_vertical ? travel.y : travel.x;
    // Nothing is raised while the thumb fills the track.
    if (way > 0) on_dragged_event.raise(std::clamp(m_value + (m_is_vertical ? -delta.y : delta.x) / way, 0.0f, 1.0f));
}

}  // namespace Engine
