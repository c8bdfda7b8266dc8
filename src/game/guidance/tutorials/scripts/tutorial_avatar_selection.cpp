/*
 * Leads a first start from the choice of avatar to the first bidding pitch in two lessons. The
 * first shows once an avatar is picked on the choice screen and ends when the choice is saved; its
 * dismissal starts the second, which presents the portrait and rank and opens the pitch as it
 * ends. They share s_is_hud_held: the first sets it and hides the HUD as the choice screen closes,
 * and the second arranges for the HUD to return with the next screen. The hold is therefore taken
 * only while the second lesson is still to be completed.
 */
#include "game/guidance/tutorials/scripts/tutorial_avatar_selection.h"

#include <utility>

#include "engine/core/reflection/type_info.h"
#include "game/content/resources/task_operation.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/spine/main/main.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/core/manager/ui_manager_trel.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/video/video_controller.h"
#include "ui/settings/screen_avatar_selection.h"
#include "ui/settings/widget_avatar.h"

namespace Trel {
namespace {

/// The HUD is kept away from the choice of face, through the word that follows it, to the pitch.
bool s_is_hud_held = false;

}  // namespace

// TutorialAvatarSelection_00

void TutorialAvatarSelection_00::describe(Engine::TypeInfo<TutorialAvatarSelection_00>& type) {
    type.base<TutorialBase>();
}

void TutorialAvatarSelection_00::register_tutorial() {
    // Started again for as long as the introduction is unfinished.
    if (TutorialManager::is_complete<TutorialAvatarSelection_00, TutorialNewPlayer_01>()) return;
    // An avatar picked before registration needs no lesson. One picked between registration and
    // the opening of the screen is caught by on_screen_show_listener.
    if (AvatarManager::IsAvatarSelected()) return TutorialManager::skip<TutorialAvatarSelection_00>();
    // Registration can happen more than once, so old listeners go first and no event is heard
    // twice.
    unsubscribe();
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    WidgetAvatar::on_avatar_selected_event.subscribe(&on_avatar_selected_listener);
}

void TutorialAvatarSelection_00::unsubscribe() {
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    WidgetAvatar::on_avatar_selected_event.unsubscribe(&on_avatar_selected_listener);
}

void TutorialAvatarSelection_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // Covers a choice screen that opens with an avatar already picked, when the player may have no
    // reason to pick again.
    if (screen.as<ScreenAvatarSelection>() && AvatarManager::IsAvatarSelected()) unsubscribe_and_show();
}

void TutorialAvatarSelection_00::on_avatar_selected_listener() {
    unsubscribe_and_show();
}

void TutorialAvatarSelection_00::unsubscribe_and_show() {
    // A selection made while the choice screen is not active is ignored, and the listeners stay
    // for a later one.
    if (!ScreenManager::is_active<ScreenAvatarSelection>()) return;
    unsubscribe();
    TutorialManager::show<TutorialAvatarSelection_00>();
}

void TutorialAvatarSelection_00::add_listeners() {
    TutorialBase::add_listeners();
    ScreenAvatarSelection::on_avatar_saved_event.subscribe(this, &TutorialAvatarSelection_00::on_avatar_saved_listener);
    ScreenBase::on_screen_dismiss_start_event.subscribe(this,
                                                        &TutorialAvatarSelection_00::on_screen_dismiss_start_listener);
}

void TutorialAvatarSelection_00::remove_listeners() {
    TutorialBase::remove_listeners();
    ScreenAvatarSelection::on_avatar_saved_event.unsubscribe(this,
                                                             &TutorialAvatarSelection_00::on_avatar_saved_listener);
    ScreenBase::on_screen_dismiss_start_event.unsubscribe(
        this, &TutorialAvatarSelection_00::on_screen_dismiss_start_listener);
}

void TutorialAvatarSelection_00::on_avatar_saved_listener() {
    // The save can arrive while the lesson is already closing; the test keeps it from being
    // dismissed twice.
    if (!IsDismissInProgress()) dismiss(UISource::Invalid);
}

// The flag makes the hold a single one: a second call returns early and does not dismiss the HUD
// again. With the second lesson complete no hold is taken, because its ending is what sets up the
// release.
void TutorialAvatarSelection_00::on_screen_dismiss_start_listener(const Engine::Ref<ScreenBase>& screen) {
    // The choice of face gives the HUD back as it closes; in a first start the word that follows and the pitch after
    // it come first, and no bar of the map stands over the fading choice meanwhile.
    if (!screen.as<ScreenAvatarSelection>() || s_is_hud_held ||
        TutorialManager::is_complete<TutorialAvatarSelection_01>())
        return;
    s_is_hud_held = true;
    HUD::dismiss(UISource::Tutorial);
}

// TutorialAvatarSelection_01

void TutorialAvatarSelection_01::describe(Engine::TypeInfo<TutorialAvatarSelection_01>& type) {
    // The class never assigns these two itself, so the code below tests them before use. m_avatar
    // is left out because load_assets_async sets it.
    type.base<TutorialBase>()
        .field("m_icon_portrait", &TutorialAvatarSelection_01::m_icon_portrait)
        .field("m_label_rank", &TutorialAvatarSelection_01::m_label_rank);
}

void TutorialAvatarSelection_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialAvatarSelection_01, TutorialNewPlayer_01>()) return;
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialAvatarSelection_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    // The null test comes first because the cast reads through the handle. Only the first lesson's
    // dismissal passes.
    if (tutorial && dynamic_cast<const TutorialAvatarSelection_00*>(tutorial.get())) unsubscribe_and_show();
}

void TutorialAvatarSelection_01::unsubscribe_and_show() {
    on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialAvatarSelection_01>();
}

Engine::AsyncHandle<> TutorialAvatarSelection_01::load_assets_async(const Args&) {
    m_avatar = AvatarManager::AvatarSelected();
    // With no avatar, no icon or no bust picture there is nothing to load, and an empty handle is
    // returned. The avatar is tested first because the last test reads from it.
    if (!m_avatar || !m_icon_portrait || m_avatar->ResourceIDBust().IsNull()) return {};
    return TaskOperation<>::start(m_icon_portrait->set_texture_async(m_avatar->ResourceIDBust()),
                                  "TutorialAvatarSelection_01.load_assets_async");
}

void TutorialAvatarSelection_01::on_show_start() {
    TutorialBase::on_show_start();
    const auto video = Main::VideoController();
    // Prepared here and played in on_dismiss_start, so the lesson's time on screen serves for
    // loading. Both places make the same test of theme and controller.
    if (ThemeManagerTrel::IsVorskZuvo() && video) video->prepare(UIManagerTrel::VorskZuvoVideo());
    const auto& ranks = PlayerRankManager::WorldSpecificMain();
    if (m_label_rank && ranks) m_label_rank->set_text(Engine::format("{0:N0}", ranks->Rank()));
}

void TutorialAvatarSelection_01::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    const auto video = Main::VideoController();
    if (ThemeManagerTrel::IsVorskZuvo() && video) video->play();
    if (s_is_hud_held) {
        // Has to come before show_current_pitch below, since the pitch's own screen may be the one
        // whose show event releases the HUD. The listener is static, so it does not depend on this
        // instance living on.
        ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
        ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    }
    ScreenBiddingGame::show_current_pitch();
}

void TutorialAvatarSelection_01::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    // The choice screen does not count as the next screen, so the wait goes on past it.
    if (!screen || screen.as<ScreenAvatarSelection>()) return;
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    // The exchange clears the hold and tells whether there was one, so each hold gives the HUD
    // back once.
    if (std::exchange(s_is_hud_held, false)) HUD::show(UISource::Tutorial);
}

}  // namespace Trel
