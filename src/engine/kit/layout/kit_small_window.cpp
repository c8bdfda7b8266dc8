/*
 * Trades an object's written placement for another while the text scale is above 1, and back
 * again. Enabling, a change of the text scale and set_held_as_written all lead to
 * follow_text_scale, which calls swap only when the wanted state differs from m_is_small. Each
 * optional member holds the value that is not in force, so the members and the object together
 * keep both sets.
 */
#include "engine/kit/layout/kit_small_window.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/layout/kit_layout.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/kit/widgets/kit_margins.h"
#include "engine/kit/widgets/kit_root.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void KitSmallWindow::describe(TypeInfo<KitSmallWindow>& type) {
    type.base<Component>()
        .field("size", &KitSmallWindow::m_size)
        .field("width", &KitSmallWindow::m_width)
        .field("height", &KitSmallWindow::m_height)
        .field("offset", &KitSmallWindow::m_offset)
        .field("position", &KitSmallWindow::m_position)
        .field("scale", &KitSmallWindow::m_scale)
        .field("fill", &KitSmallWindow::m_fill)
        .field("lines", &KitSmallWindow::m_lines)
        .field("font_size", &KitSmallWindow::m_font_size)
        .field("cell", &KitSmallWindow::m_cell)
        .field("columns", &KitSmallWindow::m_columns);
}

void KitSmallWindow::Edges::read_field(const FieldInput& input) {
    // KitMargins does the reading, so the field takes the same notation as margins; an edge that
    // it leaves unset stays empty here and is not traded.
    KitMargins margins;
    margins.read_field(input);
    for (int edge = 0; edge < 4; ++edge) anchors[edge] = margins.anchor(static_cast<KitEdge>(edge));
}

void KitSmallWindow::Edges::relink(const Relink& twin_of) {
    for (auto& anchor : anchors) {
        if (anchor) anchor->relink(twin_of);
    }
}

void KitSmallWindow::on_enable() {
    // No change of scale is heard while disabled, so the scale is checked at once on enabling.
    KitRoot::on_text_scale_changed_event.subscribe(this, &KitSmallWindow::follow_text_scale);
    follow_text_scale();
}

void KitSmallWindow::on_disable() {
    // Disabling does not swap back; the object keeps the values in force.
    KitRoot::on_text_scale_changed_event.unsubscribe(this, &KitSmallWindow::follow_text_scale);
}

void KitSmallWindow::set_held_as_written(bool is_held) {
    m_is_held = is_held;
    follow_text_scale();
}

void KitSmallWindow::follow_text_scale() {
    // A second swap undoes the first, so it must run once for each change of state. At a scale of
    // 1.3, not held and not yet small, true differs from false and it runs.
    if ((!m_is_held && KitRoot::TextScale() > 1) != m_is_small) swap();
}

// The values held here and those in force trade places, so that going back restores what was written.
void KitSmallWindow::swap() {
    m_is_small = !m_is_small;
    if (const auto rect = Owner().get_component<KitRect>()) {
        // Edges that hold both sides of an axis set its size, so they are freed before a written size comes back, and
        // held only after the small one is set.
        if (!m_is_small) trade_edges(*rect);
        // With a written size of (400, 100) and m_size (400, 160), the widget is given (400, 160)
        // and m_size becomes (400, 100), ready for the way back.
        if (m_size) {
            const Vec2 size = rect->Size();
            rect->set_size(*m_size);
            m_size = size;
        }
        if (m_width) {
            const Vec2 size = rect->Size();
            rect->set_size({*m_width, size.y});
            m_width = static_cast<int>(size.x);
        }
        if (m_height) {
            const Vec2 size = rect->Size();
            rect->set_size({size.x, *m_height});
            m_height = static_cast<int>(size.y);
        }
        if (m_offset) {
            const Vec2 offset = rect->PixelOffset();
            rect->set_pixel_offset(*m_offset);
            m_offset = offset;
        }
        if (m_is_small) trade_edges(*rect);
    }
    if (m_position) {
        const Vec3 position = Owner().LocalPosition();
        Owner().set_local_position(*m_position);
        m_position = position;
    }
    if (m_scale) {
        const Vec3 scale = Owner().LocalScale();
        Owner().set_local_scale(*m_scale);
        m_scale = scale;
    }
    if (m_lines) {
        // Without a label nothing is traded, and the member keeps its value.
        if (const auto label = Owner().get_component<KitLabel>()) {
            const int lines = label->MaxLines();
            label->set_max_lines(*m_lines);
            m_lines = lines;
        }
    }
    if (m_font_size) {
        if (const auto label = Owner().get_component<KitLabel>()) {
            const float size = label->FontSize();
            label->set_font_size(*m_font_size);
            m_font_size = size;
        }
    }
    if (m_cell) {
        if (const auto grid = Owner().get_component<KitGrid>()) {
            const Vec2 cell(grid->CellWidth(), grid->CellHeight());
            grid->set_cell_width(m_cell->x);
            grid->set_cell_height(m_cell->y);
            // The grid's setters only store the numbers, and an automatic layout compares children
            // and their bounds, not the cell size, so the new pass has to be asked for.
            grid->set_reposition_now();
            m_cell = cell;
        }
    }
    if (m_columns) {
        if (const auto layout = Owner().get_component<KitLayout>()) {
            const int columns = layout->Columns();
            layout->set_columns(*m_columns);
            layout->set_reposition_now();
            m_columns = columns;
        }
    }
}

void KitSmallWindow::trade_edges(KitRect& rect) {
    for (int edge = 0; edge < 4; ++edge) {
        auto& held = m_fill.anchors[edge];
        // An edge without a held anchor is left as it stands. For the others the anchor in force
        // is copied before set_anchor replaces it.
        if (!held) continue;
        const AnchorPoint in_force = rect.anchor(static_cast<KitEdge>(edge));
        rect.set_anchor(static_cast<KitEdge>(edge), *held);
        held = in_force;
    }
}

}  // namespace Engine
