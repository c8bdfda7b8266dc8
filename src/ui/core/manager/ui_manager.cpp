/*
 * Runs the shared frame of the UI. `setup` brings up the managers for screens, popups, tutorials
 * and alerts, gathers preloads into one handle and starts a heartbeat. `show` then opens a screen
 * and fades out the loading view; once that is gone, flyoffs return and queued popups may open. A
 * back press is offered to tutorial, popup, HUD and screen in turn, and can end in the quit popup.
 * Static methods reach the one instance through `Data()`, while routines and requests are held in
 * statics that outlive a single call.
 */
#include "ui/core/manager/ui_manager.h"

#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/input/kit_event_listener.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/kit_localize.h"
#include "engine/kit/localization.h"
#include "engine/kit/tweens/tweens.h"
#include "engine/kit/widgets/kit_panel.h"
#include "engine/kit/widgets/kit_widget.h"
#include "engine/render/camera.h"
#include "engine/render/text/font.h"
#include "framework/services/network/network_state_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/trel_helper.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/text/string_cache.h"
#include "ui/core/manager/input_handler.h"
#include "ui/core/manager/pending_popup_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_debug_overlay.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/effects/visual_effect.h"
#include "ui/hud/effects/visual_effects_manager.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/motion/tween_helper.h"

namespace Trel {

using Engine::Wait;

void UIManager::describe(Engine::TypeInfo<UIManager>& type) {
    type.base<Engine::Component>()
        .field("m_camera_2D", &UIManager::m_camera_2D)
        .field("m_camera_3D", &UIManager::m_camera_3D)
        .field("m_camera_3D_focus", &UIManager::m_camera_3D_focus)
        .field("m_hud_root", &UIManager::m_hud_root)
        .field("m_global_input_block", &UIManager::m_global_input_block)
        .field("m_parent_tap_effect", &UIManager::m_parent_tap_effect)
        .field("m_parent_tap_effect_covered", &UIManager::m_parent_tap_effect_covered)
        .field("m_global_input_listener", &UIManager::m_global_input_listener)
        .field("m_loading_spinner", &UIManager::m_loading_spinner)
        .field("m_screen_loading", &UIManager::m_screen_loading)
        .field("m_tween_loading_dismiss", &UIManager::m_tween_loading_dismiss)
        .field("m_popup_no_internet_id", &UIManager::m_popup_no_internet_id)
        .field("m_debug_overlay_id", &UIManager::m_debug_overlay_id)
        .field("m_visual_effect_tap_id", &UIManager::m_visual_effect_tap_id)
        .field("m_panel_backdrop_2D", &UIManager::m_panel_backdrop_2D)
        .field("m_tween_backdrop_2D_show", &UIManager::m_tween_backdrop_2D_show)
        .field("m_tween_backdrop_2D_dismiss", &UIManager::m_tween_backdrop_2D_dismiss)
        .field("m_tween_backdrop_3D_show", &UIManager::m_tween_backdrop_3D_show)
        .field("m_tween_backdrop_3D_dismiss", &UIManager::m_tween_backdrop_3D_dismiss)
        .field("m_definitions_backdrop", &UIManager::m_definitions_backdrop)
        .method("OnLocalize", &UIManager::OnLocalize);
}

void UIManager::on_create() {
    ManagerSingleton::on_create();
    // The loading view is up as soon as the manager exists, with its fade held at the start until
    // `dismiss_loading_text` plays it.
    show_loading_screen_internal();
    if (m_tween_loading_dismiss) m_tween_loading_dismiss->stop_at(0);
}

void UIManager::setup() {
    UIManager& manager = *Data();
    manager.add_listeners();
    // These requests are static, so without a reset those of an earlier run would carry over.
    s_backdrop_requests.emplace();
    s_pending_incent_request = {};
    manager.m_loading_spinner->set_active(false);
    manager.m_global_input_block->set_active(false);
    for (const auto& camera : {manager.m_camera_3D, manager.m_camera_3D_focus})
        if (camera) camera->Owner().set_active(true);

    ScreenManager::setup();
    // PopupManager goes before PendingPopupManager, whose setup already queues popups. The latter
    // is optional and skipped when it has no instance.
    PopupManager::setup();
    if (PendingPopupManager::Data()) PendingPopupManager::setup();
    IncentivizeManager::setup();
    TutorialManager::setup();
    AlertManager::setup();
    cache_localization();
    // Applies the saved format, or `Default` when none is saved, by the same path as a later
    // change.
    set_number_format(SaveSystem::get_enum(SAVE_KEY_NUMBER_FORMAT, Trel::NumberFormat::Default));

    Handles handles;
    manager.preload_assets(handles);
    // Finished handles are dropped, so the group covers only work that is still running.
    std::erase_if(handles, [](const auto& handle) { return handle.IsDone(); });
    s_preload_assets_handle = AsyncOperationHelper::to_group_operation(std::move(handles));
    start_coroutine(heartbeat_routine(), s_heartbeat);
}

void UIManager::shut_down() {
    // The object is only switched off, and the static handlers would still be called if they
    // stayed subscribed.
    Data()->remove_listeners();
    Data()->Owner().set_active(false);
}

void UIManager::preload_assets(Handles& handles) {
    if (LocalizationManager::IsSetup()) LocalizationManager::preload_assets(handles);
    if (FlyoffManager::Data()) FlyoffManager::preload_flyoffs(handles);
    // This has to come first, as the handles read below belong to the bars it sets up.
    HUD::setup(get_hud_bottom_id(), get_hud_top_id(), get_toaster_id(), m_hud_root);
    for (const Engine::AsyncHandle<>& bar :
         {Engine::AsyncHandle<>(HUD::BottomHandle()), Engine::AsyncHandle<>(HUD::TopHandle()),
          Engine::AsyncHandle<>(HUD::ToasterHandle())}) {
        if (bar.IsValid() && !bar.IsDone()) handles.push_back(bar);
    }
    if (m_visual_effect_tap_id.IsNull()) return;
    const auto handle = ResourceManager::preload_async<VisualEffect>(m_visual_effect_tap_id, 1);
    if (handle.IsValid()) handles.push_back(handle);
}

void UIManager::refresh_hud_bottom() {
    HUD::set_hud_bottom(Data()->get_hud_bottom_id(), Data()->m_hud_root);
}

void UIManager::refresh_hud_top() {
    HUD::set_hud_top(Data()->get_hud_top_id(), Data()->m_hud_root);
}

Engine::Ref<HUDBottomBase> UIManager::HUDBottom() {
    return HUD::Bottom();
}

Engine::Ref<HUDTopBase> UIManager::HUDTop() {
    return HUD::Top();
}

// Loads on demand and expects repeated calls. The first call starts the load and returns null,
// later ones return null until the handle is done, and from then on the overlay comes from
// `s_debug_overlay`. Outside debug builds the result is null.
Engine::Ref<WidgetDebugOverlay> UIManager::DebugOverlay() {
    if (!Engine::Device::IsDebugBuild() || !Data()) return nullptr;
    if (s_debug_overlay) return s_debug_overlay;
    if (s_debug_overlay_handle.IsValid() && s_debug_overlay_handle.IsDone()) {
        s_debug_overlay = s_debug_overlay_handle.Result();
        // Clearing the handle matters when the load ended without an overlay: the same call then
        // goes on below and starts a new load.
        s_debug_overlay_handle = {};
        if (s_debug_overlay) return s_debug_overlay;
    }
    const UIManager& manager = *Data();
    if (!s_debug_overlay_handle.IsValid() && !manager.m_debug_overlay_id.IsNull())
        s_debug_overlay_handle =
            ResourceManager::create_async<WidgetDebugOverlay>(manager.m_debug_overlay_id, manager.m_hud_root);
    return nullptr;
}

void UIManager::on_touch_press_listener(const Node& /*pressed*/, bool is_pressed) {
    if (Data()->m_visual_effect_tap_id.IsNull()) return;
    if (!is_pressed) {
        if (s_fx_tap_feedback) s_fx_tap_feedback->stop();
        return;
    }
    Engine::Vec3 position = Engine::KitTouches::LastWorldPosition();
    // The 2D camera turns the touch's screen position into a world point; without that camera the
    // last world position is kept.
    if (const auto& camera = Data()->m_camera_2D)
        position = camera->screen_to_world(Engine::Vec3(Engine::KitTouches::Last().position, 0));
    spawn_tap_feedback_async(position);
}

// `position` is taken by value because the caller can return while this still waits for the spawn,
// and a reference to its local would dangle.
Engine::Task<> UIManager::spawn_tap_feedback_async(Engine::Vec3 position) {
    // Under the UI's front layer it is drawn by the UI's camera, in front of every view.
    const Node& parent = Data()->m_parent_tap_effect;
    const auto effect = parent ? co_await VisualEffectsManager::spawn_async(Data()->m_visual_effect_tap_id, parent)
                               : co_await VisualEffectsManager::spawn_async(Data()->m_visual_effect_tap_id, position);
    // The spawn under a parent was given no position, so the effect is placed here.
    if (effect && parent) effect->Owner().set_position(position);
    // The cast gives null for an effect that does not loop, which leaves a later release nothing
    // to stop.
    s_fx_tap_feedback = dynamic_cast<VisualEffectLooping*>(effect.get());
}

void UIManager::tuck_tap_effects_under_views() {
    if (!Data()) return;
    const Node from = Data()->m_parent_tap_effect, to = Data()->m_parent_tap_effect_covered;
    if (!from || !to) return;
    // Both stand in one place, so each spark stays where the finger was.
    from->move_active_children_to(to);
}

Engine::Routine UIManager::heartbeat_routine() {
    while (true) {
        // The wait leads the loop, so the first beat comes a second after the start and not during
        // `setup`.
        co_await Wait::seconds(1);
        Data()->on_heartbeat();
    }
}

void UIManager::add_listeners() {
    // Lets `setup` run again without doubling the handlers. Each subscription below needs its
    // counterpart in `remove_listeners`, and `m_global_input_listener` must be assigned by then.
    remove_listeners();
    InputHandler::on_input_back_button_event.subscribe(&navigate_backwards);
    ScreenBase::on_screen_dismiss_event.subscribe(&on_screen_dismiss_listener);
    m_global_input_listener->on_click_event.subscribe(&on_blocker_click_listener);
    m_global_input_listener->on_drag_event.subscribe(&on_blocker_drag_listener);
    Engine::KitTouches::on_press_event.subscribe(&on_touch_press_listener);
    add_incent_listeners();
}

void UIManager::remove_listeners() {
    InputHandler::on_input_back_button_event.unsubscribe(&navigate_backwards);
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    m_global_input_listener->on_click_event.unsubscribe(&on_blocker_click_listener);
    m_global_input_listener->on_drag_event.unsubscribe(&on_blocker_drag_listener);
    Engine::KitTouches::on_press_event.unsubscribe(&on_touch_press_listener);
    remove_incent_listeners();
}

void UIManager::show(const ScreenID& initial_screen, bool show_hud, const Engine::Args& screen_args) {
    if (Engine::Device::IsSupportTool()) {
        // Passing `true` shows the HUD, so the HUD's dismissal has to stay after this call. The
        // requested screen and `show_hud` play no part in this branch.
        dismiss_loading_text(true);
        ScreenManager::show(ScreenID::from_name("ScreenCustomerService"), {UISource::UIManager});
        HUD::dismiss(UISource::UIManager);
        return;
    }
    // The screen is opened before the loading view starts to fade, so that the fade has something
    // to reveal.
    ScreenManager::show(initial_screen.IsNull() ? ScreenManager::HomeScreenID() : initial_screen,
                        {UISource::UIManager, screen_args});
    dismiss_loading_text(show_hud);
}

void UIManager::show_loading_text(bool auto_dismiss) {
    // A second request while loading changes nothing: even with `auto_dismiss` it starts no timer.
    if (IsLoading()) return;
    PopupManager::dismiss_all();
    if (FlyoffManager::Data()) FlyoffManager::toggle_all_depths(false);
    Data()->show_loading_screen_internal();
    if (const Tween fade = Data()->m_tween_loading_dismiss) fade->stop_at(0);
    HUD::dismiss(UISource::UIManagerLoadingShow);
    if (auto_dismiss) start_coroutine(dismiss_loading_text_routine(), s_wait_to_dismiss_loading_text);
}

Engine::Routine UIManager::dismiss_loading_text_routine() {
    co_await Wait::frame();
    co_await Wait::seconds(1);
    dismiss_loading_text(true);
}

void UIManager::dismiss_loading_text(bool show_hud) {
    if (show_hud) HUD::show(UISource::UIManagerLoadingDismiss);
    const TweenHelper::Tween fade = Data()->m_tween_loading_dismiss;
    // Without a tween the view closes within this call. With one, closing is left to
    // `ui_wait_to_call`, so a caller must not take the view as gone when this returns.
    if (!fade) return on_loading_dismissed();
    ui_wait_to_call(&on_loading_dismissed, s_wait_for_loading_dismiss, TweenHelper::play(fade));
}

void UIManager::on_loading_dismissed() {
    Data()->dismiss_loading_screen_internal();
    if (FlyoffManager::Data()) FlyoffManager::toggle_all_depths(true);
    // This comes last, with the loading view gone: popups queued during `setup`, such as those
    // from the launch checks, get their chance here.
    PopupManager::show_pending_popups(UISource::UIManagerLoadingDismiss);
}

void UIManager::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>&) {
    if (!ScreenManager::is_any_active() && FlyoffManager::Data()) FlyoffManager::toggle_depth(FlyoffDepth::Map, true);
}

void UIManager::toggle_ui_input(const Node& requester, bool enable) {
    enable ? HUD::enable_input(requester) : HUD::disable_input(requester);
    PopupManager::toggle_input_top_popup(requester, enable);
    ScreenManager::toggle_input_top_screen(requester, enable);
}

// Built on first use with `Data()` as it is at that moment, so the manager should exist by then.
Mutex& UIManager::MutexInput() {
    if (!s_mutex_input)
        s_mutex_input = std::make_unique<Mutex>(Data(), &toggle_input, [](std::vector<std::string>&) {});
    return *s_mutex_input;
}

void UIManager::resolve_input() {
    HUD::validate_disable_input_requests();
    PopupManager::validate_disable_input_requests();
    ScreenManager::validate_disable_input_requests();
    TutorialManager::validate_disable_input_requests();
}

// The first taker ends the press, going from the front of the UI to the back. Nobody gets it while
// loading, while a screen is being created or while input is locked.
void UIManager::navigate_backwards() {
    if (IsLoading() || ScreenManager::IsInstantiating() || MutexInput().IsLocked()) return;
    // A tutorial hidden under a popup leaves the key to that popup.
    if (TutorialManager::get_active()) {
        TutorialManager::navigate_backwards();
        return;
    }
    if (PopupManager::is_any_active(false)) {
        PopupManager::navigate_backwards();
        return;
    }
    if (const auto bottom = HUD::Bottom(); bottom && bottom->navigate_backwards()) return;
    // Before the opening has set the home screen, no screen at all is home.
    const auto active = ScreenManager::get_active();
    if (active && active->IsBackSwallowed()) return;
    // From a screen other than home, one press leads straight home and not to the screen before
    // it.
    if (!ScreenManager::IsHomeScreenActive() && active) return ScreenManager::go_back_to_home();
    if (ScreenManager::navigate_backwards()) return;
    // A popup, screen or tutorial that was up a moment ago uses up the press, so a quick double
    // press does not close one and then ask to quit.
    if (PopupManager::is_any_recent(PopupManager::POPUP_BUFFER)) return;
    if (ScreenManager::is_any_recent(ScreenManager::SCREEN_BUFFER)) return;
    if (TutorialManager::is_any_recent()) return;
    PopupManager::show_quit_popup(UISource::NavigateBackwards);
}

namespace {

/// The top edge of the control that was tapped last, where a note about what it did rises from: by the control and
/// clear of the screen's title. None without one, where the note keeps its own place.
FlyoffManager::Place above_tapped_control() {
    const Engine::Ref<Engine::SceneObject>& pressed = Engine::KitTouches::Last().pressed;
    if (!pressed || !pressed->IsActiveInHierarchy()) return {};
    const auto bounds = Engine::KitWidget::bounds_of_tree(*pressed, *pressed);
    if (!bounds) return {};
    // The bounds are in the control's own space. Corners at (-50, -20) and (50, 20) give x = 0
    // from the centre and y = 20 from the maximum, the middle of the top edge. The point is then
    // taken to world space and passed on as an offset from the control.
    const Engine::Vec3 top = pressed->transform_point({bounds->Center().x, bounds->Max().y, 0});
    return Engine::Vec3(TrelHelper::screen_position(pressed, top - pressed->Position()), 0);
}

}  // namespace

void UIManager::open_url(const std::string& url, bool check_connection) {
    if (url.empty()) return;
    // A page that ships with the game needs no connection.
    const bool is_page = Engine::Device::page_file(url).has_value();
    if (check_connection && !is_page && !Ostrik::NetworkStateManager::isConnected())
        return Data()->show_no_internet_ux();
    if (Engine::Device::open_url(url)) return;
    // Nothing on the device opens it: the player is told, with the address to use elsewhere. The loading scene has no
    // flyoffs; its views say it themselves.
    if (!FlyoffManager::Data()) return;
    FlyoffManager::show_notice_flyoff(unopened_text(url), above_tapped_control());
}

// In the mail case, 7 is the length of `mailto:`. With a 12-character address and a `?` at index
// 19, the count is 19 - 7 = 12, which leaves out subject and body. Without a `?`, `find` returns
// `npos`, the count stays huge and `substr` runs to the end.
std::string UIManager::unopened_text(const std::string& url) {
    if (const auto page = Engine::Device::page_file(url))
        return Engine::Localization::Format("PHRASE_PAGE_LIES_IN",
                                            Engine::Font::breakable_address(std::filesystem::absolute(*page).string()));
    // A mail address is short: it stays whole on one line, which breaks before it where it must.
    if (url.starts_with("mailto:"))
        return Engine::Localization::Format("PHRASE_CANNOT_OPEN_MAIL", url.substr(7, url.find('?') - 7));
    return Engine::Localization::Format("PHRASE_CANNOT_OPEN_LINK", Engine::Font::breakable_address(url));
}

void UIManager::show_no_internet_popup() {
    PopupManager::show(Data()->m_popup_no_internet_id, {UISource::UIManagerOpenURL});
}

void UIManager::dismiss_no_internet_popup() {
    // `dismiss_active` takes no id, so this check keeps it from closing another popup when this
    // one is not up.
    if (PopupManager::is_active(Data()->m_popup_no_internet_id)) PopupManager::dismiss_active();
}

void UIManager::set_number_format(Trel::NumberFormat format) {
    s_number_format = format;
    SaveSystem::set_enum(SAVE_KEY_NUMBER_FORMAT, format);
    StringHelper::set_number_format(format);
    // Sent last, so that receivers already find the new format in place. They are reached by this
    // name, so a handler has to bear exactly the same one.
    Data()->Owner().broadcast_message("on_number_format_change");
}

void UIManager::OnLocalize() {
    if (!LocalizationManager::IsSetup()) return;
    // Cached strings are renewed before the event, so listeners that rebuild their texts do not
    // pick up old ones. The loading view covers the change and closes itself through
    // `dismiss_loading_text_routine`.
    StringCache::setup();
    show_loading_text(true);
    on_localize_event.raise();
    cache_localization();
}

void UIManager::cache_localization() {
    Engine::KitLocalize::invoke_localization_cache_changed_event();
}

bool UIManager::is_active(const Slot& routine) const {
    // An empty slot is turned away first, as it could otherwise match one of these statics that is
    // empty too.
    if (!routine) return false;
    return routine == s_wait_to_disable_backdrop || routine == s_wait_to_dismiss_loading_text ||
           routine == s_incent_timeout || routine == s_wait_to_invoke_success ||
           routine == s_wait_to_create_video_reward || (s_mutex_input && s_mutex_input->is_active(routine));
}

void UIManager::on_stop_all_coroutines() {
    // Emptying the slots keeps `is_active` from reporting routines that no longer run.
    s_wait_to_disable_backdrop = s_wait_to_dismiss_loading_text = s_wait_for_loading_dismiss = {};
    s_incent_timeout = s_wait_to_invoke_success = s_wait_to_create_video_reward = {};
    if (s_mutex_input) s_mutex_input->on_stop_all_coroutines();
}

}  // namespace Trel
