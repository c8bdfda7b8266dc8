#pragma once

#include "engine/kit/widgets/kit_rect.h"

namespace Engine {

ENGINE_ENUM(LayoutSorting, None, Name);

/// Places its object's children in rows of `columns`; 0 is a single row.
class KitLayout : public Component {
public:
    /// Whether the first comes before the second.
    using Order = Delegate<bool(SceneObject&, SceneObject&)>;

    static void describe(TypeInfo<KitLayout>& type);

    /// At once, also while it is disabled or inactive.
    void reposition();
    /// Later in this frame, or as soon as it is active and enabled.
    void set_reposition_now() { m_must_reposition = true; }

    /// In their order.
    std::vector<Ref<SceneObject>> Cells() const;
    void set_order(Order order) { m_order = std::move(order); }

    int Columns() const { return m_columns; }
    void set_columns(int columns) { m_columns = columns; }
    bool HidesInactive() const { return m_hides_inactive; }
    void set_hides_inactive(bool hides) { m_hides_inactive = hides; }
    /// Lays out by itself whenever its cells change.
    bool IsAutomatic() const { return m_is_automatic; }
    void set_is_automatic(bool is_automatic) { m_is_automatic = is_automatic; }
    /// Cells spring to their places.
    bool IsSmooth() const { return m_is_smooth; }
    void set_is_smooth(bool is_smooth) { m_is_smooth = is_smooth; }

    Event<> on_reposition_event;

protected:
    /// A child, and its rectangle around its own position.
    struct Cell {
        Ref<SceneObject> object;
        Rect bounds;
        bool operator==(const Cell&) const = default;
    };

    KitLayout() = default;

    void on_start() override { reposition_if_due(); }
    void on_late_update() override { reposition_if_due(); }

    /// Nothing for a child that takes no place.
    virtual std::optional<Rect> measure(SceneObject& /*child*/) const { return Rect{}; }
    /// Puts each cell in its place, and gives the size of the whole.
    virtual Vec2 arrange(const std::vector<Cell>& cells, int columns) = 0;

    /// The point of the whole that lies on the object: unless set, the pivot of the object's widget, or the top.
    Vec2 PivotOffset() const;
    /// Leaves alone an axis on which anchors hold the child.
    void place(SceneObject& child, Vec2 position) const;

    /// Around the whole, on each side.
    Vec2 m_padding{0};

private:
    void reposition_if_due();
    std::vector<Cell> measure_cells() const;
    void resize_widget(Vec2 size) const;

    int m_columns = 1;
    std::optional<KitSide> m_pivot;
    LayoutSorting m_sorting = LayoutSorting::None;
    Order m_order;
    bool m_hides_inactive = true;
    bool m_is_automatic = true;
    bool m_is_smooth = false;
    bool m_resizes_widget = false;

    bool m_must_reposition = false;
    std::vector<Cell> m_laid_out;
};

}  // namespace Engine
