/*
 * Lays cells out on a fixed step, row by row from the first cell, and reports the size of the
 * whole.
 */
#include "engine/kit/layout/kit_grid.h"

#include <glm/common.hpp>

#include "engine/core/reflection/type_info.h"

namespace Engine {

void KitGrid::describe(TypeInfo<KitGrid>& type) {
    type.base<KitLayout>().field("cell", &KitGrid::m_cell);
}

Vec2 KitGrid::arrange(const std::vector<Cell>& cells, int columns) {
    const int count = static_cast<int>(cells.size());
    const Vec2 extent(columns, (count + columns - 1) / columns);
    const Vec2 step(m_cell.x, -m_cell.y);
    // How far into the whole the pivot lies, from the top left.
    const Vec2 share(PivotOffset().x, 1 - PivotOffset().y);

    // Three cells of 200 by 200 in 2 columns, with a share of (0.5, 0) and no KitRect, start at
    // (-100, 0); the third lands at (-100, -200).
    Vec2 first = -(extent - 1.0f) * share * step;
    if (Owner().get_component<KitRect>()) first += (0.5f - share) * (step + Vec2(2, -2) * m_padding);
    for (int index = 0; index < count; ++index) {
        place(*cells[index].object, first + Vec2(index % columns, index / columns) * step);
    }
    return glm::abs(extent * m_cell);
}

}  // namespace Engine
