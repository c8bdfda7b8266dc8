/*
 * Shows one festival with its name, art, countdown, launch button and reward track, and on the
 * first visit scrolls the track from its far end to the current rank. load_assets_async() fills
 * the banner and key art, show() fixes m_world_type, and refresh() asks the festival manager
 * whether to show the claim display or the timer. Pass and schedule events lead back to refresh(),
 * which also starts the scroll. While the scroll moves the track it holds the screen's input, and
 * release_scroll_input() gives it back. Launching needs a connection; without one the player is
 * sent to ScreenDLC.
 */
#include "ui/festival/screen_festival.h"

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/scroll/kit_scroll_view.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/texture.h"
#include "framework/foundation/logging/debug_manager.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "framework/services/network/network_state_manager.h"
#include "game/content/resources/resource_manager.h"
#include "game/content/resources/task_operation.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/events/festivals/festival_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/worlds/world_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/festival/festival_buttons.h"
#include "ui/festival/festival_popups.h"
#include "ui/festival/screen_dlc.h"
#include "ui/festival/widget_festival_rewards.h"
#include "ui/hud/alerts/alert_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {
namespace {

bool is_festival(Trel::WorldType world) {
    return world != Trel::WorldType::Invalid && world != Trel::WorldType::Main;
}

// The flag is kept per world under its enum name: a world named X is stored as
// ScreenFestival::X::HasShownRewardScroll, so renaming an enum value loses its flag.
std::string scroll_key(Trel::WorldType world) {
    return Engine::format(ScreenFestival::SAVE_KEY_FORMAT_HAS_SHOWN_REWARD_SCROLL, Engine::enum_name(world));
}

void log_invalid(Trel::WorldType world) {
    Ostrik::DebugManager::log_error("ScreenFestival", fmt::format("Can't show ScreenFestival for {}", world));
}

}  // namespace

void ScreenFestival::describe(Engine::TypeInfo<ScreenFestival>& type) {
    type.base<ScreenBase>()
        .field("m_display_complete", &ScreenFestival::m_display_complete)
        .field("m_display_timer", &ScreenFestival::m_display_timer)
        .field("m_label_timer_current", &ScreenFestival::m_label_timer_current)
        .field("m_label_timer_next", &ScreenFestival::m_label_timer_next)
        .field("m_label_festival_name", &ScreenFestival::m_label_festival_name)
        .field("m_icon_banner", &ScreenFestival::m_icon_banner)
        .field("m_icon_festival", &ScreenFestival::m_icon_festival)
        .field("m_widget_button_launch", &ScreenFestival::m_widget_button_launch)
        .field("m_widget_festival_rewards", &ScreenFestival::m_widget_festival_rewards)
        .field("m_reward_scroll_curve", &ScreenFestival::m_reward_scroll_curve)
        .field("m_reward_scroll_duration", &ScreenFestival::m_reward_scroll_duration)
        .method("on_launch_click", &ScreenFestival::on_launch_click)
        .method("on_claim_click", &ScreenFestival::on_claim_click)
        .method("on_festival_pass_click", &ScreenFestival::on_festival_pass_click)
        .method("on_rewards_click", &ScreenFestival::on_rewards_click);
}

void ScreenFestival::reset_world(Trel::WorldType world) {
    if (is_festival(world)) SaveSystem::set_bool(scroll_key(world), false);
}

bool ScreenFestival::has_shown_reward_scroll(Trel::WorldType world) {
    return is_festival(world) && SaveSystem::get_bool(scroll_key(world));
}

// Showing

Engine::AsyncHandle<> ScreenFestival::load_assets_async(const Args&) {
    // Asks the festival manager because m_world_type is set only in show() and may still hold the
    // world of an earlier showing.
    const Trel::WorldType world = FestivalManager::DisplayedFestival();
    if (!is_festival(world)) {
        log_invalid(world);
        return {};
    }
    if (m_icon_banner) m_icon_banner->set_sprite(ThemeManagerTrel::get_sprite_info_icon(world, SPRITE_BANNER));
    const auto id = FestivalManager::get_resource_id_festival_texture_00(world);
    // Key art that is not on disk is skipped, so the screen does not wait for a download; the icon
    // keeps its present texture.
    if (!m_icon_festival || !ResourceManager::is_available_on_disk(id)) return {};
    return TaskOperation<>::start(load_key_art_async(id), "ScreenFestival.load_assets_async");
}

Engine::Task<> ScreenFestival::load_key_art_async(Trel::ResourceID id) {
    const auto texture = co_await ResourceManager::load_async<Engine::Texture>(id);
    if (m_icon_festival && texture) m_icon_festival->set_texture(texture);
}

void ScreenFestival::show(const Args& args) {
    // The world comes from DisplayedFestival() and not from args, which are only passed on to the
    // base class.
    const Trel::WorldType world = FestivalManager::DisplayedFestival();
    if (!is_festival(world)) return log_invalid(world);
    m_world_type = world;
    ScreenBase::show(args);
}

void ScreenFestival::on_show_start() {
    ScreenBase::on_show_start();
    refresh();
    if (const auto top = HUD::Top()) top->dismiss(Source::ScreenFestival);
    AlertManager::suppress(AlertType::FestivalComingSoon, SuppressionType::Forever);
    // These two are suppressed only if active, so one that has not come up yet can still appear
    // later; FestivalComingSoon is suppressed either way.
    for (const AlertType alert : {AlertType::FestivalPreviewLocked, AlertType::FestivalAvailableLocked}) {
        if (AlertManager::is_active(alert)) AlertManager::suppress(alert, SuppressionType::Forever);
    }
}

void ScreenFestival::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    // Leaving in mid-scroll would otherwise keep input disabled after the screen has begun to
    // close.
    release_scroll_input();
    if (const auto top = HUD::Top()) top->show({Source::ScreenFestival});
}

void ScreenFestival::return_to_pool(bool send_to_recycling) {
    if (m_widget_festival_rewards) m_widget_festival_rewards->pool_widgets();
    ScreenBase::return_to_pool(send_to_recycling);
}

bool ScreenFestival::IsIdle() const {
    if (m_reward_scroll_routine) return false;
    if (m_widget_festival_rewards && m_widget_festival_rewards->ScrollView() &&
        m_widget_festival_rewards->ScrollView()->IsDragging())
        return false;
    return ScreenBase::IsIdle();
}

void ScreenFestival::add_listeners() {
    remove_listeners();
    ScreenBase::add_listeners();
    FestivalManager::on_festival_pass_activated_event.subscribe(this,
                                                                &ScreenFestival::on_festival_pass_activated_listener);
    FestivalManager::on_festival_schedule_changed_event.subscribe(
        this, &ScreenFestival::on_festival_schedule_changed_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().subscribe(this, &ScreenFestival::on_connected_listener);
}

void ScreenFestival::remove_listeners() {
    ScreenBase::remove_listeners();
    FestivalManager::on_festival_pass_activated_event.unsubscribe(this,
                                                                  &ScreenFestival::on_festival_pass_activated_listener);
    FestivalManager::on_festival_schedule_changed_event.unsubscribe(
        this, &ScreenFestival::on_festival_schedule_changed_listener);
    Ostrik::NetworkStateManager::OnConnectedEvent().unsubscribe(this, &ScreenFestival::on_connected_listener);
}

// Refresh

void ScreenFestival::refresh() {
    ScreenBase::refresh();
    if (!is_festival(m_world_type)) return;
    UIHelper::set_value(m_label_festival_name, WorldManager::get_display_name(m_world_type));
    const bool is_current = m_world_type == FestivalManager::CurrentFestival();
    if (m_widget_button_launch) m_widget_button_launch->set_is_available(is_current);
    // Populated before the scroll is started below, because the routine waits for this refresh of
    // the track to end and takes the resulting position as its goal.
    if (m_widget_festival_rewards) m_widget_festival_rewards->populate(m_world_type);

    // Unclaimed rewards take over the screen: the timer is hidden, and the early return also holds
    // back the first-visit scroll until a later refresh finds them claimed.
    if (FestivalManager::HasUnclaimedRewards()) {
        if (m_display_complete) m_display_complete->set_active(true);
        if (m_display_timer) m_display_timer->set_active(false);
        return;
    }
    if (m_display_complete) m_display_complete->set_active(false);
    const bool is_unlocked = FestivalManager::IsUnlocked();
    // Before festivals are unlocked neither countdown shows. Once unlocked, the current festival
    // gets the ends-in label and any other the starts-in label.
    if (m_display_timer) m_display_timer->set_active(is_unlocked);
    if (is_unlocked) {
        if (m_label_timer_current) m_label_timer_current->Owner().set_active(is_current);
        if (m_label_timer_next) m_label_timer_next->Owner().set_active(!is_current);
        start_timer(is_current ? m_label_timer_current : m_label_timer_next);
    }
    // The flag is saved only when the scroll finishes or the festival is launched, so a refresh in
    // mid-scroll gets here again and starts over. Input is released first, because the new routine
    // disables it again and m_holds_input allows just one enable.
    if (!has_shown_reward_scroll(m_world_type)) {
        stop_coroutine(m_reward_scroll_routine);
        release_scroll_input();
        Ostrik::CoroutineHelper::start_coroutine(this, reward_scroll_routine(), m_reward_scroll_routine);
    }
}

// The label's identity tells which countdown is running; get_timer_seconds() must make the same
// choice, or the phrase would go with the wrong time.
std::string ScreenFestival::get_timer_format(const Label& label) {
    return Engine::Localization::Get(label == m_label_timer_current ? "PHRASE_ENDS_IN" : "PHRASE_STARTS_IN");
}

double ScreenFestival::get_timer_seconds(const Label& label) {
    return label == m_label_timer_current ? FestivalManager::TimeRemaining()
                                          : FestivalManager::SecondsUntilNextFestival();
}

// The first visit

Engine::Routine ScreenFestival::reward_scroll_routine() {
    // The track snaps to the current rank when its rows are ready.
    while (m_widget_festival_rewards && m_widget_festival_rewards->IsRefreshing()) co_await Engine::Wait::frame();
    const auto& track = m_widget_festival_rewards;
    const auto scroll_view = track ? track->ScrollView() : nullptr;
    // With no track to move, the slot is emptied so the screen can be idle; the flag stays unset,
    // so a later refresh tries again.
    if (!scroll_view) {
        m_reward_scroll_routine = {};
        co_return;
    }
    // The snapped position is the goal and the far end the start, so the goal has to be read
    // before ResetPositionToEnd() moves the track.
    const Engine::Vec3 end = scroll_view->Owner().LocalPosition();
    scroll_view->ResetPositionToEnd();
    const Engine::Vec3 start = scroll_view->Owner().LocalPosition();
    UIManager::disable_input(&Owner());
    m_holds_input = true;
    // The floor keeps a duration of zero from dividing by zero. With a duration of 2 and frames of
    // 0.5 seconds, t grows by 0.25 and the loop takes four frames.
    const float duration = std::max(m_reward_scroll_duration, 0.01f);
    float t = 0;
    while (t < 1) {
        co_await Engine::Wait::frame();
        t += Engine::FrameTime::Delta() / duration;
        // An empty curve means linear motion. The clamp stops overshoot: from start 1000 to end
        // 200, k = 0.25 gives 1000 - 800 * 0.25 = 800.
        const float k = std::clamp(m_reward_scroll_curve.IsEmpty() ? t : m_reward_scroll_curve.evaluate(t), 0.0f, 1.0f);
        UIHelper::snap_to(scroll_view, start + (end - start) * k);
    }
    // The curve need not end at 1, so the last step sets the exact goal.
    UIHelper::snap_to(scroll_view, end);
    release_scroll_input();
    SaveSystem::set_bool(scroll_key(m_world_type), true);
    m_reward_scroll_routine = {};
}

void ScreenFestival::release_scroll_input() {
    // The exchange makes repeated calls harmless: only the first one after disable_input() enables
    // input again.
    if (std::exchange(m_holds_input, false)) UIManager::enable_input(&Owner());
}

void ScreenFestival::on_stop_all_coroutines() {
    m_reward_scroll_routine = {};
    release_scroll_input();
    ScreenBase::on_stop_all_coroutines();
}

// Buttons

void ScreenFestival::on_launch_click() {
    const Trel::WorldType world = m_world_type;
    if (Ostrik::NetworkStateManager::isConnected()) {
        dismiss(Source::ScreenFestival);
        // Entering a run for the first time resets its world, and with it the flag.
        WorldManager::set_world(world);
        AlertManager::suppress(AlertType::FestivalAvailable, SuppressionType::Forever);
        // Has to follow set_world(), which may clear the flag; a launched festival thus no longer
        // plays the opening scroll.
        SaveSystem::set_bool(scroll_key(world), true);
        return;
    }
    dismiss(Source::ScreenFestival);
    ScreenManager::show<ScreenDLC>({world});
}

void ScreenFestival::on_claim_click() {
    dismiss(Source::ScreenFestival);
    const auto rewards = FestivalManager::claim_rewards();
    if (rewards && !rewards->empty()) ScreenManager::show<ScreenRewards>({*rewards});
}

void ScreenFestival::on_festival_pass_click() {
    PopupManager::show<PopupFestivalPass>({m_world_type});
}

void ScreenFestival::on_rewards_click() {
    PopupManager::show<PopupFestivalRewards>({m_world_type, UISource::ScreenFestival});
}

void ScreenFestival::on_connected_listener(bool is_connected) {
    // Only a lost connection while the screen is up matters; ScreenDLC then shows its connection
    // panel and leads back here once online with nothing left to download.
    if (is_connected || !IsUp()) return;
    const Trel::WorldType world = m_world_type;
    ScreenManager::show<ScreenDLC>({world});
    dismiss(Source::ScreenFestival);
}

}  // namespace Trel
