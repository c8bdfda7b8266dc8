#pragma once

#include "game/spine/managers/manager_singleton.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/views/view_stack.h"

namespace Trel {

/// Creates screens, keeps them for good, and stacks the open ones. An empty stack falls back to the home screen.
class ScreenManager : public ManagerSingleton<ScreenManager> {
public:
    using Args = Engine::Args;
    using Screen = Engine::Ref<ScreenBase>;

    static constexpr float SCREEN_BUFFER = 0.75f;

    static inline Engine::Event<> on_screens_queued_event;
    /// A show asked for, before its screen has loaded: a screen that takes frames to come in can keep what stands in
    /// sight meanwhile as it will show it.
    static inline Engine::Event<const ScreenID&, const Args&> on_screen_request_event;

    static void describe(Engine::TypeInfo<ScreenManager>& type);
    static void setup();

    static const ScreenID& HomeScreenID() { return s_home_screen_id; }
    static void set_home_screen_id(ScreenID screen_id) { s_home_screen_id = std::move(screen_id); }

    /// Dropped while any screen is being created.
    static void show(const ScreenID& screen_id, const Args& args = {});
    template <class T>
    static void show(const Args& args = {}) {
        show(ScreenID::from_class<T>(), args);
    }
    static void show_if_instantiated(const ScreenID& screen_id, const Args& args = {});
    /// In the next frame, or after `prior`. Any screen's show cancels it.
    static void wait_to_show(const ScreenID& screen_id, const Args& args = {});
    static void wait_to_show(Slot prior, const ScreenID& screen_id, const Args& args = {});
    static Engine::LoadHandle<ScreenBase> preload(const ScreenID& screen_id);
    /// The download screen stays off the stack.
    static void show_loading_dlc(std::string label, Engine::Action<> on_download_finished, bool auto_dismiss);

    /// Gives each screen above it the back key, and stops at one that refuses.
    static void go_back_to(const ScreenID& screen_id, const Args& args = {}, Engine::Action<> on_complete = nullptr);
    static void go_back_to_home(const Args& args = {}) { go_back_to(HomeScreenID(), args); }
    static void dismiss(const ScreenID& screen_id, UISource source);
    template <class T>
    static void dismiss(UISource source) {
        dismiss(ScreenID::from_class<T>(), source);
    }
    static bool navigate_backwards() { return s_screen_stack.Top() && s_screen_stack.Top()->navigate_backwards(); }
    /// Raises the queued event, and again every second until the UI is calm.
    static void queue_pending_screens(UISource source, float delay);
    static bool toggle_input_top_screen(const UIBase::Node& requester, bool enable);
    static void validate_disable_input_requests();

    static Screen get_active() { return s_screen_stack.Active(); }
    /// Only while it is up.
    static Screen get(const ScreenID& screen_id) { return s_screen_stack.find_up(screen_id); }
    template <class T>
    static Engine::Ref<T> get(const ScreenID& screen_id = ScreenID::from_class<T>()) {
        return get(screen_id).template as<T>();
    }
    static bool is_active(const ScreenID& screen_id) { return !IsLoadingDLCScreenActive() && get(screen_id); }
    template <class T>
    static bool is_active() {
        return !IsLoadingDLCScreenActive() && s_screen_stack.is_any_up<T>();
    }
    static bool IsHomeScreenActive() { return is_active(HomeScreenID()); }
    static bool IsLoadingDLCScreenActive();
    static bool IsInstantiating() { return !s_instantiating_screens.empty(); }
    static bool is_any_active() { return s_screen_stack.is_any_up(); }
    static bool is_any_active(const std::vector<ScreenID>& screen_ids);
    static bool is_any_recent(float buffer) { return UIBase::is_recent(UIBase::CLASS_NAME_SCREEN, buffer); }
    static bool is_any_transitioning() { return IsInstantiating() || s_screen_stack.is_any_transitioning(); }
    static bool is_home_screen(const Screen& screen);
    static bool is_instantiated(const ScreenID& screen_id) { return s_screens.contains(screen_id.FilePath()); }
    static bool is_on_stack(const ScreenID& screen_id);

    bool is_active(const Slot& routine) const override;

private:
    static void invoke_show(const Screen& screen, const Args& args);
    /// Creates and caches the screen, then hands it to `on_instantiated` when one is given.
    static Engine::LoadHandle<ScreenBase> instantiate_screen_async(
        const ScreenID& screen_id, bool is_preload, Engine::Action<const Screen&, const Args&> on_instantiated,
        const Args& args);
    static void on_screen_show_start(const Screen& screen);
    static void on_screen_dismiss_listener(const Screen& screen);
    static void on_popup_dismiss_listener(const Engine::Ref<PopupBase>&);
    static bool show_pending_screens();
    static Engine::Routine go_back_routine(ScreenID screen_id, Args args, Engine::Action<> on_complete);
    void OnLocalize();

    static inline std::map<std::string, Screen> s_screens;
    static inline std::map<std::string, Engine::LoadHandle<ScreenBase>> s_instantiating_screens;
    static inline ViewStack<ScreenBase> s_screen_stack;
    static inline Engine::LoadHandle<UIBase> s_screen_loading_dlc_handle;
    static inline ScreenID s_home_screen_id;
    static inline Slot s_coroutine_go_back, s_wait_to_show, s_wait_to_show_pending_screens;
    static inline UISource s_pending_source = UISource::Invalid;

    UIBase::Node m_screens_root;
    ResourceID m_screen_loading_dlc_id;
};

/// Opens a screen from a button.
class NavigationScreen : public Ostrik::ValidationBehavior {
public:
    static void describe(Engine::TypeInfo<NavigationScreen>& type);

    void on_click_show_screen() { ScreenManager::show(m_screen_id, {m_source, m_screen_show_arg}); }
    void on_click_toggle_screen();

private:
    ScreenID m_screen_id;
    std::string m_screen_show_arg;
    UISource m_source = UISource::NavigationButton;
};

}  // namespace Trel
