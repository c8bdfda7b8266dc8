/*
 * Feeds a popup's scroll grid: creation finds the grid and sets it up without rows, and a later
 * refresh fills it from `get_data()`.
 */
#include "ui/core/popups/popup_scrollable.h"

#include "engine/core/reflection/type_info.h"

namespace Trel {

void PopupScrollable::describe(Engine::TypeInfo<PopupScrollable>& type) {
    type.base<PopupBase>().field("m_scroll_view_layout", &PopupScrollable::m_scroll_view_layout);
}

void PopupScrollable::on_create() {
    PopupBase::on_create();
    // A grid set through the reflected field wins, and the owner's component is only the fallback.
    // A popup with neither still works, as the other methods check for null.
    if (!m_scroll_view_layout) m_scroll_view_layout = Owner().get_component<ScrollViewLayoutGrid>();
    if (!m_scroll_view_layout) return;
    m_scroll_view_layout->setup(Rows());
    m_scroll_view_layout->OnDragStarted().subscribe({this, &PopupScrollable::on_drag_started_listener});
}

void PopupScrollable::refresh_scrollable_base(bool is_data_dirty) {
    if (!m_scroll_view_layout) return;
    // An empty grid is rebuilt even if nothing is dirty, so the first refresh fills it.
    if (!m_scroll_view_layout->Data().empty() && !is_data_dirty) return m_scroll_view_layout->refresh();
    m_scroll_view_layout->rebuild(get_data());
}

Engine::Ref<WidgetScrollable> PopupScrollable::get_widget_scrollable(const Row& data) const {
    return m_scroll_view_layout ? m_scroll_view_layout->find_widget(data) : nullptr;
}

void PopupScrollable::toggle_additional_input(bool is_available) {
    PopupBase::toggle_additional_input(is_available);
    if (m_scroll_view_layout) m_scroll_view_layout->toggle_additional_input(is_available);
}

}  // namespace Trel
