#pragma once

#include <map>

#include "game/content/resources/resource_base.h"
#include "game/content/resources/sound_type.h"
#include "ui/core/views/mutex.h"
#include "ui/core/views/ui_source.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/hud/flyoffs/flyoff_depth.h"

namespace Engine {
class KitPanel;
class KitTable;
class KitTweener;
class ParticleSystem;
}  // namespace Engine

namespace Trel {

class WidgetButtonBase;

/// A full view. It is shown, dismissed, or tombstoned (hidden, but still open) while another covers it.
class UIBase : public ResourceBase, public IAssetLoaderWithArgs {
public:
    using Args = Engine::Args;
    using Source = Trel::UISource;
    using Node = Engine::Ref<Engine::SceneObject>;
    using Label = Engine::Ref<Engine::KitLabel>;
    using Button = Engine::Ref<Engine::KitButton>;
    using Slot = Engine::RoutineHandle;

    static constexpr std::string_view CLASS_NAME_POPUP = "PopupBase";
    static constexpr std::string_view CLASS_NAME_SCREEN = "ScreenBase";
    static constexpr std::string_view CLASS_NAME_TUTORIAL = "TutorialBase";
    static constexpr std::string_view CLASS_NAME_UI_BASE = "UIBase";

    static void describe(Engine::TypeInfo<UIBase>& type);

    virtual Trel::FlyoffDepth FlyoffDepth() const { return Trel::FlyoffDepth::Invalid; }
    /// The code for what the view does by itself, and that of its close button.
    virtual Source UISource() const { return Source::Invalid; }
    virtual Source UISourceDismiss() const { return Source::Invalid; }
    virtual bool RequireShowSource() const { return false; }
    virtual bool RequireDismissSource() const { return false; }
    /// The `CLASS_NAME_` of its kind, if it has one.
    virtual std::string_view CategoryKey() const { return {}; }

    // Life cycle

    /// From one frame after its show, while its tweens may still play.
    virtual bool IsIdle() const { return Owner().IsActiveSelf() && !IsTransitioning(); }
    bool IsShowInProgress() const { return static_cast<bool>(m_wait_for_show_complete); }
    bool IsDismissInProgress() const { return static_cast<bool>(m_wait_for_dismiss_complete); }
    bool IsTransitioning() const { return IsShowInProgress() || IsDismissInProgress(); }
    bool IsTombstoned() const { return m_is_tombstoned; }
    /// On the screen, and not leaving it.
    bool IsUp() const { return IsActiveAndEnabled() && !IsDismissInProgress(); }
    /// Of the show that opened it; a resurrection keeps it.
    Source ShowSource() const { return m_show_source; }
    Source DismissSource() const { return m_dismiss_source; }

    Engine::AsyncHandle<> load_assets_async(const Args&) override { return {}; }
    /// A view that is up, or still leaving, only refreshes. One that throws is hidden, and the screens go home.
    virtual void show(const Args& args);
    void invoke_show(const Args& args);
    void dismiss(Source source);
    /// A dismissal under way ends now, as if its tweens had played: for a game that is about to be left.
    void finish_dismiss();
    /// Its input is off meanwhile.
    Slot wait_to_dismiss(float seconds, Source source);
    void tombstone();
    /// Only with a manager's resurrect code.
    void resurrect(Source source);
    virtual void on_dismiss_click() { dismiss(UISourceDismiss()); }
    /// Whether it took the back key.
    virtual bool navigate_backwards();
    virtual void refresh() {}
    virtual void refresh(const Args&) { refresh(); }
    void wait_to_refresh(float seconds);

    // Game seconds, by a `CLASS_NAME_`, a template's path or the class of a view without one; -1 for never.

    static double get_time_show(std::string_view key);
    static double get_time_dismiss(std::string_view key);
    static double get_time_show_popup() { return get_time_show(CLASS_NAME_POPUP); }
    static double get_time_show_screen() { return get_time_show(CLASS_NAME_SCREEN); }
    static double get_time_show_tutorial() { return get_time_show(CLASS_NAME_TUTORIAL); }
    static double get_time_dismiss_popup() { return get_time_dismiss(CLASS_NAME_POPUP); }
    static double get_time_dismiss_screen() { return get_time_dismiss(CLASS_NAME_SCREEN); }
    static double get_time_dismiss_tutorial() { return get_time_dismiss(CLASS_NAME_TUTORIAL); }
    /// Shown or dismissed within the last `buffer` seconds.
    static bool is_recent(std::string_view key, double buffer);
    double TimeShown() const { return get_time_show(OwnKey()); }
    double TimeDismissed() const { return get_time_dismiss(OwnKey()); }
    double SecondsShown() const;
    double SecondsSinceLastDismissed() const;

    // Input

    Mutex& MutexInput();
    bool IsInputDisabled() const { return m_mutex_input && m_mutex_input->IsLocked(); }
    int NumDisableInputRequests() const { return m_mutex_input ? m_mutex_input->NumLockRequests() : 0; }
    void disable_input(const Node& requester) { MutexInput().latch(requester); }
    void disable_input(const Mutex::Behaviour& requester, const Slot& routine);
    /// For the requester to run: the request passes to the routine that it has started a frame later.
    Engine::Routine disable_input_routine(Mutex::Behaviour requester, Engine::Delegate<Slot()> get_coroutine);
    void enable_input(const Node& requester) { MutexInput().release(requester); }
    void enable_input(const Mutex::Behaviour& requester, const Slot& routine);
    void enable_input(const Node& requester, float delay) { MutexInput().release(requester, delay); }
    void enable_input(const Node& requester, Slot& slot, float delay) { MutexInput().release(requester, slot, delay); }
    /// Its own lock's, then those of its button widgets whose input is disabled.
    void validate_disable_input_requests();

    const std::vector<Button>& Buttons() { return Touchables().buttons; }
    const std::vector<Engine::Ref<Engine::BoxCollider>>& BoxColliders() { return Touchables().box_colliders; }
    /// Those whose click calls this view's method of that name.
    std::vector<Button> get_buttons(std::string_view action);
    Button get_button(std::string_view action);
    /// The button widgets below it, inactive ones too.
    const std::vector<Engine::Ref<WidgetButtonBase>>& WidgetsButton();
    std::vector<Engine::Ref<WidgetButtonBase>> get_widgets_button(std::string_view action);
    Engine::Ref<WidgetButtonBase> get_widget_button(std::string_view action);
    Node TransformButtonDismiss() const;
    bool IsDisableHudTopRequested() const { return m_disable_hud_top; }
    bool IsDisableHudBottomRequested() const { return m_disable_hud_bottom; }

    // Occlusion

    int DepthPanelFore() const;
    Engine::Ref<Engine::KitPanel> get_front_panel() const;
    int get_front_panel_depth() const;
    bool is_occluded(const Engine::Ref<UIBase>& other) const;
    bool is_occluded_by_popup() const;
    bool is_occluded_by_screen() const;
    bool is_occluded_by_tutorial() const;
    bool is_obstructed_by_any() const {
        return is_occluded_by_popup() || is_occluded_by_screen() || is_occluded_by_tutorial();
    }

    // Countdowns, which follow `get_timer_seconds`. Starting one replaces the label's last.

    void start_timer(const Label& label, double seconds);
    void start_timer(const Label& label) { start_timer(label, get_timer_seconds(label)); }
    void start_timer(const std::vector<Label>& labels);
    void start_timer(const std::vector<Label>& labels, double seconds);
    void stop_timer(const Label& label, bool reset);

    /// Dropped while the last one of any view still rises.
    void show_flyoff_text(std::string text, const Node& origin, float delay);

    bool is_active(const Slot& routine) const override;
    void stop_all_coroutines() override;
    void on_stop_all_coroutines() override;
    void on_resource_attached(Node) override {
        m_touchables.reset();
        m_widgets_button.reset();
    }

protected:
    // Overrides of these call the base first.
    virtual void add_listeners();
    virtual void remove_listeners();
    virtual void on_show_start();
    virtual void on_show_complete() { add_listeners(); }
    virtual void on_dismiss_start();
    virtual void on_dismiss_complete();
    virtual void on_tombstone() { Owner().set_active(false); }
    /// Called instead of a show for one whose `on_tombstone` left its object active: it only hid what it draws, and
    /// brings that back as it was.
    virtual void on_resurrect_in_place() {}
    virtual void on_wait_for_show_tweens_complete() { m_wait_for_show_tweens_complete = {}; }
    virtual void on_wait_to_refresh();
    /// The show has thrown, and the view is hidden again.
    virtual void on_show_failed() {}

    virtual double get_timer_seconds(const Label&) { return 0; }
    /// The duration is its argument 0; empty for the bare duration.
    virtual std::string get_timer_format(const Label&) { return {}; }
    virtual void on_timer_changed(const Label&, double /*seconds*/) {}
    virtual void on_timer_complete(const Label&) {}

    virtual void refresh_debug() {}
    /// Shows the debug tables in debug builds while the tester has not hidden the debug tools, hides them otherwise.
    void refresh_debug_tables();
    /// Until the next refresh, whatever the build.
    void hide_debug_tables();
    virtual void toggle_additional_input(bool /*is_available*/) {}
    virtual void on_midnight_updated_listener() { refresh(); }
    virtual void on_pause_listener() {}
    virtual void on_unpause_listener() {}
    virtual void on_save_system_load_finished_listener() {}

    void on_disable() override;
    void on_destroy() override;

    Args m_show_args;
    std::vector<Engine::Ref<Engine::KitTweener>> m_tweens_show, m_tweens_dismiss;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particle_systems;

private:
    using Times = std::map<std::string, double, std::less<>>;

    const std::string& OwnKey() const { return ResourceFilePath().empty() ? ClassName() : ResourceFilePath(); }
    bool CanLeave() const { return !IsDismissInProgress() && (Owner().IsActiveSelf() || m_is_tombstoned); }
    const UIHelper::TouchTargets& Touchables();
    void record_time(Times& times) const;
    void end_show();
    void end_dismiss();
    void on_wait_to_dismiss();
    void toggle_input(bool is_locked);
    /// Of the bars that the template names.
    void toggle_hud_input(bool enable);
    Engine::Routine watch_input_routine();
    Engine::Routine timer_routine(Label label, double seconds);

    static inline Times s_time_show, s_time_dismiss;
    static inline double s_flyoff_cooldown_end = 0;

    SoundType m_on_show_sound = SoundType::Invalid, m_on_dismiss_sound = SoundType::Invalid;
    float m_on_show_sound_delay = 0;
    bool m_disable_hud_top = false, m_disable_hud_bottom = false;
    Engine::Ref<Engine::KitPanel> m_panel_fore;
    Button m_button_dismiss;
    Node m_transform_dismiss;
    std::vector<Engine::Ref<Engine::KitTable>> m_tables_debug;

    Source m_show_source = Source::Invalid, m_dismiss_source = Source::Invalid;
    Source m_wait_to_dismiss_source = Source::Invalid;
    bool m_is_tombstoned = false;
    Slot m_wait_for_show_complete, m_wait_for_show_tweens_complete, m_wait_for_dismiss_complete;
    Slot m_wait_to_dismiss, m_wait_to_refresh, m_coroutine_mutex;
    std::unique_ptr<Mutex> m_mutex_input;
    std::optional<UIHelper::TouchTargets> m_touchables;
    std::optional<UIHelper::TouchTargets> m_locked_touchables;
    std::optional<std::vector<Engine::Ref<WidgetButtonBase>>> m_widgets_button;
    std::map<const Engine::KitLabel*, Slot> m_label_coroutines;
};

}  // namespace Trel
