#pragma once

#include "ui/core/screens/screen_base.h"
#include "ui/core/scroll/scroll_view_layout.h"

namespace Trel {

/// A screen whose content is one layout grid over rows that it builds itself.
class ScreenScrollable : public ScreenBase {
public:
    using Row = ScrollViewLayoutBase::Row;
    using Rows = ScrollViewLayoutBase::Rows;

    static void describe(Engine::TypeInfo<ScreenScrollable>& type);

    /// Rebuilds the rows when they are dirty or missing, and snaps back to the row that was nearest the centre.
    void refresh() override;
    void refresh_scrollable_base(bool is_data_dirty);
    /// The rows are built anew at the next refresh.
    void set_dirty() { m_is_data_dirty = true; }
    bool IsDataDirty() const { return m_is_data_dirty; }
    void set_is_data_dirty(bool is_dirty) { m_is_data_dirty = is_dirty; }
    /// Keeps the scroll position.
    void rebuild_data();
    void scroll_to_data(Row data) { m_scroll_view_layout->scroll_to_data(std::move(data)); }
    void snap_to_data(Row data) { m_scroll_view_layout->snap_to_data(std::move(data)); }
    bool IsScrollableBusy() const { return m_scroll_view_layout->IsBusy(); }

protected:
    void on_create() override;
    void toggle_additional_input(bool is_available) override;
    virtual bool SnapOnRefresh() const { return true; }
    virtual Rows build_data() = 0;
    virtual Row get_snap_to_data() { return nullptr; }
    virtual void on_drag_started_listener() {}

    Engine::Ref<ScrollViewLayoutGrid> m_scroll_view_layout;

private:
    bool m_is_data_dirty = false;
};

}  // namespace Trel
