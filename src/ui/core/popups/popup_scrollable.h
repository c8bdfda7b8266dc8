#pragma once

#include "ui/core/popups/popup_base.h"
#include "ui/core/scroll/scroll_view_layout.h"

namespace Trel {

/// A popup whose body is a layout grid over rows that it gives itself.
class PopupScrollable : public PopupBase {
public:
    using Row = ScrollViewLayoutBase::Row;
    using Rows = ScrollViewLayoutBase::Rows;

    static void describe(Engine::TypeInfo<PopupScrollable>& type);

    /// Refreshes the rows it holds, unless they are dirty or there are none: then it builds them anew.
    void refresh_scrollable_base(bool is_data_dirty);
    /// Null without a grid.
    Engine::Ref<WidgetScrollable> get_widget_scrollable(const Row& data) const;

protected:
    void on_create() override;
    void toggle_additional_input(bool is_available) override;
    virtual Rows get_data() = 0;
    virtual void on_drag_started_listener() {}

    Engine::Ref<ScrollViewLayoutGrid> m_scroll_view_layout;
};

}  // namespace Trel
