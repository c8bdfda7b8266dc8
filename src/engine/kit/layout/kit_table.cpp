/*
 * Sizes each column by its widest cell and each row by its tallest, then aligns every cell inside
 * its slot. The base class calls measure for each child and passes the rectangles to arrange,
 * which may at the end scale the whole object down to its container.
 */
#include "engine/kit/layout/kit_table.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/widgets/kit_widget.h"

namespace Engine {
namespace {

/// Where each of `lengths` begins; last, where they end.
std::vector<float> starts_of(const std::vector<float>& lengths, float spacing) {
    // Lengths 100 and 50 with a spacing of 10 give 0, 110 and 160, as the spacing after the last
    // is taken off. No lengths give 0 alone.
    std::vector<float> starts = {0};
    for (const float length : lengths) starts.push_back(starts.back() + length + spacing);
    if (!lengths.empty()) starts.back() -= spacing;
    return starts;
}

}  // namespace

void KitTable::describe(TypeInfo<KitTable>& type) {
    type.base<KitLayout>()
        .field("spacing", &KitTable::m_spacing)
        .field("align", &KitTable::m_alignment)
        .field("shrink", &KitTable::m_shrinks);
}

std::optional<Rect> KitTable::measure(SceneObject& child) const {
    const auto widget = child.get_component<KitWidget>();
    if (widget && !widget->HasContent() && child.ChildCount() == 0) return std::nullopt;
    const auto bounds = widget ? widget->LocalRect() : KitWidget::bounds_of_tree(child, child);
    if (!bounds) return std::nullopt;
    // The child's own scale is applied so that its rectangle is measured in the table's units.
    const Vec2 scale(child.LocalScale());
    return Rect::between(bounds->Min() * scale, bounds->Max() * scale);
}

Vec2 KitTable::arrange(const std::vector<Cell>& cells, int columns) {
    std::vector<float> widths(columns), heights((cells.size() + columns - 1) / columns);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        widths[index % columns] = std::max(widths[index % columns], cells[index].bounds.width);
        heights[index / columns] = std::max(heights[index / columns], cells[index].bounds.height);
    }
    const auto lefts = starts_of(widths, m_spacing.x), tops = starts_of(heights, m_spacing.y);
    const Vec2 size(lefts.back(), tops.back());
    // A size of (300, 100) with padding (10, 10) and a pivot offset of (0.5, 1) gives (-150, -10).
    const Vec2 top_left = m_padding - (size + 2.0f * m_padding) * PivotOffset() + Vec2(0, size.y);

    for (std::size_t index = 0; index < cells.size(); ++index) {
        const std::size_t column = index % columns, row = index / columns;
        const Vec2 corner = top_left + Vec2(lefts[column], -tops[row] - heights[row]);
        const Vec2 spare = Vec2(widths[column], heights[row]) - cells[index].bounds.Size();
        // Taking off Min puts the rectangle's corner, not the child's origin, at the place found.
        place(*cells[index].object, corner + spare * point_of(m_alignment) - cells[index].bounds.Min());
    }
    if (m_shrinks) shrink_to_container(size.x);
    return size;
}

void KitTable::shrink_to_container(float width) {
    const auto container = Owner().Parent() ? Owner().Parent()->get_component_in_parent<KitRect>() : nullptr;
    if (!container || width <= 0) return;
    // A width of 400 in a container of 300 with padding 10 gives 280 / 400 = 0.7; the upper bound
    // of 1 keeps a narrow table from being enlarged.
    const float scale = std::clamp((container->Size().x - 2 * m_padding.x) / width, 0.0f, 1.0f);
    Owner().set_local_scale({scale, scale, 1});
}

}  // namespace Engine
