#pragma once

#include <limits>
#include <optional>
#include <typeindex>
#include <variant>

#include "engine/core/event.h"
#include "framework/ads/reward_info.h"
#include "game/content/resources/visual_effect_id.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/spine/managers/manager_singleton.h"
#include "game/spine/text/string_helper.h"
#include "ui/core/manager/backdrop_definition.h"
#include "ui/core/popups/popup_id.h"
#include "ui/core/screens/screen_id.h"
#include "ui/core/views/incentivized_redirect.h"
#include "ui/core/views/ui_base.h"

namespace Engine {
class KitEventListener;
class TweenAlpha;
}  // namespace Engine

namespace Ostrik {
struct OfferwallRewardInfo;
}  // namespace Ostrik

namespace Trel {

class HUDBottomBase;
class HUDTopBase;
class VisualEffectLooping;
class WidgetDebugOverlay;

/// The root of the UI. It starts the other UI managers, and owns the loading screen, the backdrop, the global input
/// lock and the back key.
class UIManager : public ManagerSingleton<UIManager> {
public:
    using Node = UIBase::Node;
    using Handles = std::vector<Engine::AsyncHandle<>>;

    static constexpr float TIMER_POLL_RATE = 0.5f;
    static constexpr float UI_REFRESH_RATE = 0.1f;
    static constexpr float ALPHA_MIN = 0.01f;
    static constexpr std::string_view SAVE_KEY_NUMBER_FORMAT = "UIManager::NumberFormat";
    static constexpr float WEB_REDIRECT_TIMEOUT = 10;
    /// The shared waits of the timer and refresh routines.
    static inline const Engine::Wait WAIT_FOR_TIMER = Engine::Wait::seconds(TIMER_POLL_RATE);
    static inline const Engine::Wait WAIT_FOR_UI_REFRESH = Engine::Wait::seconds(UI_REFRESH_RATE);

    static inline Engine::Event<> on_localize_event;
    /// A redirect to a video or the offerwall starts while connected.
    static inline Engine::Event<const IncentRequest&> on_ui_incent_redirect_event;
    /// The ad opens and closes.
    static inline Engine::Event<> on_incent_displayed_event;
    static inline Engine::Event<> on_incent_dismissed_event;
    /// The overlay that covers the wait for the ad shows and hides.
    static inline Engine::Event<> on_web_redirect_show_event;
    static inline Engine::Event<> on_web_redirect_dismiss_event;

    static void describe(Engine::TypeInfo<UIManager>& type);
    static void setup();
    static void shut_down();
    static bool IsPreloading() { return !s_preload_assets_handle.IsDone(); }

    /// Opens the first screen, or for a null id the home screen, and lifts the loading screen.
    static void show(const ScreenID& initial_screen, bool show_hud, const Engine::Args& screen_args = {});
    static void show_loading_text(bool auto_dismiss);
    static void dismiss_loading_text(bool show_hud);
    static bool IsLoading() { return Data()->is_screen_loading_active_internal(); }
    static const Engine::Ref<Engine::Camera>& Camera2D() { return Data()->m_camera_2D; }
    static const Engine::Ref<Engine::Camera>& Camera3D() { return Data()->m_camera_3D; }
    /// Replace the bar by the template that the game names for it now.
    static void refresh_hud_bottom();
    static void refresh_hud_top();
    static Engine::Ref<HUDBottomBase> HUDBottom();
    static Engine::Ref<HUDTopBase> HUDTop();
    /// Null outside debug builds, and while the overlay is still being created.
    static Engine::Ref<WidgetDebugOverlay> DebugOverlay();

    // Input

    /// Of the top popup and the top screen.
    static void toggle_ui_input(const Node& requester, bool enable);
    /// While it is locked, the blocker swallows every touch.
    static Mutex& MutexInput();
    static void disable_input(const Node& requester) { MutexInput().latch(requester); }
    static void enable_input(const Node& requester) { MutexInput().release(requester); }
    static void disable_input(const Mutex::Behaviour& host, const Slot& routine) { MutexInput().latch(host, routine); }
    static void enable_input(const Mutex::Behaviour& host, const Slot& routine) { MutexInput().release(host, routine); }
    /// Has the views drop their dead requests.
    static void resolve_input();
    static void navigate_backwards();

    // Rewarded videos and the offerwall. One request at a time; the requester hears the outcome once, through its
    // on_incent_complete.

    /// Ignored for no kind or requester, while the ad system is busy and while another request is pending.
    static void incent_redirect(const Engine::Ref<IIncentivizedRedirect>& requester, IncentType incent_type,
                                Engine::Arg data = {});
    static Engine::Ref<IIncentivizedRedirect> IncentRequester() { return s_pending_incent_request.Requester; }
    /// Between the ad's displayed and dismissed events.
    static bool IsIncentShowing() { return s_is_incent_showing; }
    /// Grants the one-point video reward; `Invalid` stands for the pending kind.
    static void create_video_reward(IncentType incent_type);

    /// The sparks of the taps before a popup or a lesson opens stay where they are, under it.
    static void tuck_tap_effects_under_views();

    // The backdrop is up while any request is held. A later request may raise it, but never darkens it.

    static void enable_backdrop(const Engine::Ref<Engine::Component>& requester, BackdropType type, bool is_instant);
    static void disable_backdrop(const Engine::Ref<Engine::Component>& requester, BackdropType type);
    template <class T>
    static void enable_backdrop(BackdropType type, bool is_instant) {
        add_backdrop_request({type, std::type_index(typeid(T))}, is_instant);
    }
    /// A tutorial class's release, as a tutorial's, hides the backdrop later than any other.
    template <class T>
    static void disable_backdrop(BackdropType type) {
        remove_backdrop_request({type, std::type_index(typeid(T))}, is_tutorial_class(Engine::Types::of<T>()));
    }

    static void open_url(const std::string& url, bool check_connection);
    /// What the player is told where nothing on the device opens the link: where a page of the game lies, what address
    /// to write to, or the address to open elsewhere.
    static std::string unopened_text(const std::string& url);
    static void show_no_internet_popup();
    static void dismiss_no_internet_popup();
    static void cache_localization();
    static Trel::NumberFormat NumberFormat() { return s_number_format; }
    static void set_number_format(Trel::NumberFormat format);
    /// For a view that is inactive, and so cannot wait by itself.
    static void ui_wait_to_call(Engine::Action<> action, Slot& slot, double delay, bool end_of_frame = false) {
        wait_to_call(std::move(action), slot, delay, end_of_frame);
    }

    bool is_active(const Slot& routine) const override;
    void on_stop_all_coroutines() override;

protected:
    void on_create() override;
    virtual void add_listeners();
    virtual void remove_listeners();
    virtual void preload_assets(Handles& handles);
    /// Every second.
    virtual void on_heartbeat() {}
    virtual bool is_screen_loading_active_internal() const { return m_screen_loading->IsActiveAndEnabled(); }
    virtual void show_loading_screen_internal() { m_screen_loading->show({}); }
    virtual void dismiss_loading_screen_internal() { m_screen_loading->dismiss(UISource::Invalid); }
    virtual void show_no_internet_ux() { show_no_internet_popup(); }
    virtual ResourceID get_hud_bottom_id() const { return {}; }
    virtual ResourceID get_hud_top_id() const { return {}; }
    virtual ResourceID get_toaster_id() const { return {}; }
    /// True when it showed something in place of the reward that the player missed.
    virtual bool show_incentivized_consolation_prize(IncentType /*incent_type*/) { return false; }
    virtual void show_incentivized_display_failed_ux(IncentType /*incent_type*/) {}

private:
    using Tween = Engine::Ref<Engine::TweenAlpha>;

    // Rewarded videos and the offerwall, in ui_manager_incent.cpp.
    static void add_incent_listeners();
    static void remove_incent_listeners();
    static void prep_for_incent_redirect(void (*on_success)());
    static Engine::Routine incent_timeout_routine();
    static void web_redirect_ux_show();
    static void web_redirect_ux_dismiss();
    static void stop_incent_timeout();
    static bool inform_incent_redirect_requester(IncentType incent_type, IncentRewardStatus status, int points);
    static void invoke_show_incent_video();
    static void invoke_show_offerwall();
    /// True when the consolation popup took the failure.
    static bool handle_incent_failure(IncentType incent_type);
    static void show_incent_debug_confirmation();
    static void on_incent_debug_confirm();
    static void on_incent_debug_decline();
    static void on_incent_failed_listener(std::string provider, std::string placement_alias);
    static void on_incent_displayed_listener(std::string provider, std::string placement_alias);
    static void on_incent_dismissed_listener(std::string provider, std::string placement_alias);
    static void on_incent_reward_granted_listener(Ostrik::RewardInfo& reward);
    static void on_incent_reward_failed_listener(Ostrik::RewardInfo& reward);
    static void on_offerwall_rewards_consumed_listener(const std::vector<Ostrik::OfferwallRewardInfo>& granted,
                                                       const std::vector<Ostrik::OfferwallRewardInfo>& failed);
    static void on_unpause_listener();

    static inline IncentRequest s_pending_incent_request;
    static inline Slot s_incent_timeout, s_wait_to_invoke_success, s_wait_to_create_video_reward;
    static inline bool s_has_fallback_video_reward = false;
    static inline bool s_is_incent_showing = false;
    /// The kind that a fallback reward is for, kept because the pending kind is reset before it is granted.
    static inline IncentType s_fallback_incent_type = IncentType::Invalid;
    /// A reward that came while the request was pending; handed over when the ad closes.
    static inline std::optional<Ostrik::RewardInfo> s_pending_incent_reward;
    static inline double s_video_time_start = std::numeric_limits<double>::max();

    struct BackdropRequest {
        bool operator==(const BackdropRequest&) const = default;

        BackdropType type;
        std::variant<const Engine::Component*, std::type_index> requester;
    };

    /// `TutorialBase`, a class derived from it, or one of its bases.
    static bool is_tutorial_class(const Engine::Type& type);
    static void add_backdrop_request(const BackdropRequest& request, bool is_instant);
    static void remove_backdrop_request(const BackdropRequest& request, bool is_tutorial);
    /// A tutorial's release, or the first while none is pending, (re)schedules the hide.
    static void wait_to_disable_backdrop(bool is_tutorial, BackdropType backdrop_type);
    void toggle_backdrop(bool visible, BackdropType backdrop_type, bool is_instant);
    /// Of the 2D layer, or of the 3D one, which no request shows: a show sends it to 0 first.
    void play_backdrop_tweens(bool visible, bool is_3d, float alpha, bool is_instant);

    static Engine::Routine heartbeat_routine();
    static Engine::Routine dismiss_loading_text_routine();
    static void on_loading_dismissed();
    static void on_screen_dismiss_listener(const Engine::Ref<ScreenBase>&);
    static void on_touch_press_listener(const Node& pressed, bool is_pressed);
    static Engine::Task<> spawn_tap_feedback_async(Engine::Vec3 position);
    static void on_blocker_click_listener(const Node&) { resolve_global_input_block(); }
    static void on_blocker_drag_listener(const Node&, Engine::Vec2) { resolve_global_input_block(); }
    static void resolve_global_input_block() { MutexInput().validate_requests(); }
    static void toggle_input(bool is_locked) { Data()->m_global_input_block->set_active(is_locked); }
    void OnLocalize();

    static inline std::unique_ptr<Mutex> s_mutex_input;
    static inline Trel::NumberFormat s_number_format = Trel::NumberFormat::Default;
    static inline Engine::AsyncHandle<> s_preload_assets_handle;
    static inline Slot s_heartbeat, s_wait_to_dismiss_loading_text, s_wait_for_loading_dismiss;
    static inline Slot s_wait_to_disable_backdrop;
    static inline BackdropType s_pending_backdrop_type = BackdropType::Invalid;
    static inline Engine::Ref<VisualEffectLooping> s_fx_tap_feedback;
    static inline Engine::Ref<WidgetDebugOverlay> s_debug_overlay;
    static inline Engine::LoadHandle<WidgetDebugOverlay> s_debug_overlay_handle;
    /// Null until `setup`, before which requests are ignored.
    static inline std::optional<std::vector<BackdropRequest>> s_backdrop_requests;

    Engine::Ref<Engine::Camera> m_camera_2D, m_camera_3D, m_camera_3D_focus;
    Node m_hud_root, m_global_input_block, m_loading_spinner;
    /// Where the tap effect is drawn; without it the effect lies in the world.
    Node m_parent_tap_effect;
    /// Where the tap effects still under way go when a popup or a lesson opens: over the backdrop, under that view.
    Node m_parent_tap_effect_covered;
    Engine::Ref<Engine::KitEventListener> m_global_input_listener;
    Engine::Ref<UIBase> m_screen_loading;
    Tween m_tween_loading_dismiss;
    PopupID m_popup_no_internet_id;
    ResourceID m_debug_overlay_id;
    VisualEffectID m_visual_effect_tap_id;
    Engine::Ref<Engine::KitPanel> m_panel_backdrop_2D;
    Tween m_tween_backdrop_2D_show, m_tween_backdrop_2D_dismiss, m_tween_backdrop_3D_show, m_tween_backdrop_3D_dismiss;
    std::vector<BackdropDefinition> m_definitions_backdrop;
};

}  // namespace Trel
