#pragma once

#include <unordered_map>

#include "game/spine/managers/manager_singleton.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/views/view_stack.h"

namespace Trel {

class ToastBase;

class ScreenBase;

/// Creates popups, keeps them for good, and stacks the open ones, of which only the top is seen. Pending ones wait
/// until the player is not busy.
class PopupManager : public ManagerSingleton<PopupManager> {
public:
    using Args = Engine::Args;
    using Popup = Engine::Ref<PopupBase>;
    /// The texts after a null one move up.
    using Text = const std::optional<std::string>&;

    static constexpr float POPUP_BUFFER = 0.75f;

    static inline Engine::Event<> on_popups_queued_event;

    static void describe(Engine::TypeInfo<PopupManager>& type);
    static void setup();

    static void show(const PopupID& popup_id, const Args& args = {});
    template <class T>
    static void show(const Args& args = {}) {
        show(PopupID::from_class<T>(), args);
    }
    static Engine::LoadHandle<PopupBase> preload(const PopupID& popup_id);
    static void show_confirmation_popup(Text title, Text message_00, Text message_01, Engine::Action<> on_confirm,
                                        Engine::Action<> on_cancel);
    static bool IsPopupGenericAvailable();
    /// Skipped until the game is playable.
    static void show_generic_message_popup(Text title, Text message_00, Text message_01 = {});
    static void show_quit_popup(UISource source) { Data()->show_quit_popup_internal(source); }

    /// Brings nothing back, and shows nothing that is pending.
    static void dismiss_all(Engine::Action<> on_complete = nullptr);
    static bool dismiss_active();
    /// Takes it off the stack without a dismiss.
    static void forget(const Popup& popup);
    /// Brings back a tombstoned top, but not while a screen is being created.
    static bool resurrect_top();
    /// True too when there is none.
    static bool navigate_backwards() { return !s_popup_stack.Top() || s_popup_stack.Top()->navigate_backwards(); }
    static bool toggle_input_top_popup(const UIBase::Node& requester, bool enable);
    static void validate_disable_input_requests();

    /// One that is pending already moves, and takes the new arguments. It is shown with them, and with the source of
    /// the showing after them.
    static void add_pending_popup(const PopupID& popup_id, bool insert_at_first, Args args = {});
    static void clear_pending_popup(const PopupID& popup_id) {
        std::erase(s_pending_popups, popup_id);
        s_pending_args.erase(popup_id);
    }
    static bool is_pending(const PopupID& popup_id) { return std::ranges::count(s_pending_popups, popup_id) > 0; }
    static bool IsPopupPending() { return !s_pending_popups.empty(); }
    /// Tries after `delay`, and then every second until the UI is calm.
    static void queue_pending_popups(UISource source, float delay);
    /// Whether the UI was calm; if so the first, if any, is shown.
    static bool show_pending_popups(UISource source);

    static Popup get_active() { return s_popup_stack.Active(); }
    static Popup get(const PopupID& popup_id) { return s_popup_stack.find_up(popup_id); }
    template <class T>
    static Engine::Ref<T> get(const PopupID& popup_id = PopupID::from_class<T>()) {
        return get(popup_id).template as<T>();
    }
    static bool is_active(const PopupID& popup_id) { return !!get(popup_id); }
    template <class T>
    static bool is_active() {
        return s_popup_stack.is_any_up<T>();
    }
    static bool is_any_active(bool include_tombstone);
    static bool is_any_active(const std::vector<PopupID>& popup_ids);
    static bool is_any_recent(float buffer) { return UIBase::is_recent(UIBase::CLASS_NAME_POPUP, buffer); }
    static bool is_any_transitioning() { return IsInstantiating() || s_popup_stack.is_any_transitioning(); }
    static bool IsInstantiating() { return !s_instantiating_popups.empty(); }
    static float GlobalDismissDelay() { return Data() ? Data()->m_global_dismiss_delay : 0; }

    bool is_active(const Slot& routine) const override { return routine && routine == s_wait_to_show; }

protected:
    virtual void on_setup() {}
    virtual void show_quit_popup_internal(UISource source) { show(m_popup_quit_id, {source}); }

private:
    static Engine::LoadHandle<PopupBase> instantiate_popup_async(const PopupID& popup_id, const Args& args);
    static void show_cached(const Popup& popup, const Args& args);
    static void on_popup_show_start(const Popup& popup);
    static void on_popup_dismiss_listener(const Popup& popup);
    static void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    static void on_unpause_listener() { queue_pending_popups(UISource::PopupManagerMainUnpause, 0.1f); }
    static void on_toast_dismiss_listener(const Engine::Ref<ToastBase>&) {
        queue_pending_popups(UISource::PopupManagerToastDismiss, 0.1f);
    }
    static void on_save_system_load_started_listener() { dismiss_all(); }

    static inline std::map<std::string, Popup> s_popups;
    static inline std::map<std::string, Engine::LoadHandle<PopupBase>> s_instantiating_popups;
    static inline ViewStack<PopupBase> s_popup_stack;
    static inline std::vector<PopupID> s_pending_popups;
    static inline std::unordered_map<PopupID, Args, std::hash<ResourceID>> s_pending_args;
    static inline UISource s_pending_source = UISource::Invalid;
    static inline Slot s_wait_to_show;

    UIBase::Node m_popups_root;
    PopupID m_popup_confirmation_id, m_popup_generic_message_id, m_popup_quit_id;
    float m_global_dismiss_delay = 0.3f;
};

/// In a festival, quitting has a popup of its own.
class PopupManagerTrel : public PopupManager {
public:
    static void describe(Engine::TypeInfo<PopupManagerTrel>& type);

    /// The crate of a quest, a crate product or the arguments; a crate that guarantees more than common advisors
    /// shows its payouts too. The arguments are the quest or the product, and a `UISource`.
    static void show_crate_info(const Args& args);

protected:
    void show_quit_popup_internal(UISource source) override;

private:
    PopupID m_popup_festival_quit_id;
};

/// Opens a popup from a button.
class NavigationPopup : public Ostrik::ValidationBehavior {
public:
    static void describe(Engine::TypeInfo<NavigationPopup>& type);

    void show_popup() { PopupManager::show(m_popup_id, {m_source}); }

private:
    PopupID m_popup_id;
    UISource m_source = UISource::NavigationButton;
};

}  // namespace Trel
