#pragma once

#include <map>

#include "game/content/resources/resource_base.h"
#include "game/economy/currencies/currency_type.h"
#include "ui/core/views/mutex.h"
#include "ui/core/views/ui_source.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/hud/flyoffs/flyoff_depth.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

class UIBase;
class WidgetButtonBase;

/// A reusable piece of a view: shown and dismissed with tweens, with an input lock and countdown labels.
class WidgetBase : public ResourceBase {
public:
    using Node = Engine::Ref<Engine::SceneObject>;
    using Label = UIHelper::Label;

    static void describe(Engine::TypeInfo<WidgetBase>& type);

    /// Its own object is active, and it has settled.
    virtual bool IsIdle() const { return Owner().IsActiveSelf() && !IsTransitioning(); }
    /// The same, and all above it is active too.
    bool IsShowing() const { return Owner().IsActiveInHierarchy() && !IsTransitioning(); }
    bool IsShowInProgress() const { return static_cast<bool>(m_wait_for_show_complete); }
    bool IsDismissInProgress() const { return static_cast<bool>(m_wait_for_dismiss_complete); }
    bool IsTransitioning() const { return IsShowInProgress() || IsDismissInProgress(); }
    bool IsOnScreen() const;
    bool is_tweening() const;
    virtual Trel::FlyoffDepth FlyoffDepth() const;

    /// The view that it lies in, if any.
    Engine::Ref<UIBase> get_ui_base() const;
    template <class T>
    Engine::Ref<T> get_ui_base() const {
        return get_ui_base().template as<T>();
    }
    template <class T>
    bool is_ui_base() const {
        return static_cast<bool>(get_ui_base<T>());
    }
    UISource get_ui_base_source() const;

    void show(bool is_tween_skipped = false);
    void dismiss(bool is_tween_skipped = false);
    /// Each replaces its own pending call.
    void wait_to_dismiss(float delay);
    void wait_to_refresh(float delay);
    /// Redraws it from its data. Overrides call the base first.
    virtual void refresh() {}

    // Input

    Mutex& MutexInput();
    bool IsInputDisabled() { return m_mutex_input && m_mutex_input->IsLocked(); }
    void disable_input(const Node& requester) { MutexInput().latch(requester); }
    void disable_input(const Mutex::Behaviour& requester, const Engine::RoutineHandle& routine) {
        MutexInput().latch(requester, routine);
    }
    /// For a routine to run that locks the widget for its own life, and so knows its handle only a frame later.
    Engine::Routine disable_input(Mutex::Behaviour requester, Engine::Delegate<Engine::RoutineHandle()> get_routine);
    void enable_input(const Node& requester) { MutexInput().release(requester); }
    void enable_input(const Node& requester, float delay) { MutexInput().release(requester, delay); }
    void enable_input(const Mutex::Behaviour& requester, const Engine::RoutineHandle& routine) {
        MutexInput().release(requester, routine);
    }

    /// Drops the requests of holders that are gone.
    void validate_disable_input_requests() {
        if (m_mutex_input) m_mutex_input->validate_requests();
    }

    const std::vector<Engine::Ref<Engine::KitButton>>& Buttons() { return touch_targets().buttons; }
    /// The button widgets below it, inactive ones too.
    const std::vector<Engine::Ref<WidgetButtonBase>>& WidgetsButton();
    std::vector<Engine::Ref<WidgetButtonBase>> get_widgets_button(std::string_view method_name);
    Engine::Ref<WidgetButtonBase> get_widget_button(std::string_view method_name);
    /// Those that call this widget's method of that name.
    std::vector<Engine::Ref<Engine::KitButton>> get_buttons(std::string_view method_name);
    Engine::Ref<Engine::KitButton> get_button(std::string_view method_name);
    /// Dragging the widget then scrolls that view.
    void assign_scroll_view(const Engine::Ref<Engine::KitScrollView>& scroll_view);

    // Countdowns, which follow `get_timer_seconds`. A label has one at a time.

    void start_timer(UIHelper::Labels labels);
    void start_timer(UIHelper::Labels labels, double seconds);
    void stop_timer(const Label& label);

    // Rising texts. While one of any widget rises, the next is dropped.

    void show_flyoff_text(const std::string& text) { show_flyoff_text(text, &Owner()); }
    void show_flyoff_text(const std::string& text, const Node& origin);
    void show_flyoff_text_currency(CurrencyType currency_type, const std::string& text, const Node& origin);

    void on_resource_attached(Node /*resource*/) override {
        m_touch_targets.reset();
        m_widgets_button.reset();
    }
    void return_to_pool(bool send_to_recycling = true) override;
    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    virtual void add_listeners();
    virtual void remove_listeners();
    virtual void on_pause_listener() {}
    virtual void on_unpause_listener() { refresh(); }

    virtual void on_show_start();
    virtual void on_dismiss_start();
    /// These answer the seconds until the show or the dismissal is complete.
    virtual float play_tweens_show(bool is_skipped) { return play_tweens(m_tweens_show, is_skipped); }
    virtual float play_tweens_dismiss(bool is_skipped) { return play_tweens(m_tweens_dismiss, is_skipped); }
    virtual void stop_tweens();
    TweenHelper::List& TweensShow() { return m_tweens_show; }
    TweenHelper::List& TweensDismiss() { return m_tweens_dismiss; }
    virtual void send_events_on_show() {}
    virtual void send_events_on_dismiss() {}

    /// For input that is neither a collider nor a button.
    virtual void toggle_additional_input(bool /*is_available*/) {}

    virtual std::string get_timer_format(const Label&) const { return {}; }
    virtual double get_timer_seconds(const Label&) const { return 0; }
    virtual void on_timer_changed(const Label&, double /*seconds*/) {}
    virtual void on_timer_complete(const Label&) {}

private:
    float play_tweens(const TweenHelper::List& tweens, bool is_skipped) const;
    bool take_tween_skip();
    void on_show_complete();
    void on_dismiss_complete();

    const UIHelper::TouchTargets& touch_targets();
    void toggle_input(bool is_locked);
    Engine::Routine watch_input_routine();
    Engine::Routine timer_routine(Label label, double seconds);

    /// In frame time.
    static inline double s_flyoff_cooldown_end = 0;

    TweenHelper::List m_tweens_show, m_tweens_dismiss;
    mutable Engine::Ref<UIBase> m_ui_base;
    float m_is_visible_padding = 0;

    std::optional<UIHelper::TouchTargets> m_touch_targets;
    std::optional<UIHelper::TouchTargets> m_touch_targets_locked;  // what the closed input lock switched off
    std::optional<std::vector<Engine::Ref<WidgetButtonBase>>> m_widgets_button;
    std::optional<Mutex> m_mutex_input;
    std::map<const Engine::KitLabel*, Engine::RoutineHandle> m_label_coroutines;
    Engine::RoutineHandle m_coroutine_mutex, m_wait_for_show_complete, m_wait_for_dismiss_complete, m_wait_to_dismiss,
        m_wait_to_refresh;
    bool m_is_tween_skipped = false;
};

}  // namespace Trel
