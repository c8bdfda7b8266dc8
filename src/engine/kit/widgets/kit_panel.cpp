/*
 * Passes its alpha and clip on to what lies below and keeps the clip in place while its object
 * scrolls. The region is the panel's size around `m_region_position`, and adding `m_clip_offset`
 * gives the clip. Anchors arrive through `move_pivot`, which shifts the region of a clipping panel
 * but the object of any other.
 */
#include "engine/kit/widgets/kit_panel.h"

#include "engine/core/reflection/type_info.h"

namespace Engine {

void KitPanel::describe(TypeInfo<KitPanel>& type) {
    type.base<KitRect>()
        .property("clip", &KitPanel::IsClipping, &KitPanel::set_is_clipping)
        .property("clip_offset", &KitPanel::ClipOffset, &KitPanel::set_clip_offset)
        .field("region_position", &KitPanel::m_region_position);
}

Inheritance KitPanel::Inherited() const {
    return {.alpha = m_alpha, .clip = m_is_clipping ? std::optional(ClipRect()) : std::nullopt};
}

void KitPanel::set_is_clipping(bool is_clipping) {
    // Anchors place the object of a plain panel but the region of a clipping one, so a switch has
    // to apply them anew.
    if (std::exchange(m_is_clipping, is_clipping) != is_clipping) rect_changed();
}

void KitPanel::set_clip_offset(Vec2 offset) {
    if (std::exchange(m_clip_offset, offset) != offset) on_clip_moved_event.raise();
}

void KitPanel::scroll_to(Vec3 position) {
    // Measured before the move: going from x 0 to 30 takes 30 off the offset, and the clip stays
    // put.
    const Vec2 step(position - Owner().LocalPosition());
    Owner().set_local_position(position);
    set_clip_offset(m_clip_offset - step);
}

Rect KitPanel::LocalRect() const {
    if (!HasArea() && Container()) return Container()->LocalRect();
    const Rect rect = KitRect::LocalRect();
    return {rect.x + m_region_position.x, rect.y + m_region_position.y, rect.width, rect.height};
}

void KitPanel::set_clip_region(const Rect& region) {
    m_region_position = region.Min() + region.Size() * PivotOffset();
    set_size(region.Size());
    // `set_size` reports nothing when the region moved but kept its size.
    rect_changed();
}

Rect KitPanel::ClipRect() const {
    const Rect rect = LocalRect();
    return {rect.x + m_clip_offset.x, rect.y + m_clip_offset.y, rect.width, rect.height};
}

Vec2 KitPanel::calculate_constrain_offset(const Rect& bounds) const {
    const Rect clip = ClipRect();
    const Vec2 to_least = clip.Min() - bounds.Min();
    const Vec2 to_most = clip.Max() - bounds.Max();
    // Zero clamped between the two moves is the shortest that fits: bounds 20 to 220 in a clip 0
    // to 100 allow -120 to -20 and give -20.
    const auto least_move = [](float a, float b) { return std::clamp(0.0f, std::min(a, b), std::max(a, b)); };
    return {least_move(to_least.x, to_most.x), least_move(to_least.y, to_most.y)};
}

bool KitPanel::is_visible(Vec3 world_point) const {
    if (m_is_clipping && !ClipRect().contains(Vec2(Owner().inverse_transform_point(world_point)))) return false;
    const auto above = ParentPanel();
    return !above || above->is_visible(world_point);
}

bool KitPanel::is_visible(const KitRect& rect) const {
    if (m_is_clipping && !ClipRect().overlaps(rect.bounds_in(Owner()))) return false;
    const auto above = ParentPanel();
    return !above || above->is_visible(rect);
}

Ref<KitPanel> KitPanel::ParentPanel() const {
    // Starts at the parent, so that the walk up in `is_visible` does not meet this panel again.
    return Owner().Parent() ? Owner().Parent()->get_component_in_parent<KitPanel>() : nullptr;
}

bool KitPanel::HasArea() const {
    return GivenSize().x >= 0 || GivenSize().y >= 0 || IsAnchored() || HasSide();
}

Vec2 KitPanel::NaturalSize() const {
    const auto container = Container();
    return container ? container->Size() : KitRect::NaturalSize();
}

// Scrolling moves the object one way and the offset the other, so their sum is where the panel rests.
void KitPanel::move_pivot(int axis, float to) {
    if (!m_is_clipping) return KitRect::move_pivot(axis, to);
    // For `to` 100, with the object scrolled to 30 and the offset at -30, the region still comes
    // out at 100.
    m_region_position[axis] = to - Owner().LocalPosition()[axis] - m_clip_offset[axis];
}

}  // namespace Engine
