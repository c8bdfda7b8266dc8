#pragma once

#include <memory>
#include <vector>

#include "framework/foundation/runtime/validation_behavior.h"
#include "game/spine/collections/sorting_helper.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
class KitPanel;
class KitScrollView;
}  // namespace Engine

namespace Trel {

/// What a scroll layout hands out as the widget of a row.
class IScrollable {
public:
    virtual ~IScrollable() = default;
};

/// A row of a table, which knows whether its scroll view shows it.
class IQuickScrollable {
public:
    virtual ~IQuickScrollable() = default;

    virtual bool IsVisible() const = 0;
};

/// A row widget of a scroll layout, which the layout fills with one row after another as it recycles it.
class WidgetScrollable : public WidgetBase, public IScrollable {
public:
    using Row = std::shared_ptr<ISortable>;

    static void describe(Engine::TypeInfo<WidgetScrollable>& type);

    /// The point by which it is measured and lined up.
    Node ScrollTarget() const;
    virtual Row Data() const = 0;
    /// Empties it for null.
    virtual void populate(Row data) = 0;

protected:
    Node m_center, m_scroll_target;
};

/// A scroll view over a list of rows.
class ScrollViewLayoutBase : public Ostrik::ValidationBehavior {
public:
    using Row = std::shared_ptr<ISortable>;
    using Rows = std::vector<Row>;
    using Node = Engine::Ref<Engine::SceneObject>;
    using Slot = Engine::RoutineHandle;

    static void describe(Engine::TypeInfo<ScrollViewLayoutBase>& type);

    virtual const Rows& Data() const = 0;
    /// The row's widget while one shows it: a `WidgetScrollable` of a grid, a `WidgetTableLoader` of a table.
    virtual Engine::Ref<ResourceBase> get_widget(const Row& data) const = 0;
    virtual Engine::Ref<ResourceBase> get_widget(int data_index) const = 0;
    virtual void update_data(Rows data) = 0;
    virtual bool IsBusy() const { return static_cast<bool>(m_scroll_to_data); }
    virtual void setup();

    const Engine::Ref<Engine::KitScrollView>& ScrollView() const { return m_scroll_view; }
    const Engine::Ref<Engine::KitPanel>& Panel() const { return m_panel; }
    const Node& ScrollViewTransform() const { return m_scroll_view_transform; }

    /// Those of the scroll view.
    Engine::Event<>& OnDragStarted() const;
    Engine::Event<>& OnStoppedMoving() const;
    bool IsDragging() const;

    /// Stops every movement first. Empty for a null row.
    Slot scroll_to_data(Row data, Node target = nullptr);
    /// Dragging.
    void toggle_additional_input(bool is_available);

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    virtual Engine::Routine scroll_to_data_coroutine(Row data, Node target) = 0;

    Engine::Ref<Engine::KitScrollView> m_scroll_view;
    Engine::Ref<WidgetScrollable> m_closest_widget;
    Engine::Ref<Engine::KitPanel> m_panel;
    Node m_scroll_view_transform;
    Slot m_scroll_to_data;
};

/// A vertical list with a few row widgets that are moved to the other end, and filled anew, as they scroll out of
/// view. It also finds the row nearest its centre marker, and scrolls or snaps to a row.
class ScrollViewLayoutGrid : public ScrollViewLayoutBase {
public:
    static constexpr float DEAD_ZONE = 1;
    static constexpr float THRESHOLD = 0.001f;
    static constexpr int DIRTY_COUNT = 3;

    static void describe(Engine::TypeInfo<ScrollViewLayoutGrid>& type);

    using ScrollViewLayoutBase::setup;
    /// Once, by the owner; with no rows to fill them later.
    void setup(Rows data);
    /// Back to the first row.
    void rebuild(Rows data);
    /// Keeps the scroll position.
    void update_data(Rows data) override;
    void refresh();
    void reset_scroll_position();

    Slot center_on_transform(Node target, bool scroll, Engine::Action<> callback = nullptr);
    Slot snap_to_data(Row data);

    Engine::Ref<WidgetScrollable> ClosestWidget();
    Row ClosestData();
    int get_index(const Row& data) const;
    Engine::Ref<ResourceBase> get_widget(const Row& data) const override { return find_widget(data); }
    Engine::Ref<ResourceBase> get_widget(int data_index) const override;
    /// The cell that shows the row, if any.
    Engine::Ref<WidgetScrollable> find_widget(const Row& data) const;
    /// False when the move ran into an end.
    bool move_scroll_view_transform(float dy, bool is_local, bool evaluate);
    bool IsBusy() const override;

    const Rows& Data() const override { return m_data; }
    const std::vector<Engine::Ref<WidgetScrollable>>& Widgets() const { return m_widgets; }
    const Node& GridTransform() const { return m_grid_transform; }
    const Node& Center() const { return m_center; }
    float YMin() const { return m_y_min; }
    float YMax() const { return m_y_max; }
    int CellHeight() const { return m_cell_height; }
    int ShiftIndex() const { return m_shift_index; }

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_update() override;
    void on_destroy() override;
    Engine::Routine scroll_to_data_coroutine(Row data, Node target) override;

private:
    void setup_widgets();
    void update_min_max();
    void evaluate_widget_positions();
    bool evaluate_step();
    bool shift_widgets(bool to_end, int direction);
    void spring_to_limits();
    Engine::Ref<WidgetScrollable> find_closest_widget() const;
    float LocalY() const;
    bool IsTopPivot() const;
    void stop_all();
    void log_inactive(const Node& target) const;

    void on_drag_started_listener();
    void on_stopped_moving_listener();

    Engine::Routine center_routine(Node target, bool scroll, Engine::Action<> callback);
    Engine::Routine line_up_routine(Node target);
    Engine::Routine snap_routine(Row data);
    Engine::Routine snap_target_routine();

    Node m_center;
    Engine::Ref<Engine::KitGrid> m_grid;
    float m_scroll_speed = 1;
    float m_scroll_dy_min = 1, m_scroll_dy_max = 100;
    float m_spring_power = 0;
    float m_y_min_offset = 0, m_y_max_offset = 0;
    bool m_center_on_stop_moving = false;
    bool m_is_aspect_ratio = false;

    Rows m_data;
    std::vector<Engine::Ref<WidgetScrollable>> m_widgets;
    std::vector<Node> m_transforms;
    int m_cell_height = 0;
    int m_shift_index = 0;
    float m_limit = 0;
    int m_shift_counter = 0;
    int m_dirty_counter = 0;
    float m_y_min = 0, m_y_max = 0;
    Engine::Vec2 m_default_clip_offset{0};
    Node m_grid_transform, m_scroll_view_parent;
    bool m_is_scroll_view_active = true;
    bool m_is_subscribed = false;
    Row m_snap_target;
    int m_scan_direction = 1;
    Slot m_center_on_transform, m_line_up, m_snap_to_data, m_snap_to_target;
};

}  // namespace Trel
