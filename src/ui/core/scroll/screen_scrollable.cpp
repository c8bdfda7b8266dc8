/*
 * Fills one layout grid with the rows of a screen and restores the scroll place after a refresh.
 * Creation hands the grid an empty list, so a refresh that finds it still empty builds the rows
 * even when they are not marked dirty. Later refreshes redraw the widgets in place unless the rows
 * are dirty.
 */
#include "ui/core/scroll/screen_scrollable.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void ScreenScrollable::describe(Engine::TypeInfo<ScreenScrollable>& type) {
    type.base<ScreenBase>().field("m_scroll_view_layout", &ScreenScrollable::m_scroll_view_layout);
}

void ScreenScrollable::on_create() {
    ScreenBase::on_create();
    if (!m_scroll_view_layout) m_scroll_view_layout = Owner().get_component<ScrollViewLayoutGrid>();
    m_scroll_view_layout->setup(Rows());
    m_scroll_view_layout->OnDragStarted().subscribe({this, &ScreenScrollable::on_drag_started_listener});
}

void ScreenScrollable::refresh() {
    refresh_scrollable_base(m_is_data_dirty);
}

void ScreenScrollable::refresh_scrollable_base(bool is_data_dirty) {
    ScrollViewLayoutGrid& grid = *m_scroll_view_layout;
    const bool was_empty = grid.Data().empty();
    // The place is kept as an index because get_index compares pointers, and rebuilt rows may be
    // new objects. If row 8 was nearest and the new list has 5 rows, null is passed on, which only
    // stops running movements.
    int index = SnapOnRefresh() && !was_empty ? grid.get_index(grid.ClosestData()) : -1;
    if (is_data_dirty || was_empty) {
        grid.rebuild(build_data());
    } else {
        grid.refresh();
    }
    if (const Row snap = get_snap_to_data()) index = grid.get_index(snap);
    const bool is_valid = index >= 0 && index < static_cast<int>(grid.Data().size());
    grid.snap_to_data(is_valid ? grid.Data()[index] : nullptr);
}

void ScreenScrollable::rebuild_data() {
    m_scroll_view_layout->update_data(build_data());
}

void ScreenScrollable::toggle_additional_input(bool is_available) {
    ScreenBase::toggle_additional_input(is_available);
    m_scroll_view_layout->toggle_additional_input(is_available);
}

}  // namespace Trel
