/*
 * Guides the player through a rank-up and then through the leaderboard on the rewards screen.
 * Steps 00 to 02 form a chain: 00 waits for the map and a rank that can be raised, and the
 * dismissal of one step brings up the next. Steps 03 to 06 are started by the leaderboard's own
 * events instead. A step waits on static listeners, drops them just before it is shown or skipped,
 * and once shown uses its instance hooks to end itself or to resume the leaderboard. The shared
 * speed decides at registration and again at show time whether a step may appear.
 */
#include "game/guidance/tutorials/scripts/tutorial_rank_up.h"

#include "engine/core/reflection/type_info.h"
#include "engine/kit/controls/kit_button.h"
#include "framework/config/ab_variables.h"
#include "game/analytics/qv_velmo.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/scripts/tutorial_show_retry.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/helpers/scene_object_helper.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/hud/bars/hud_top.h"
#include "ui/hud/motion/tweeners.h"
#include "ui/map/screen/screen_map.h"
#include "ui/progression/leaderboard/widget_leaderboard.h"
#include "ui/progression/rankup/popup_rank_up.h"
#include "ui/progression/rankup/widget_rank_progress.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

namespace {

constexpr int FTUE_RANK_UP_OPENED = 11;
constexpr int FTUE_RANK_UP_CONFIRMED = 12;

// A world without rank data counts as "no", so callers need no null check of their own.
bool can_prestige() {
    const auto& rank = PlayerRankManager::CurrentWorldSpecific();
    return rank && rank->CanPrestige();
}

int main_rank() {
    return PlayerRankManager::get_rank(WorldType::Main);
}

/// Shows the step, or settles it while the chain is switched off.
template <class T>
void show_or_skip() {
    // The speed is read again here, so a step registered at a positive speed is still settled, not
    // shown, if the speed has since become 0. That also keeps TutorialStepDelay, which divides by
    // the speed, away from a zero.
    if (T::Speed() <= 0) return TutorialManager::skip<T>();
    TutorialManager::show<T>();
}

/// Common registration of the leaderboard steps: false when the step is settled or not offered in this run.
template <class T>
bool register_leaderboard_step() {
    // Unlike steps 00 to 02, a step that is switched off here is left unsettled, so a later
    // registration can still offer it.
    if (TutorialManager::is_complete<T>() || T::IsLeaderboardStepOff()) return false;
    // Rank 1 in the main world goes on to register; at rank 2 the step is settled without being
    // shown.
    if (main_rank() > 1) {
        TutorialManager::skip<T>();
        return false;
    }
    return true;
}

// Null when there is no rewards screen. Callers test for it, because the screen may have gone by
// the time they ask.
Engine::Ref<WidgetLeaderboard> rewards_leaderboard() {
    const auto rewards = ScreenManager::get<ScreenRewards>();
    return rewards ? rewards->WidgetLeaderboard() : nullptr;
}

}  // namespace

template <class Base>
float TutorialRankUpView<Base>::Speed() {
    return Ostrik::ABVariables::ANIMATION_SPEED_RANK_UP_TUTORIAL->Value();
}

template <class Base>
bool TutorialRankUpView<Base>::IsLeaderboardStepOff() {
    return Speed() <= 0 || !WidgetLeaderboard::IsTutorialEnabled();
}

template <class Base>
void TutorialRankUpView<Base>::on_create() {
    Base::on_create();
    TweenSpeedModifier::apply_speed(this->Owner(), Speed());
}

// The full rank bar

void TutorialRankUp_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialRankUp_00, TutorialRankUp_02>()) return;
    if (Speed() <= 0) return TutorialManager::skip<TutorialRankUp_00>();
    subscribe(true);
}

// Clears all three subscriptions before adding any, so calling it with true twice still leaves one
// of each. Whichever event first finds the conditions met brings up the step.
void TutorialRankUp_00::subscribe(bool is_subscribed) {
    PlayerRankManager::on_player_rank_progress_changed_event.unsubscribe(&on_player_rank_progress_changed_listener);
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&unsubscribe_and_show);
    if (!is_subscribed) return;
    PlayerRankManager::on_player_rank_progress_changed_event.subscribe(&on_player_rank_progress_changed_listener);
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&unsubscribe_and_show);
}

void TutorialRankUp_00::on_player_rank_progress_changed_listener(WorldType, int) {
    if (can_prestige()) unsubscribe_and_show();
}

void TutorialRankUp_00::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (screen.as<ScreenMap>() && can_prestige()) unsubscribe_and_show();
}

void TutorialRankUp_00::unsubscribe_and_show() {
    // The heartbeat calls this directly, so the rank is tested here as well as in the listeners.
    // Returning before subscribe(false) keeps the triggers alive: if the bar is full but the map
    // is not active, a later heartbeat tries again.
    if (!can_prestige() || !TutorialLookup::IsMapActive() || TutorialLookup::is_busy(true)) return;
    subscribe(false);
    show_or_skip<TutorialRankUp_00>();
}

TutorialRankUp_00::Node TutorialRankUp_00::get_widget_transform() {
    const auto hud = UIManager::HUDTop().as<HUDTop>();
    const auto progress = hud ? hud->WidgetRankProgress() : nullptr;
    return TutorialLookup::owner_of(progress);
}

void TutorialRankUp_00::add_listeners() {
    TutorialInteraction::add_listeners();
    PopupBase::on_popup_show_event.subscribe(this, &TutorialRankUp_00::on_popup_show_listener);
}

void TutorialRankUp_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialRankUp_00::on_popup_show_listener);
}

// The popup's type is not looked at: whichever popup shows while the step listens ends it. The
// dismissal is also what step 01 is waiting for.
void TutorialRankUp_00::on_popup_show_listener(const Engine::Ref<PopupBase>&) {
    dismiss(Source::Invalid);
    QVVelmo::track_ftue(FTUE_RANK_UP_OPENED);
}

// What a rank-up brings

void TutorialRankUp_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialRankUp_01, TutorialRankUp_02>()) return;
    if (Speed() <= 0) return TutorialManager::skip<TutorialRankUp_01>();
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialRankUp_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialRankUp_00>(tutorial)) unsubscribe_and_show();
}

void TutorialRankUp_01::unsubscribe_and_show() {
    // Dropped before showing, so that a later dismissal of step 00 does not bring this step up a
    // second time.
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    show_or_skip<TutorialRankUp_01>();
}

// The confirm button

void TutorialRankUp_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialRankUp_02>()) return;
    if (Speed() <= 0) return TutorialManager::skip<TutorialRankUp_02>();
    TutorialBase::on_tutorial_dismiss_event.subscribe(&on_tutorial_dismiss_listener);
}

void TutorialRankUp_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (TutorialLookup::is_dismissal_of<TutorialRankUp_01>(tutorial)) unsubscribe_and_show();
}

void TutorialRankUp_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    show_or_skip<TutorialRankUp_02>();
}

TutorialRankUp_02::Node TutorialRankUp_02::get_widget_transform() {
    const auto popup = PopupManager::get<PopupRankUp>();
    return popup ? TutorialLookup::whole_button(popup->TransformButtonConfirm()) : nullptr;
}

// The base runs first, then the confirm button is switched on. The popup is looked up again
// instead of being remembered, as it may have closed since its button was last asked for.
void TutorialRankUp_02::on_wait_to_enable_input() {
    TutorialInteraction::on_wait_to_enable_input();
    const auto popup = PopupManager::get<PopupRankUp>();
    if (popup) SceneObjectHelper::set_enabled<Engine::KitButton>(popup->TransformButtonConfirm(), true);
}

void TutorialRankUp_02::add_listeners() {
    TutorialInteraction::add_listeners();
    PlayerRankManager::on_player_rank_changed_event.subscribe(this,
                                                              &TutorialRankUp_02::on_player_rank_changed_listener);
}

void TutorialRankUp_02::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PlayerRankManager::on_player_rank_changed_event.unsubscribe(this,
                                                                &TutorialRankUp_02::on_player_rank_changed_listener);
}

// This listener waits for the rank change itself, not for the press of the button that leads to
// it.
void TutorialRankUp_02::on_player_rank_changed_listener(WorldType, int, int, std::vector<std::shared_ptr<RewardBase>>) {
    dismiss(Source::Invalid);
    QVVelmo::track_ftue(FTUE_RANK_UP_CONFIRMED);
}

// The leaderboard's pauses

template <int N>
void TutorialRankUpLeaderboardStep<N>::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // The leaderboard paused to let this text show, and this call is what sets it going again. If
    // the board has already gone there is nothing to resume.
    if (const auto leaderboard = rewards_leaderboard()) leaderboard->continue_tutorial();
}

void TutorialRankUp_03::register_tutorial() {
    if (!register_leaderboard_step<TutorialRankUp_03>()) return;
    // Steps 03 to 05 have a pause event each, so unlike steps 01 and 02 they do not wait for the
    // step before to be dismissed.
    WidgetLeaderboard::on_leaderboard_tutorial_03_pause_event.subscribe(&unsubscribe_and_show);
}

void TutorialRankUp_03::unsubscribe_and_show() {
    WidgetLeaderboard::on_leaderboard_tutorial_03_pause_event.unsubscribe(&unsubscribe_and_show);
    show_or_skip<TutorialRankUp_03>();
}

void TutorialRankUp_04::register_tutorial() {
    if (!register_leaderboard_step<TutorialRankUp_04>()) return;
    WidgetLeaderboard::on_leaderboard_tutorial_04_pause_event.subscribe(&unsubscribe_and_show);
}

void TutorialRankUp_04::unsubscribe_and_show() {
    WidgetLeaderboard::on_leaderboard_tutorial_04_pause_event.unsubscribe(&unsubscribe_and_show);
    show_or_skip<TutorialRankUp_04>();
}

void TutorialRankUp_05::register_tutorial() {
    if (!register_leaderboard_step<TutorialRankUp_05>()) return;
    WidgetLeaderboard::on_leaderboard_tutorial_05_pause_event.subscribe(&unsubscribe_and_show);
}

void TutorialRankUp_05::unsubscribe_and_show() {
    WidgetLeaderboard::on_leaderboard_tutorial_05_pause_event.unsubscribe(&unsubscribe_and_show);
    show_or_skip<TutorialRankUp_05>();
}

// The continue button

void TutorialRankUp_06::register_tutorial() {
    if (!register_leaderboard_step<TutorialRankUp_06>()) return;
    // Registering again starts afresh, with no doubled listener and no earlier board remembered as
    // finished.
    unsubscribe();
    WidgetLeaderboard::on_leaderboard_show_finished_event.subscribe(&on_leaderboard_show_finished_listener);
}

void TutorialRankUp_06::unsubscribe() {
    WidgetLeaderboard::on_leaderboard_show_finished_event.unsubscribe(&on_leaderboard_show_finished_listener);
    stop_retrying();
}

// Forgets the finished board but keeps the subscription to on_leaderboard_show_finished_event, so
// the next board can start the wait again. unsubscribe() drops that one as well.
void TutorialRankUp_06::stop_retrying() {
    s_is_board_finished = false;
    TutorialShowRetry<&on_retry_listener>::stop();
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_board_gone_listener);
}

void TutorialRankUp_06::on_leaderboard_show_finished_listener() {
    stop_retrying();
    s_is_board_finished = true;
    unsubscribe_and_show();
    // The flag tells whether the call above got through: showing or skipping goes through
    // unsubscribe(), which clears it, while an early return leaves it true. Without this test the
    // retry would start for a step that has already been shown.
    if (!s_is_board_finished) return;
    // The board often finishes while the text of its last pause is still leaving: the step is tried again once that
    // has gone, for as long as the board is there to be continued.
    TutorialShowRetry<&on_retry_listener>::start();
    ScreenBase::on_screen_dismiss_event.subscribe(&on_board_gone_listener);
}

void TutorialRankUp_06::on_retry_listener() {
    if (s_is_board_finished) unsubscribe_and_show();
}

void TutorialRankUp_06::on_board_gone_listener(const Engine::Ref<ScreenBase>&) {
    // The moment has passed; the step waits for the next board of this run.
    stop_retrying();
}

void TutorialRankUp_06::unsubscribe_and_show() {
    // At speed 0 nothing will be shown, so the step is settled at once even while another tutorial
    // is up. At speed 1 with another one pending, it returns with the flag and the retry
    // untouched, and the next retry comes back here.
    if (Speed() > 0 && TutorialManager::is_any_active_or_pending()) return;
    unsubscribe();
    show_or_skip<TutorialRankUp_06>();
}

TutorialRankUp_06::Node TutorialRankUp_06::get_widget_transform() {
    const auto leaderboard = rewards_leaderboard();
    return leaderboard ? TutorialLookup::whole_button(leaderboard->TransformButtonContinue()) : nullptr;
}

void TutorialRankUp_06::add_listeners() {
    TutorialInteraction::add_listeners();
    ScreenBase::on_screen_dismiss_event.subscribe(this, &TutorialRankUp_06::on_screen_dismiss_listener);
}

void TutorialRankUp_06::remove_listeners() {
    TutorialInteraction::remove_listeners();
    ScreenBase::on_screen_dismiss_event.unsubscribe(this, &TutorialRankUp_06::on_screen_dismiss_listener);
}

// The screen is not looked at, so the leaving of another screen than the rewards ends the step
// too.
void TutorialRankUp_06::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>&) {
    dismiss(Source::Invalid);
}

// The bodies of these templates are in this source file and the header only declares them, so the
// bases and numbers in use are instantiated here. A new base or N needs its own line, or other
// sources that use it may fail to link.
template class TutorialRankUpView<TutorialBase>;
template class TutorialRankUpView<TutorialInteraction>;
template class TutorialRankUpLeaderboardStep<3>;
template class TutorialRankUpLeaderboardStep<4>;
template class TutorialRankUpLeaderboardStep<5>;

}  // namespace Trel
