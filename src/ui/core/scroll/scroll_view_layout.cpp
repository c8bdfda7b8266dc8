/*
 * Shows a long list through a small set of widgets: as the content moves, a widget at one end is
 * shifted to the other and filled with the next row. Setup and rebuilding sort the widgets, lay
 * them out from row zero and work out the range of y. Movement by code goes through
 * move_scroll_view_transform, which clamps, shifts the clip and can recycle widgets. Widget i
 * stands for row m_shift_index + i, and m_limit is the y that belongs to that shift, so the three
 * must change together. Moves and shifts restart m_dirty_counter, whose countdown in on_update
 * ends by caching the closest widget.
 */
#include "ui/core/scroll/scroll_view_layout.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_grid.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/render/screen.h"
#include "framework/foundation/logging/debug_manager.h"

namespace Trel {

using Engine::FrameTime;
using Engine::Vec3;
using Engine::Wait;

void WidgetScrollable::describe(Engine::TypeInfo<WidgetScrollable>& type) {
    type.base<WidgetBase>()
        .field("m_center", &WidgetScrollable::m_center)
        .field("m_scroll_target", &WidgetScrollable::m_scroll_target);
}

// Falls back from the explicit target to the centre and then to the widget's own object, so the
// result is never null.
WidgetBase::Node WidgetScrollable::ScrollTarget() const {
    if (m_scroll_target) return m_scroll_target;
    return m_center ? m_center : Node(&Owner());
}

void ScrollViewLayoutBase::describe(Engine::TypeInfo<ScrollViewLayoutBase>& type) {
    type.base<Engine::Component>().field("m_scroll_view", &ScrollViewLayoutBase::m_scroll_view);
}

void ScrollViewLayoutBase::setup() {
    m_scroll_view_transform = &m_scroll_view->Owner();
    m_panel = m_scroll_view->Panel();
}

Engine::Event<>& ScrollViewLayoutBase::OnDragStarted() const {
    return m_scroll_view->on_drag_started_event;
}

Engine::Event<>& ScrollViewLayoutBase::OnStoppedMoving() const {
    return m_scroll_view->on_stopped_moving_event;
}

bool ScrollViewLayoutBase::IsDragging() const {
    return m_scroll_view && m_scroll_view->IsDragging();
}

ScrollViewLayoutBase::Slot ScrollViewLayoutBase::scroll_to_data(Row data, Node target) {
    stop_all_coroutines();
    if (!data) return {};
    m_scroll_to_data = start_routine(scroll_to_data_coroutine(std::move(data), std::move(target)));
    return m_scroll_to_data;
}

void ScrollViewLayoutBase::toggle_additional_input(bool is_available) {
    if (m_scroll_view) m_scroll_view->set_is_enabled(is_available);
}

bool ScrollViewLayoutBase::is_active(const Slot& routine) const {
    return (routine && routine == m_scroll_to_data) || ValidationBehavior::is_active(routine);
}

void ScrollViewLayoutBase::on_stop_all_coroutines() {
    m_scroll_to_data = {};
}

void ScrollViewLayoutGrid::describe(Engine::TypeInfo<ScrollViewLayoutGrid>& type) {
    type.base<ScrollViewLayoutBase>()
        .field("m_center", &ScrollViewLayoutGrid::m_center)
        .field("m_grid", &ScrollViewLayoutGrid::m_grid)
        .field("m_scroll_speed", &ScrollViewLayoutGrid::m_scroll_speed)
        .field("m_scroll_dy_min", &ScrollViewLayoutGrid::m_scroll_dy_min)
        .field("m_scroll_dy_max", &ScrollViewLayoutGrid::m_scroll_dy_max)
        .field("m_spring_power", &ScrollViewLayoutGrid::m_spring_power)
        .field("m_y_min_offset", &ScrollViewLayoutGrid::m_y_min_offset)
        .field("m_y_max_offset", &ScrollViewLayoutGrid::m_y_max_offset)
        .field("m_center_on_stop_moving", &ScrollViewLayoutGrid::m_center_on_stop_moving)
        .field("m_is_aspect_ratio", &ScrollViewLayoutGrid::m_is_aspect_ratio);
}

// Set-up

void ScrollViewLayoutGrid::setup(Rows data) {
    ScrollViewLayoutBase::setup();
    m_dirty_counter = DIRTY_COUNT;
    m_data = std::move(data);
    m_scroll_view_parent = m_scroll_view_transform->Parent();
    m_is_scroll_view_active = !m_scroll_view_parent || m_scroll_view_parent->IsActiveSelf();
    if (m_panel) m_default_clip_offset = m_panel->ClipOffset();
    m_grid_transform = &m_grid->Owner();
    // Only the size is kept, rounded down: -120.5 becomes 120. evaluate_step reads the sign from
    // the grid again to learn which way the rows run.
    m_cell_height = static_cast<int>(std::floor(std::abs(m_grid->CellHeight())));
    if (!m_is_subscribed) {
        m_scroll_view->on_drag_started_event.subscribe(this, &ScrollViewLayoutGrid::on_drag_started_listener);
        m_scroll_view->on_stopped_moving_event.subscribe(this, &ScrollViewLayoutGrid::on_stopped_moving_listener);
        m_is_subscribed = true;
    }
    setup_widgets();
}

void ScrollViewLayoutGrid::on_destroy() {
    if (m_is_subscribed && m_scroll_view) {
        m_scroll_view->on_drag_started_event.unsubscribe(this, &ScrollViewLayoutGrid::on_drag_started_listener);
        m_scroll_view->on_stopped_moving_event.unsubscribe(this, &ScrollViewLayoutGrid::on_stopped_moving_listener);
    }
    ScrollViewLayoutBase::on_destroy();
}

void ScrollViewLayoutGrid::rebuild(Rows data) {
    m_data = std::move(data);
    setup_widgets();
}

void ScrollViewLayoutGrid::setup_widgets() {
    // Resetting puts the content at zero, so the old offset is read first and applied again at the
    // end, clamped to the range of the new rows. That last move also starts shifting the widgets
    // to the rows that belong at the offset.
    const float y = LocalY();
    m_dirty_counter = DIRTY_COUNT;
    m_widgets.clear();
    for (const auto& child : m_grid_transform->Children()) {
        if (const auto widget = child->get_component<WidgetScrollable>()) m_widgets.push_back(widget);
    }
    m_transforms.assign(m_widgets.size(), nullptr);
    reset_scroll_position();
    update_min_max();
    move_scroll_view_transform(y, true, true);
}

void ScrollViewLayoutGrid::reset_scroll_position() {
    // Widget i gets row i, so the name order must agree with the order in which the grid places
    // the children. Names compare as text: "Row10" comes before "Row2", but after "Row02".
    std::ranges::stable_sort(m_widgets, [](const auto& a, const auto& b) {
        if (!a || !b) return !a && b;
        return a->Owner().Name() < b->Owner().Name();
    });
    for (const auto& widget : m_widgets)
        if (widget) widget->Owner().set_active(true);
    m_scroll_view_transform->set_local_position(Vec3(0));
    m_scroll_view_transform->set_local_rotation(Engine::Quaternion(1, 0, 0, 0));
    m_scroll_view_transform->set_local_scale(Vec3(1));
    if (m_panel) m_panel->set_clip_offset(m_default_clip_offset);
    m_grid->reposition();
    m_limit = 0;
    m_shift_index = 0;
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        const auto& widget = m_widgets[i];
        if (!widget) continue;
        widget->populate(i < m_data.size() ? m_data[i] : nullptr);
        widget->Owner().set_local_scale(Vec3(1));
        m_transforms[i] = &widget->Owner();
    }
}

void ScrollViewLayoutGrid::update_min_max() {
    // With no rows, size() - 1 would wrap round to a huge number. Returning early leaves the
    // previous range in force.
    if (m_data.empty() || m_widgets.empty() || m_transforms.empty()) return;
    float min_offset = m_y_min_offset, max_offset = m_y_max_offset;
    if (m_is_aspect_ratio) {
        min_offset *= Engine::Screen::Aspect();
        max_offset *= Engine::Screen::Aspect();
    }
    const float extent = static_cast<float>(m_cell_height) * static_cast<float>(m_data.size() - 1);
    // With a cell of 120, ten rows and no offsets the extent is 1080: a top pivot lets y run from
    // 0 to 1080, another pivot from -1080 to 0.
    if (IsTopPivot()) {
        m_y_min = min_offset;
        m_y_max = max_offset + extent;
    } else {
        m_y_max = max_offset;
        m_y_min = min_offset - extent;
    }
    m_scroll_view->set_y_clamp(m_y_min, m_y_max);
}

void ScrollViewLayoutGrid::refresh() {
    for (const auto& widget : m_widgets)
        if (widget) widget->refresh();
}

// Moving

float ScrollViewLayoutGrid::LocalY() const {
    return m_scroll_view_transform->LocalPosition().y;
}

bool ScrollViewLayoutGrid::IsTopPivot() const {
    return m_scroll_view->ContentPivot() == Engine::KitSide::Top;
}

bool ScrollViewLayoutGrid::move_scroll_view_transform(float dy, bool is_local, bool evaluate) {
    m_dirty_counter = DIRTY_COUNT;
    const float before = LocalY();
    if (is_local) {
        m_scroll_view_transform->set_local_position(m_scroll_view_transform->LocalPosition() + Vec3(0, dy, 0));
    } else {
        m_scroll_view_transform->set_position(m_scroll_view_transform->Position() + Vec3(0, dy, 0));
    }
    Vec3 local = m_scroll_view_transform->LocalPosition();
    const bool is_within = local.y >= m_y_min && local.y <= m_y_max;
    // std::clamp needs a lower bound no greater than the upper one, and the offsets can put
    // m_y_max below m_y_min.
    local.y = std::clamp(local.y, m_y_min, std::max(m_y_min, m_y_max));
    if (!is_within) m_scroll_view_transform->set_local_position(local);
    if (m_panel) {
        Engine::Vec2 clip = m_panel->ClipOffset();
        // The clip moves against the content by the distance really covered, so the visible window
        // stays where it is. A step of 50 that is clamped after 30 takes 30 off the clip.
        clip.y -= local.y - before;
        m_panel->set_clip_offset(clip);
    }
    if (evaluate) evaluate_widget_positions();
    return is_within;
}

void ScrollViewLayoutGrid::evaluate_widget_positions() {
    m_shift_counter = 0;
    while (evaluate_step()) {
    }
}

// Compares y with m_limit and makes at most one shift; false ends the loop. In the first branch,
// with a cell of 100 and a limit of 0, y = 102 exceeds 101, so the first widget goes to the end
// and the limit becomes 100. The next step finds 102 neither above 201 nor at or below 101, and
// stops. A panel lower than one cell uses thresholds of one and a half cells and half a cell
// instead.
bool ScrollViewLayoutGrid::evaluate_step() {
    const float y = LocalY(), limit = m_limit, cell = static_cast<float>(m_cell_height);
    const int n = static_cast<int>(m_widgets.size()), s = m_shift_index, rows = static_cast<int>(m_data.size());
    const bool is_tall = !m_panel || m_panel->LocalRect().height >= cell;
    const bool is_downwards = m_grid->CellHeight() >= 0;
    const bool has_next = s + n < rows;
    if (is_tall && is_downwards) {
        if (y > limit + cell + DEAD_ZONE && has_next) return shift_widgets(true, -1);
        return y <= limit + DEAD_ZONE && s > 0 && shift_widgets(false, +1);
    }
    if (is_tall) {
        if (y < limit - cell - DEAD_ZONE && has_next) return shift_widgets(true, +1);
        return y > limit - DEAD_ZONE && s > 0 && shift_widgets(false, -1);
    }
    if (is_downwards) {
        if (y > limit + 1.5f * cell) return has_next && shift_widgets(true, -1);
        return y <= limit + 0.5f * cell + DEAD_ZONE && s > 0 && shift_widgets(false, +1);
    }
    if (y < limit - 1.5f * cell) return has_next && shift_widgets(true, +1);
    return y >= limit - 0.5f * cell - DEAD_ZONE && s > 0 && shift_widgets(false, -1);
}

// Recycles the widget at one end. The direction is the sign of its jump in y, and m_limit moves
// the opposite way. With five widgets on rows 0 to 4, a shift to the end makes m_shift_index 1,
// moves the first widget by five cells and fills it with row 1 + 5 - 1 = 5.
bool ScrollViewLayoutGrid::shift_widgets(bool to_end, int direction) {
    if (m_widgets.empty() || m_transforms.empty()) return false;
    const std::size_t taken_index = to_end ? 0 : m_widgets.size() - 1;
    const auto widget = m_widgets[taken_index];
    const auto transform = m_transforms[taken_index];
    if (!widget) {
        Ostrik::DebugManager::log_error("UIScrollableBase: null slot in m_widgets");
        return false;
    }
    if (!transform) {
        Ostrik::DebugManager::log_error("UIScrollableBase: null slot transform in m_widget_transforms");
        return false;
    }
    const int n = static_cast<int>(m_widgets.size());
    const float cell = static_cast<float>(m_cell_height);
    m_shift_index += to_end ? 1 : -1;
    m_limit -= static_cast<float>(direction) * cell;
    transform->set_local_position(transform->LocalPosition() +
                                  Vec3(0, static_cast<float>(direction) * cell * static_cast<float>(n), 0));
    const int row = to_end ? m_shift_index + n - 1 : m_shift_index;
    widget->populate(row >= 0 && row < static_cast<int>(m_data.size()) ? m_data[row] : nullptr);
    // Both lists turn together, since an index must name the same widget in each.
    if (to_end) {
        std::rotate(m_widgets.begin(), m_widgets.begin() + 1, m_widgets.end());
        std::rotate(m_transforms.begin(), m_transforms.begin() + 1, m_transforms.end());
    } else {
        std::rotate(m_widgets.rbegin(), m_widgets.rbegin() + 1, m_widgets.rend());
        std::rotate(m_transforms.rbegin(), m_transforms.rbegin() + 1, m_transforms.rend());
    }
    m_scroll_view->invalidate_bounds();
    m_dirty_counter = DIRTY_COUNT;
    ++m_shift_counter;
    // Ends a pass after n + 1 shifts even if y still asks for more. The dirty counter restarted
    // above lets on_update go on from there.
    return m_shift_counter <= n;
}

void ScrollViewLayoutGrid::spring_to_limits() {
    if (m_spring_power == 0 || m_snap_to_data || m_snap_to_target) return;
    const float y = LocalY();
    float dy = 0;
    if (y < 0) {
        dy = -y * m_spring_power;
    } else if (std::abs(y) > std::abs(m_y_max)) {
        dy = (m_y_max - y) * m_spring_power;
    }
    // Each spring move restarts the dirty counter, so without this cut-off tiny corrections could
    // keep the layout from settling.
    if (std::abs(dy) <= 0.1f) return;
    move_scroll_view_transform(dy, true, true);
    m_scroll_view->set_momentum(Vec3(0));
}

void ScrollViewLayoutGrid::update_data(Rows data) {
    if (m_widgets.empty()) return;
    const int n = static_cast<int>(m_widgets.size());
    if (m_data.empty() || static_cast<int>(data.size()) < n) {
        m_data = std::move(data);
        return setup_widgets();
    }
    int first = m_widgets.front() ? get_index(m_widgets.front()->Data()) : -1;
    // Here the window hangs over the end of the new list. With five widgets, 20 old rows, first =
    // 15 and 17 new rows, k is min(3, 15) = 3 and the window becomes rows 12 to 16.
    if (first + n > static_cast<int>(data.size())) {
        // The window moves back by no more rows than lie before it, so it never starts before the first.
        const int k = std::min(static_cast<int>(m_data.size() - data.size()), std::max(first, 0));
        first -= k;
        const float dy = IsTopPivot() ? -static_cast<float>(m_cell_height) : static_cast<float>(m_cell_height);
        for (int step = 0; step < k; ++step) {
            m_limit += dy;
            --m_shift_index;
            // Content and widgets move by opposite amounts, so the widgets stay put on the screen
            // unless the move is clamped. Evaluation is off because m_data still holds the old
            // rows, and a shift would fill a widget from them.
            move_scroll_view_transform(dy, true, false);
            for (const auto& transform : m_transforms)
                if (transform) transform->set_local_position(transform->LocalPosition() - Vec3(0, dy, 0));
        }
    }
    m_data = std::move(data);
    update_min_max();
    for (int i = 0; i < n; ++i) {
        const int row = first + i;
        if (m_widgets[i])
            m_widgets[i]->populate(row >= 0 && row < static_cast<int>(m_data.size()) ? m_data[row] : nullptr);
    }
}

// Queries

Engine::Ref<WidgetScrollable> ScrollViewLayoutGrid::find_closest_widget() const {
    // Without a centre marker there is no closest widget, so scrolling or snapping to a row ends
    // without moving.
    if (!m_center) return nullptr;
    const float center = m_center->Position().y;
    Engine::Ref<WidgetScrollable> closest;
    float best = std::numeric_limits<float>::max();
    for (const auto& widget : m_widgets) {
        if (!widget || !widget->Owner().IsActiveInHierarchy() || !widget->IsEnabled()) continue;
        const float distance = std::abs(widget->ScrollTarget()->Position().y - center);
        if (distance <= best) {
            best = distance;
            closest = widget;
        }
    }
    return closest;
}

Engine::Ref<WidgetScrollable> ScrollViewLayoutGrid::ClosestWidget() {
    // The cached widget counts only once the countdown has ended. Until then each call searches
    // again, which the movement loops rely on while widgets change rows.
    if (m_dirty_counter < 1 && m_closest_widget) return m_closest_widget;
    m_closest_widget = find_closest_widget();
    return m_closest_widget;
}

ScrollViewLayoutGrid::Row ScrollViewLayoutGrid::ClosestData() {
    const auto closest = ClosestWidget();
    return closest ? closest->Data() : nullptr;
}

// Rows match by pointer, not by content, so an equal row that was built anew gives -1, as null
// does.
int ScrollViewLayoutGrid::get_index(const Row& data) const {
    const auto found = std::ranges::find(m_data, data);
    return !data || found == m_data.end() ? -1 : static_cast<int>(found - m_data.begin());
}

Engine::Ref<WidgetScrollable> ScrollViewLayoutGrid::find_widget(const Row& data) const {
    for (const auto& widget : m_widgets)
        if (widget && widget->Data() == data) return widget;
    return nullptr;
}

Engine::Ref<ResourceBase> ScrollViewLayoutGrid::get_widget(int data_index) const {
    if (data_index < 0 || data_index >= static_cast<int>(m_data.size())) return nullptr;
    return find_widget(m_data[data_index]);
}

bool ScrollViewLayoutGrid::IsBusy() const {
    return m_dirty_counter > 0 || m_center_on_transform || m_line_up || m_snap_to_data || m_snap_to_target ||
           m_scroll_to_data;
}

// Frames and listeners

void ScrollViewLayoutGrid::on_update() {
    if (!m_scroll_view_parent || m_dirty_counter < 1) return;
    // A parent that was inactive at setup is left so for two updates and switched on in the third,
    // after which the countdown starts over.
    if (!m_is_scroll_view_active) {
        if (--m_dirty_counter > 0) return;
        m_scroll_view_parent->set_active(true);
        m_is_scroll_view_active = true;
        m_dirty_counter = DIRTY_COUNT;
    }
    evaluate_widget_positions();
    spring_to_limits();
    // Dragging, or momentum above the cutoff, holds the countdown, so the closest widget is cached
    // only after the content has come to rest.
    if (m_scroll_view->IsDragging() || glm::length(m_scroll_view->Momentum()) > m_scroll_view->m_momentum_cutoff)
        return;
    if (--m_dirty_counter <= 0) m_closest_widget = find_closest_widget();
}

void ScrollViewLayoutGrid::on_drag_started_listener() {
    stop_all();
    m_dirty_counter = DIRTY_COUNT;
}

void ScrollViewLayoutGrid::on_stopped_moving_listener() {
    // Restarting the counter makes ClosestWidget below search anew, and it must come after
    // recycling and springing, as both can change which widget lies nearest.
    m_dirty_counter = DIRTY_COUNT;
    evaluate_widget_positions();
    spring_to_limits();
    if (!m_center_on_stop_moving) return;
    if (const auto closest = ClosestWidget()) center_on_transform(&closest->Owner(), true);
}

void ScrollViewLayoutGrid::stop_all() {
    stop_all_coroutines();
}

bool ScrollViewLayoutGrid::is_active(const Slot& routine) const {
    if (!routine) return false;
    return routine == m_center_on_transform || routine == m_line_up || routine == m_snap_to_data ||
           routine == m_snap_to_target || ScrollViewLayoutBase::is_active(routine);
}

void ScrollViewLayoutGrid::on_stop_all_coroutines() {
    ScrollViewLayoutBase::on_stop_all_coroutines();
    m_center_on_transform = m_line_up = m_snap_to_data = m_snap_to_target = {};
}

void ScrollViewLayoutGrid::log_inactive(const Node& target) const {
    // Callers check both nodes for null first. An inactive node is only reported, and the movement
    // goes on.
    if (!m_center->IsActiveInHierarchy())
        Ostrik::DebugManager::log_warning(
            fmt::format("UIScrollableBase: m_center [{0}] is not activeInHierarchy", m_center->Path()));
    if (!target->IsActiveInHierarchy())
        Ostrik::DebugManager::log_warning(
            fmt::format("UIScrollableBase: target [{0}] is not activeInHierarchy", target->Path()));
}

}  // namespace Trel
