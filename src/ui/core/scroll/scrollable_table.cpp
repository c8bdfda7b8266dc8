/*
 * Shows a list of rows of unequal height through a few live loaders, while a header and a footer
 * spacer stand in for the rows not loaded. An update pass adds at most one loader, at either end,
 * and further passes follow until none is added. Loaders report by event when they have been
 * measured, have left the view or have expired; the table then adjusts spacers, releases loaders
 * and starts another pass. Vector order, sibling order and data order must agree, because passes
 * extend the list from its first and last loaders.
 */
#include "ui/core/scroll/scrollable_table.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/layout/kit_table.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/tweens/springs.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_widget.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Engine::Vec3;
using Engine::Wait;

// Visuals

Engine::Ref<Engine::KitScrollView> WidgetTableScrollable::ScrollView() {
    if (!m_scroll_view) m_scroll_view = Owner().get_component_in_parent<Engine::KitScrollView>();
    return m_scroll_view;
}

// The cached view is dropped because a pooled row may next be placed under another list;
// ScrollView() then looks it up again.
void WidgetTableScrollable::return_to_pool(bool send_to_recycling) {
    m_scroll_view = nullptr;
    ResourceBase::return_to_pool(send_to_recycling);
}

// Loader

void WidgetTableLoader::describe(Engine::TypeInfo<WidgetTableLoader>& type) {
    type.base<ResourceBase>().field("m_anchor_widget", &WidgetTableLoader::m_anchor_widget);
}

void WidgetTableLoader::on_create() {
    ResourceBase::on_create();
    m_transform = &Owner();
    m_ui_widget = Owner().get_component<Engine::KitWidget>();
    m_default_ui_widget_height = m_ui_widget ? m_ui_widget->Height() : 0;
    if (m_anchor_widget) m_tween_scale = m_anchor_widget->get_component<Engine::TweenScale>();
    reset_tween_scale();
}

Engine::Ref<Engine::SpringPosition> WidgetTableLoader::SpringPosition() {
    if (!m_spring_position) m_spring_position = Owner().get_component<Engine::SpringPosition>();
    return m_spring_position;
}

void WidgetTableLoader::reset_tween_scale() {
    const TweenHelper::Tween tween = m_tween_scale;
    if (tween) TweenHelper::reset(tween);
}

// An empty loader, or one without visuals or a widget, counts as out of view. Where there is no
// panel to ask, the widget's active state decides.
bool WidgetTableLoader::IsVisible() const {
    if (!m_data || !m_widget_visuals || !m_ui_widget) return false;
    const auto scroll_view = Owner().get_component_in_parent<Engine::KitScrollView>();
    const auto panel = scroll_view ? scroll_view->Panel() : nullptr;
    return panel ? panel->is_visible(*m_ui_widget) : m_ui_widget->Owner().IsActiveInHierarchy();
}

// Clears the loader first, so a null row or a missing table leaves it empty. In a smooth table the
// row stays busy until the table has repositioned and any running spring has finished; otherwise
// it is set up at once.
void WidgetTableLoader::populate(Row data, bool is_new) {
    reset();
    if (!data) return;
    m_table = Owner().get_component_in_parent<Engine::KitTable>();
    if (!m_table) return;
    m_data = std::move(data);
    m_is_new = is_new;
    if (m_table->IsSmooth()) {
        m_table->on_reposition_event.subscribe(this, &WidgetTableLoader::on_table_reposition_listener);
        m_is_busy = true;
    } else {
        m_is_setup = true;
    }
    m_widget_visuals = create_widget_visual(m_data);
    float delay = 0;
    if (m_is_new && m_tween_scale) {
        m_is_new = false;
        delay = TweenHelper::play(m_tween_scale, true, true);
    } else {
        reset_tween_scale();
    }
    m_finish = start_routine(finish_create_routine(delay));
}

Engine::Routine WidgetTableLoader::finish_create_routine(float delay) {
    // Measuring waits for the scale tween, since a row that is still growing could give too small
    // a height.
    co_await Wait::seconds(delay);
    // Cleared before the event goes out, so that a listener that leads to reset() does not stop
    // the routine that is calling it.
    m_finish = {};
    if (m_ui_widget) {
        m_ui_widget->set_height(m_default_ui_widget_height);
        if (const auto bounds = Engine::KitWidget::bounds_of_tree(Owner(), Owner()))
            m_ui_widget->set_height(static_cast<int>(bounds->height));
    }
    on_loader_create_finished_event.raise(this);
}

void WidgetTableLoader::on_table_reposition_listener() {
    m_table->on_reposition_event.unsubscribe(this, &WidgetTableLoader::on_table_reposition_listener);
    const auto spring = SpringPosition();
    // While a spring still moves the row, set_up waits for its end. Until then on_update reports
    // no visibility change.
    if (spring && spring->IsEnabled()) {
        Engine::KitEventDelegate::add(spring->onFinished,
                                      Engine::KitEventDelegate(this, &WidgetTableLoader::set_up, true));
        return;
    }
    set_up();
}

void WidgetTableLoader::set_up() {
    m_is_setup = true;
    m_is_busy = false;
}

void WidgetTableLoader::on_update() {
    if (!m_is_setup || !m_data) return;
    const bool is_visible = IsVisible();
    if (is_visible == m_previous_visibility) return;
    m_previous_visibility = is_visible;
    on_loader_visibility_changed_event.raise(this, is_visible);
}

void WidgetTableLoader::expire() {
    if (m_is_expiring) return;
    m_is_expiring = true;
    // A row out of view needs no animation, so it empties and reports within this call. A listener
    // may therefore release the loader before expire() returns.
    if (!IsVisible()) {
        reset();
        on_loader_expire_finished_event.raise(this);
        return;
    }
    const float delay = m_tween_scale ? TweenHelper::play(m_tween_scale, false, false) : 0;
    m_finish = start_routine(finish_expire_routine(delay));
}

Engine::Routine WidgetTableLoader::finish_expire_routine(float delay) {
    co_await Wait::seconds(delay);
    // Cleared before reset(), which stops whatever m_finish holds and would otherwise stop this
    // very routine ahead of its event.
    m_finish = {};
    reset();
    on_loader_expire_finished_event.raise(this);
}

void WidgetTableLoader::reset() {
    std::exchange(m_finish, {}).stop();
    if (m_table) m_table->on_reposition_event.unsubscribe(this, &WidgetTableLoader::on_table_reposition_listener);
    if (const auto visuals = std::exchange(m_widget_visuals, nullptr)) visuals->return_to_pool(true);
    if (m_ui_widget) m_ui_widget->set_height(m_default_ui_widget_height);
    m_data = nullptr;
    m_is_new = m_is_setup = m_is_busy = m_is_expiring = false;
    if (const auto spring = SpringPosition()) spring->set_is_enabled(false);
}

void WidgetTableLoader::return_to_pool(bool send_to_recycling) {
    reset();
    ResourceBase::return_to_pool(send_to_recycling);
}

// Table

void UIScrollableTable::describe(Engine::TypeInfo<UIScrollableTable>& type) {
    type.base<ScrollViewLayoutBase>()
        .field("m_min_loader_count", &UIScrollableTable::m_min_loader_count)
        .field("m_table_header", &UIScrollableTable::m_table_header)
        .field("m_table_footer", &UIScrollableTable::m_table_footer)
        .field("m_table", &UIScrollableTable::m_table);
}

void UIScrollableTable::on_create() {
    ScrollViewLayoutBase::on_create();
    setup();
}

void UIScrollableTable::on_enable() {
    ScrollViewLayoutBase::on_enable();
    if (m_table) m_table->on_reposition_event.subscribe(this, &UIScrollableTable::on_table_reposition_listener);
}

void UIScrollableTable::on_disable() {
    ScrollViewLayoutBase::on_disable();
    // A flag left set would make start_update return at once after the object is enabled again,
    // and the list would stop growing.
    m_is_update_waiting = false;
    if (m_table) m_table->on_reposition_event.unsubscribe(this, &UIScrollableTable::on_table_reposition_listener);
}

bool UIScrollableTable::IsBusy() const {
    return std::ranges::any_of(m_table_loaders, [](const Loader& loader) { return loader && loader->IsBusy(); }) ||
           ScrollViewLayoutBase::IsBusy();
}

Engine::Ref<ResourceBase> UIScrollableTable::get_widget(const Row& data) const {
    for (const Loader& loader : m_table_loaders)
        if (loader && loader->Data() == data) return loader;
    return nullptr;
}

Engine::Ref<ResourceBase> UIScrollableTable::get_widget(int data_index) const {
    const Rows& rows = Data();
    if (data_index < 0 || data_index >= static_cast<int>(rows.size())) return nullptr;
    return get_widget(rows[data_index]);
}

bool UIScrollableTable::is_live(const Loader& loader) const {
    return loader && std::ranges::find(m_table_loaders, loader) != m_table_loaders.end();
}

// Several events in one frame may ask for an update; the flag merges their requests into a single
// pass.
void UIScrollableTable::start_update() {
    if (m_is_update_waiting || Data().empty() || !Owner().IsActiveInHierarchy()) return;
    m_is_update_waiting = true;
    m_update = start_routine(update_routine());
}

Engine::Routine UIScrollableTable::update_routine() {
    co_await Wait::frame();
    const Rows& rows = Data();
    if (rows.empty()) {
        m_is_update_waiting = false;
        co_return;
    }
    // Caps the minimum at the number of rows: with a minimum of 5 and only 3 rows, k is 3.
    const int k = std::min(m_min_loader_count, static_cast<int>(rows.size()));
    const int count = static_cast<int>(m_table_loaders.size());
    Loader added;
    if (m_table_loaders.empty()) {
        added = get_loader(false);
        populate_loader(added, rows.front(), 0);
    } else {
        const Loader first = m_table_loaders.front(), last = m_table_loaders.back();
        // The top is left alone when the first loader holds the first row, is expiring, or is out
        // of view with at least k loaders live. Otherwise this pass adds a row above, and the
        // bottom has to wait for a later pass.
        const bool keeps_top =
            (count >= k && !first->IsVisible()) || first->IsExpiring() || first->Data() == rows.front();
        if (!keeps_top) {
            added = get_loader(true);
            populate_loader(added, first->Data(), -1);
        } else if ((count < k || last->IsVisible()) && !last->IsExpiring() && last->Data() != rows.back()) {
            added = get_loader(false);
            populate_loader(added, last->Data(), +1);
        }
    }
    // Must come before the start_update below, which does nothing while the flag is set.
    m_is_update_waiting = false;
    on_table_updated(added);
    if (added) {
        m_table->set_reposition_now();
        start_update();
    } else if (!IsDragging()) {
        m_scroll_view->restrict_within_bounds(false);
    }
}

UIScrollableTable::Loader UIScrollableTable::get_loader(bool insert_into_beginning) {
    const Loader loader = create_loader();
    loader->on_loader_visibility_changed_event.subscribe(this,
                                                         &UIScrollableTable::on_loader_visibility_changed_listener);
    loader->on_loader_create_finished_event.subscribe(this, &UIScrollableTable::on_loader_create_finished_listener);
    loader->on_loader_expire_finished_event.subscribe(this, &UIScrollableTable::on_loader_expire_finished_listener);
    loader->Owner().set_active(true);

    const auto& spacer = insert_into_beginning ? m_table_header : m_table_footer;
    const int height = loader->UIWidget() ? loader->UIWidget()->Height() : 0;
    Engine::SceneObject& object = loader->Owner();
    const Vec3 spacer_position = spacer->Owner().LocalPosition();
    if (insert_into_beginning) {
        m_table_loaders.insert(m_table_loaders.begin(), loader);
        object.set_sibling_index(0);
        object.set_local_position(spacer_position - Vec3(0, static_cast<float>(height), 0));
        // Placed after the loader took index 0, which pushes the loader to 1 and keeps the header
        // above every row. The footer is moved last for the same reason.
        spacer->Owner().set_sibling_index(0);
    } else {
        m_table_loaders.push_back(loader);
        object.set_sibling_index(object.Parent()->ChildCount() - 1);
        object.set_local_position(spacer_position + Vec3(0, static_cast<float>(height), 0));
        spacer->Owner().set_sibling_index(spacer->Owner().Parent()->ChildCount() - 1);
    }
    // The spacer gives up what the loader takes, so the total height holds: a spacer of 300 and a
    // loader of 120 leave 180.
    spacer->set_height(spacer->Height() - height);
    return loader;
}

// index_delta counts from the row of target_data: with the target at index 4, -1 loads row 3, 0
// the target itself and +1 row 5. Nothing is loaded if the target is no longer in the data or the
// result falls outside it.
void UIScrollableTable::populate_loader(const Loader& loader, const Row& target_data, int index_delta) {
    const Rows& rows = Data();
    const auto found = std::ranges::find(rows, target_data);
    if (found == rows.end()) return;
    const int index = static_cast<int>(found - rows.begin());
    const int row = index + index_delta;
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const bool is_new = m_last_viewed_index < index;
    loader->populate(rows[row], is_new);
    if (is_new) m_last_viewed_index = index;
}

// Callers pass their own copy, not an element of m_table_loaders: the erase shifts elements, and
// the loader is still used after it.
void UIScrollableTable::release_loader(const Loader& loader) {
    loader->on_loader_visibility_changed_event.unsubscribe(this,
                                                           &UIScrollableTable::on_loader_visibility_changed_listener);
    loader->on_loader_create_finished_event.unsubscribe(this, &UIScrollableTable::on_loader_create_finished_listener);
    loader->on_loader_expire_finished_event.unsubscribe(this, &UIScrollableTable::on_loader_expire_finished_listener);
    std::erase(m_table_loaders, loader);
    loader->return_to_pool(true);
}

// The outermost loader goes only if its inner neighbour is out of view too, so a hidden row stays
// as a margin at that end. With 7 loaders and a minimum of 5, at most two go. The spacer takes
// over each height, which keeps the remaining rows in place.
void UIScrollableTable::consolidate(bool is_header) {
    const auto& spacer = is_header ? m_table_header : m_table_footer;
    const auto count = [this] { return static_cast<int>(m_table_loaders.size()); };
    while (count() >= 2 && count() > m_min_loader_count) {
        const Loader outer = is_header ? m_table_loaders.front() : m_table_loaders.back();
        const Loader inner = is_header ? m_table_loaders[1] : m_table_loaders[count() - 2];
        if (outer->IsVisible() || inner->IsVisible() || outer->IsBusy()) return;
        spacer->set_height(spacer->Height() + (outer->UIWidget() ? outer->UIWidget()->Height() : 0));
        release_loader(outer);
    }
}

// Acts only when a row leaves the view. At or below the minimum nothing is trimmed, but a pass
// still starts, since an end may now need another row.
void UIScrollableTable::on_loader_visibility_changed_listener(Loader loader, bool is_visible) {
    if (!Owner().IsActiveInHierarchy() || is_visible) return;
    m_table->set_reposition_now();
    if (static_cast<int>(m_table_loaders.size()) > m_min_loader_count) {
        if (!is_live(loader)) return;
        consolidate(true);
        consolidate(false);
    }
    start_update();
}

void UIScrollableTable::on_loader_create_finished_listener(Loader loader) {
    const auto found = std::ranges::find(m_table_loaders, loader);
    if (found == m_table_loaders.end()) return;
    const int index = static_cast<int>(found - m_table_loaders.begin());
    const int count = static_cast<int>(m_table_loaders.size());
    // Negative when the row outgrew its default: a default of 100 and a measured 150 give -50, and
    // the spacer shrinks by 50.
    const int growth = loader->DefaultUIWidgetHeight() - (loader->UIWidget() ? loader->UIWidget()->Height() : 0);
    // The spacer on the loader's own side absorbs the change: of 5 loaders, indexes 0 to 2 go to
    // the header, 3 and 4 to the footer.
    const auto& spacer = count / 2 < count - index ? m_table_header : m_table_footer;
    spacer->set_height(spacer->Height() + growth);
    start_update();
    m_table->set_reposition_now();
}

void UIScrollableTable::on_loader_expire_finished_listener(Loader loader) {
    if (!is_live(loader)) return;
    release_loader(loader);
    start_update();
    refresh_data();
    m_table->set_reposition_now();
}

void UIScrollableTable::reset() {
    if (m_panel) {
        const Vec3 at = m_panel->Owner().LocalPosition();
        const float y = m_scroll_view->CanMoveVertically() ? m_scroll_view->YMin() : at.y;
        Engine::SpringPanel::begin(m_panel->Owner(), Vec3(at.x, y, at.z), 16);
    }
    m_table_footer->set_height(0);
    m_table_header->set_height(0);
    for (const Loader& loader : std::exchange(m_table_loaders, {})) {
        if (!loader) continue;
        loader->on_loader_visibility_changed_event.unsubscribe(
            this, &UIScrollableTable::on_loader_visibility_changed_listener);
        loader->on_loader_create_finished_event.unsubscribe(this,
                                                            &UIScrollableTable::on_loader_create_finished_listener);
        loader->on_loader_expire_finished_event.unsubscribe(this,
                                                            &UIScrollableTable::on_loader_expire_finished_listener);
        loader->return_to_pool(true);
    }
}

// Reaches only a row that has a live loader; for others it ends without moving. The panel moves
// opposite to the row, so a loader at y -400 sends the panel to y 400. Both exits clear
// m_scroll_to_data.
Engine::Routine UIScrollableTable::scroll_to_data_coroutine(Row data, Node /*target*/) {
    const auto loader = get_widget(data).as<WidgetTableLoader>();
    if (!m_scroll_view->CanMoveVertically() || !loader || !m_panel) {
        m_scroll_to_data = {};
        co_return;
    }
    const auto spring = Engine::SpringPanel::begin(m_panel->Owner(), -loader->Owner().LocalPosition(), 16);
    while (spring && spring->IsEnabled()) co_await Wait::frame();
    m_scroll_to_data = {};
}

// Repositioner

void TableRepositioner::describe(Engine::TypeInfo<TableRepositioner>& type) {
    type.base<Engine::Component>();
}

void TableRepositioner::on_changed() {
    m_table->set_reposition_now();
}

void TableRepositioner::on_create() {
    m_table = Owner().get_component<Engine::KitTable>();
    if (!m_table) return;
    for (const auto& widget : Owner().get_components_in_children<Engine::KitWidget>(true))
        widget->on_size_changed_event.subscribe(this, &TableRepositioner::on_changed);
    // The object's own table is left out, because its reposition event would ask for another
    // reposition each time.
    for (const auto& table : Owner().get_components_in_children<Engine::KitTable>(true))
        if (table != m_table) table->on_reposition_event.subscribe(this, &TableRepositioner::on_changed);
}

}  // namespace Trel
