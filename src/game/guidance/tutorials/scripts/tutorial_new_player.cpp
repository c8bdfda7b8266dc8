/*
 * Runs the opening of a new game in two steps: a splash that lasts until the game is playable and
 * a delay has passed, then text whose last click plays a film and leads to the choice of avatar.
 * The heartbeat starts the splash once no popup is in the way, and the splash's dismissal starts
 * the introduction; without the theme that has a splash, the introduction is asked for directly.
 * Both steps hide the HUD and leave its return to static listeners, because what these wait for
 * appears after the step has begun to leave.
 */
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"

#include "engine/animation/video_player.h"
#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/render/texture.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/main/main_state.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud.h"
#include "ui/settings/screen_avatar_selection.h"

namespace Trel {

// TutorialNewPlayer_00

void TutorialNewPlayer_00::describe(Engine::TypeInfo<TutorialNewPlayer_00>& type) {
    // Registered by name, tutorial_continue can be called that way as well as at the end of the
    // splash wait.
    type.base<TutorialBase>()
        .field("m_splash_delay", &TutorialNewPlayer_00::m_splash_delay)
        .method("tutorial_continue", &TutorialNewPlayer_00::tutorial_continue);
}

void TutorialNewPlayer_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialNewPlayer_00, TutorialNewPlayer_01>()) return;
    // Removed before it is added, so that registering twice does not leave two subscriptions.
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

// While a popup is open or moving the subscription stays, so the next heartbeat tries again.
void TutorialNewPlayer_00::on_tutorial_heartbeat_listener() {
    // Lessons lie over popups: one that the start opened first, as the word of a damaged save, is let finish.
    if (PopupManager::is_any_active(true) || PopupManager::is_any_transitioning()) return;
    unsubscribe_and_show();
}

void TutorialNewPlayer_00::unsubscribe_and_show() {
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
    if (ThemeManagerTrel::IsVorskZuvo()) return TutorialManager::show<TutorialNewPlayer_00>();
    // With the splash skipped, the introduction is asked for here instead of through the dismissal
    // of a step that was not shown.
    TutorialManager::skip<TutorialNewPlayer_00>();
    TutorialManager::show<TutorialNewPlayer_01>();
}

void TutorialNewPlayer_00::add_listeners() {
    TutorialBase::add_listeners();
    MainState::on_game_playable_event.subscribe(this, &TutorialNewPlayer_00::on_game_playable_listener);
}

void TutorialNewPlayer_00::remove_listeners() {
    TutorialBase::remove_listeners();
    MainState::on_game_playable_event.unsubscribe(this, &TutorialNewPlayer_00::on_game_playable_listener);
}

void TutorialNewPlayer_00::on_show_start() {
    TutorialBase::on_show_start();
    HUD::dismiss(UISource::Tutorial);
    disable_input(&Owner());
}

void TutorialNewPlayer_00::on_show_complete() {
    TutorialBase::on_show_complete();
    // The game may have become playable before this step was listening, and that event would then
    // not start the wait. If it is not playable yet, on_game_playable_listener starts the wait
    // later.
    if (MainState::IsGamePlayable()) start_splash_wait();
}

void TutorialNewPlayer_00::on_game_playable_listener() {
    start_splash_wait();
}

// The delay runs from the moment the game is known to be playable, so a slow start does not use it
// up.
void TutorialNewPlayer_00::start_splash_wait() {
    Ostrik::CoroutineHelper::wait_to_call(this, {this, &TutorialNewPlayer_00::on_splash_wait_complete}, m_wait_splash,
                                          static_cast<double>(m_splash_delay));
}

void TutorialNewPlayer_00::on_splash_wait_complete() {
    m_wait_splash = {};
    tutorial_continue();
}

// Can be called more than once: input is enabled each time, but a dismissal begins only if none is
// in progress.
void TutorialNewPlayer_00::tutorial_continue() {
    enable_input(&Owner());
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
}

void TutorialNewPlayer_00::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // Shown now, the bars would come in over the splash while it fades, before the introduction that follows hides them
    // again: the HUD is given back once that introduction, which keeps it hidden until its own end, is on screen.
    if (TutorialManager::is_complete<TutorialNewPlayer_01>()) {
        HUD::show(UISource::Tutorial);
        return;
    }
    on_tutorial_show_event.unsubscribe(&on_tutorial_show_listener);
    // The listener is static and not tied to this step, since the introduction shows only after
    // this step has begun to leave.
    on_tutorial_show_event.subscribe(&on_tutorial_show_listener);
}

void TutorialNewPlayer_00::on_tutorial_show_listener(const Tutorial& tutorial) {
    // Other tutorials may show first; they are passed over and the subscription waits on.
    if (!tutorial || !dynamic_cast<const TutorialNewPlayer_01*>(tutorial.get())) return;
    on_tutorial_show_event.unsubscribe(&on_tutorial_show_listener);
    HUD::show(UISource::Tutorial);
}

// TutorialNewPlayer_01

void TutorialNewPlayer_01::describe(Engine::TypeInfo<TutorialNewPlayer_01>& type) {
    type.base<TutorialBase>()
        .field("m_video_player", &TutorialNewPlayer_01::m_video_player)
        .field("m_video_resource_id", &TutorialNewPlayer_01::m_video_resource_id);
}

void TutorialNewPlayer_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialNewPlayer_01>()) return;
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    // Has to be in place before the splash is dismissed, as that dismissal brings up the
    // introduction.
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialNewPlayer_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && dynamic_cast<const TutorialNewPlayer_00*>(tutorial.get())) unsubscribe_and_show();
}

void TutorialNewPlayer_01::unsubscribe_and_show() {
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialNewPlayer_01>();
}

void TutorialNewPlayer_01::add_listeners() {
    TutorialBase::add_listeners();
    if (m_video_player)
        m_video_player->on_loop_point_event.subscribe(this, &TutorialNewPlayer_01::on_loop_point_listener);
}

void TutorialNewPlayer_01::remove_listeners() {
    TutorialBase::remove_listeners();
    if (m_video_player)
        m_video_player->on_loop_point_event.unsubscribe(this, &TutorialNewPlayer_01::on_loop_point_listener);
}

void TutorialNewPlayer_01::on_show_start() {
    TutorialBase::on_show_start();
    HUD::dismiss(UISource::Tutorial);
    // Without a player, a path or a clip the text still runs; the last click looks at the player
    // again and decides whether there is a film to play.
    if (!m_video_player || m_video_resource_id.FilePath().empty()) return;
    const auto clip = Engine::Resources::load<Engine::VideoClip>(m_video_resource_id.FilePath());
    if (!clip) return;
    m_video_player->set_clip(clip);
    // Started and held at once, so that its first picture is ready.
    m_video_player->play();
    m_video_player->pause();
}

void TutorialNewPlayer_01::on_text_step_click() {
    // With three keys, indexes 0 and 1 go to the base, and index 2 gives 3 >= 3, the last step.
    // With no keys at all, index 0 already counts as the last.
    const bool is_last_step = IndexTextStep() + 1 >= static_cast<int>(LocalizationKeys().size());
    if (!is_last_step) return TutorialBase::on_text_step_click();
    // The base is not called on the last step, so the click event is raised here.
    on_tutorial_click_event.raise(this);
    // Further clicks are kept out while the film runs; on_dismiss_start gives the input back.
    disable_input(&Owner());
    // A film that is missing or did not load counts as seen, so that the start of the game goes on.
    if (!m_video_player || !m_video_player->Clip() || m_video_player->Length() <= 0) return on_video_complete();
    // Set before the film starts, because on_loop_point_listener ignores loop points until then,
    // including any from the short start in on_show_start.
    m_is_playing_video = true;
    m_video_player->play();
}

void TutorialNewPlayer_01::on_loop_point_listener() {
    if (m_is_playing_video) on_video_complete();
}

// Reached from the loop point, or straight from the last click when there is no film. Clearing the
// flag makes later loop points count for nothing, and a dismissal already in progress is not
// started again.
void TutorialNewPlayer_01::on_video_complete() {
    m_is_playing_video = false;
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
}

void TutorialNewPlayer_01::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // The film's picture fades out with the step.
    if (m_video_player) m_video_player->pause();
    enable_input(&Owner());
    // The HUD comes back behind the choice of avatar, not over it while it fades in.
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    // Asked for last, so that the listener is in place even if the show event is raised during
    // this call.
    ScreenManager::show<ScreenAvatarSelection>();
}

void TutorialNewPlayer_01::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // Other screens leave the subscription in place, and the HUD stays away until the avatar
    // screen shows.
    if (!screen.as<ScreenAvatarSelection>()) return;
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    HUD::show(UISource::Tutorial);
}

void TutorialNewPlayer_01::on_dismiss_complete() {
    TutorialBase::on_dismiss_complete();
    if (!m_video_player) return;
    // Left until the fade is over, since the paused picture is visible up to then.
    m_video_player->stop();
    if (const auto target = m_video_player->TargetTexture()) target->discard_contents();
}

}  // namespace Trel
