#pragma once

#include "engine/kit/layout/kit_layout.h"

namespace Engine {

/// Cells of any size: each is as large as its own widget, or else as all that it holds. An empty label or sprite takes
/// no place.
class KitTable : public KitLayout {
public:
    static void describe(TypeInfo<KitTable>& type);

protected:
    std::optional<Rect> measure(SceneObject& child) const override;
    Vec2 arrange(const std::vector<Cell>& cells, int columns) override;

private:
    void shrink_to_container(float width);

    Vec2 m_spacing{0};
    /// Where a cell stands in its row and column.
    KitSide m_alignment = KitSide::Center;
    /// Scales its object down where the whole, with its padding, is wider than the container.
    bool m_shrinks = false;
};

}  // namespace Engine
