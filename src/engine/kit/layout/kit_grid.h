#pragma once

#include "engine/kit/layout/kit_layout.h"

namespace Engine {

/// Cells of one size; a negative height stacks them upwards. Without a widget on its object the pivot goes by the
/// cells' centres, so that the first cell of a column lies on the object.
class KitGrid : public KitLayout {
public:
    static void describe(TypeInfo<KitGrid>& type);

    float CellWidth() const { return m_cell.x; }
    float CellHeight() const { return m_cell.y; }
    void set_cell_width(float width) { m_cell.x = width; }
    void set_cell_height(float height) { m_cell.y = height; }

protected:
    Vec2 arrange(const std::vector<Cell>& cells, int columns) override;

private:
    Vec2 m_cell{200};
};

}  // namespace Engine
