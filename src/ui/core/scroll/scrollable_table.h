#pragma once

#include "ui/core/scroll/scroll_view_layout.h"

namespace Engine {
class KitTable;
class KitWidget;
class SpringPosition;
class TweenScale;
}  // namespace Engine

namespace Trel {

/// The visuals of one row of a table, which its loader creates.
class WidgetTableScrollable : public ResourceBase {
public:
    using Row = ScrollViewLayoutBase::Row;

    /// Of its parents, found on first use.
    Engine::Ref<Engine::KitScrollView> ScrollView();
    void set_scroll_view(Engine::Ref<Engine::KitScrollView> scroll_view) { m_scroll_view = std::move(scroll_view); }
    virtual Row Data() const = 0;
    virtual void populate(Row data) = 0;
    void return_to_pool(bool send_to_recycling = true) override;

private:
    Engine::Ref<Engine::KitScrollView> m_scroll_view;
};

/// A live row of a table: it creates the row's visuals, takes their height, and says when it scrolls into or out of
/// view.
class WidgetTableLoader : public ResourceBase, public IScrollable, public IQuickScrollable {
public:
    using Row = ScrollViewLayoutBase::Row;
    using Loader = Engine::Ref<WidgetTableLoader>;

    static void describe(Engine::TypeInfo<WidgetTableLoader>& type);

    Engine::Event<Loader, bool> on_loader_visibility_changed_event;
    Engine::Event<Loader> on_loader_create_finished_event;
    Engine::Event<Loader> on_loader_expire_finished_event;

    void populate(Row data, bool is_new);
    /// Shrinks away, unless it is out of view, and then empties.
    void expire();
    void reset();
    void return_to_pool(bool send_to_recycling = true) override;

    bool IsVisible() const override;
    bool IsBusy() const { return m_is_busy; }
    bool IsExpiring() const { return m_is_expiring; }
    const Row& Data() const { return m_data; }
    const Engine::Ref<WidgetTableScrollable>& WidgetVisuals() const { return m_widget_visuals; }
    Engine::Ref<Engine::SpringPosition> SpringPosition();
    const Engine::Ref<Engine::SceneObject>& Transform() const { return m_transform; }
    const Engine::Ref<Engine::KitWidget>& UIWidget() const { return m_ui_widget; }
    int DefaultUIWidgetHeight() const { return m_default_ui_widget_height; }

protected:
    void on_create() override;
    void on_update() override;
    virtual Engine::Ref<WidgetTableScrollable> create_widget_visual(const Row& data) = 0;

private:
    Engine::Routine finish_create_routine(float delay);
    Engine::Routine finish_expire_routine(float delay);
    void on_table_reposition_listener();
    void reset_tween_scale();
    void set_up();

    Engine::Ref<Engine::SceneObject> m_anchor_widget;
    Row m_data;
    bool m_is_new = false;
    bool m_is_setup = false;
    bool m_previous_visibility = false;
    bool m_is_busy = false;
    bool m_is_expiring = false;
    Engine::Ref<Engine::SpringPosition> m_spring_position;
    Engine::Ref<Engine::KitTable> m_table;
    Engine::Ref<Engine::SceneObject> m_transform;
    Engine::Ref<Engine::KitWidget> m_ui_widget;
    Engine::Ref<Engine::TweenScale> m_tween_scale;
    Engine::Ref<WidgetTableScrollable> m_widget_visuals;
    int m_default_ui_widget_height = 0;
    Engine::RoutineHandle m_finish;
};

/// A list whose rows differ in height. It keeps a few live loaders, and two spacers that stand for the rows above and
/// below them.
class UIScrollableTable : public ScrollViewLayoutBase {
public:
    using Loader = WidgetTableLoader::Loader;

    static void describe(Engine::TypeInfo<UIScrollableTable>& type);

    bool IsBusy() const override;
    /// The live loader of that row, if any.
    Engine::Ref<ResourceBase> get_widget(const Row& data) const override;
    Engine::Ref<ResourceBase> get_widget(int data_index) const override;
    const std::vector<Loader>& TableLoaders() const { return m_table_loaders; }
    const Engine::Ref<Engine::KitWidget>& TableHeader() const { return m_table_header; }
    const Engine::Ref<Engine::KitWidget>& TableFooter() const { return m_table_footer; }
    /// Back to the top, with no live loader.
    void reset();

protected:
    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    Engine::Routine scroll_to_data_coroutine(Row data, Node target) override;
    /// A new, inactive loader under the table.
    virtual Loader create_loader() = 0;
    virtual void on_table_updated(const Loader& /*loader*/) {}
    virtual void refresh_data() {}

    int m_min_loader_count = 5;
    Engine::Ref<Engine::KitWidget> m_table_header, m_table_footer;
    Engine::Ref<Engine::KitTable> m_table;
    std::vector<Loader> m_table_loaders;
    int m_last_viewed_index = -1;

private:
    void start_update();
    Engine::Routine update_routine();
    Loader get_loader(bool insert_into_beginning);
    void populate_loader(const Loader& loader, const Row& target_data, int index_delta);
    void release_loader(const Loader& loader);
    void consolidate(bool is_header);
    bool is_live(const Loader& loader) const;

    void on_table_reposition_listener() { start_update(); }
    void on_loader_visibility_changed_listener(Loader loader, bool is_visible);
    void on_loader_create_finished_listener(Loader loader);
    void on_loader_expire_finished_listener(Loader loader);

    bool m_is_update_waiting = false;
    Engine::RoutineHandle m_update;
};

/// Lays its table out again whenever something in it changes size.
class TableRepositioner : public Engine::Component {
public:
    static void describe(Engine::TypeInfo<TableRepositioner>& type);

protected:
    void on_create() override;

private:
    void on_changed();

    Engine::Ref<Engine::KitTable> m_table;
};

}  // namespace Trel
