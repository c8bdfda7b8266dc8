/*
 * Takes the player through a chain of guided steps: the rules and a film around the first pitch,
 * the starting money on the map, then the minigame's button, its popup and a film that leads into
 * the current pitch. Each step's static registration hooks a global event unless saved progress
 * rules it out, and a listener picks out the right occasion. The show method then drops the hook
 * and asks TutorialManager for the step. Two steps that can be refused keep a static flag and
 * retry. The popup steps are linked by dismissals, each waiting for the one before.
 */
#include "game/guidance/tutorials/scripts/tutorial_minigame.h"

#include "engine/animation/video_player.h"
#include "engine/assets/resources.h"
#include "engine/core/reflection/type_info.h"
#include "engine/render/texture.h"
#include "game/content/themes/theme_manager.h"
#include "game/content/themes/theme_manager_trel.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/currencies/currency_type.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/bidding/bidding_rewards_manager.h"
#include "game/guidance/tutorials/scripts/tutorial_intro.h"
#include "game/guidance/tutorials/scripts/tutorial_lookup.h"
#include "game/guidance/tutorials/scripts/tutorial_new_player.h"
#include "game/guidance/tutorials/scripts/tutorial_show_retry.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/messaging/avatars/avatar_manager.h"
#include "game/spine/main/main.h"
#include "game/spine/settings/trel_settings.h"
#include "game/spine/text/string_helper.h"
#include "game/spine/text/string_settings.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/core/manager/ui_manager_trel.h"
#include "ui/core/popups/popup_base.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_base.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/ui_helper.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/flyoffs/flyoff_manager.h"
#include "ui/hud/video/video_controller.h"
#include "ui/map/screen/screen_map.h"
#include "ui/map/tabs/widget_lineage_tab_bar.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

namespace {

using Node = UIBase::Node;

constexpr std::string_view SOURCE_TUTORIAL = "Tutorial";

// A null screen simply does not match, so listeners can pass on what the event hands them.
template <class T>
bool is_of(const Engine::Ref<ScreenBase>& screen) {
    return screen && screen.as<T>();
}

/// Whether a `show` now would be taken: nothing else is loading or on screen.
bool can_show_now() {
    return !TutorialManager::is_any_active_or_pending();
}

/// Loads the clip by its path and starts it; false when there is nothing to play.
bool play_clip(const Engine::Ref<Engine::VideoPlayer>& player, const Trel::ResourceID& clip_id) {
    // The player is touched only after both this check and the one on the loaded clip have passed,
    // so on false it keeps its state and the caller decides how the step goes on.
    if (!player || clip_id.FilePath().empty()) return false;
    const auto clip = Engine::Resources::load<Engine::VideoClip>(clip_id.FilePath());
    if (!clip || clip->Length() <= 0) return false;
    player->set_clip(clip);
    player->play();
    return true;
}

/// Holds the film on its picture, which stays while the step fades out.
void hold_video(const Engine::Ref<Engine::VideoPlayer>& player) {
    if (player) player->pause();
}

/// Lets go of the last picture once the step has faded out.
void discard_video(const Engine::Ref<Engine::VideoPlayer>& player) {
    if (!player) return;
    // The player is stopped before the discard, so it is not left running on a target whose
    // contents are gone.
    player->stop();
    if (const auto target = player->TargetTexture()) target->discard_contents();
}

}  // namespace

// The rules of the first pitch

void TutorialMiniGame_00::describe(Engine::TypeInfo<TutorialMiniGame_00>& type) {
    type.base<TutorialBase>();
}

void TutorialMiniGame_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialMiniGame_00, TutorialMiniGame_01>()) return;
    // Unsubscribing first makes registration repeatable: a second call still leaves one
    // subscription, and a retry from an earlier call is stopped.
    unsubscribe();
    ScreenBiddingGame::on_pitch_banter_finished_event.subscribe(&on_pitch_banter_finished_listener);
}

// Drops both triggers, the event and the retry, so that neither asks for the step again once it
// has been requested.
void TutorialMiniGame_00::unsubscribe() {
    ScreenBiddingGame::on_pitch_banter_finished_event.unsubscribe(&on_pitch_banter_finished_listener);
    TutorialShowRetry<&on_retry_listener>::stop();
}

// The show method returns nothing, so the flag carries its answer: it is set before the attempt
// and cleared only when the show is asked for. If it is still set afterwards, the attempt was
// turned down and the retry takes over.
void TutorialMiniGame_00::on_pitch_banter_finished_listener() {
    s_is_banter_finished = true;
    unsubscribe_and_show();
    if (!s_is_banter_finished) return;
    // The bidding waits for this step: a refused show is tried again as soon as the tutorial before has gone.
    TutorialShowRetry<&on_retry_listener>::start();
}

void TutorialMiniGame_00::on_retry_listener() {
    if (s_is_banter_finished) unsubscribe_and_show();
}

void TutorialMiniGame_00::unsubscribe_and_show() {
    // Both conditions are tested before anything changes. A refused call leaves the hook, the flag
    // and a running retry as they were, so a later call can succeed.
    if (!ScreenManager::is_active<ScreenBiddingGame>() || !can_show_now()) return;
    unsubscribe();
    s_is_banter_finished = false;
    TutorialManager::show<TutorialMiniGame_00>();
}

void TutorialMiniGame_00::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // The screen holds its bidding for these rules, so it is told as soon as the step starts to
    // leave, not after the fade. If the screen has gone, there is nothing to release.
    if (const auto screen = ScreenManager::get<ScreenBiddingGame>()) screen->on_tutorial_minigame_finished();
}

// The film after the first pitch

void TutorialMiniGame_01::describe(Engine::TypeInfo<TutorialMiniGame_01>& type) {
    // The methods below read both members but never assign them, which is why they allow for a
    // missing player or an empty path.
    type.base<TutorialBase>()
        .field("m_video_player", &TutorialMiniGame_01::m_video_player)
        .field("m_video_resource_id", &TutorialMiniGame_01::m_video_resource_id);
}

void TutorialMiniGame_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialMiniGame_01>()) return;
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    ScreenBase::on_screen_dismiss_event.subscribe(&on_screen_dismiss_listener);
}

// Dismissals of other screens pass through without effect and leave the subscription in place.
void TutorialMiniGame_01::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    if (is_of<ScreenBiddingGame>(screen)) unsubscribe_and_show();
}

// One dismissal of the bidding screen gives one request: the hook goes first, so leaving that
// screen again does not ask for the film until the step is registered anew.
void TutorialMiniGame_01::unsubscribe_and_show() {
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    TutorialManager::show<TutorialMiniGame_01>();
}

// The film's first loop point counts as its end, and the listener dismisses the step there.
// Without a player nothing is subscribed, so remove_listeners makes the same check.
void TutorialMiniGame_01::add_listeners() {
    TutorialBase::add_listeners();
    if (m_video_player)
        m_video_player->on_loop_point_event.subscribe(this, &TutorialMiniGame_01::on_loop_point_listener);
}

void TutorialMiniGame_01::remove_listeners() {
    TutorialBase::remove_listeners();
    if (m_video_player)
        m_video_player->on_loop_point_event.unsubscribe(this, &TutorialMiniGame_01::on_loop_point_listener);
}

void TutorialMiniGame_01::on_show_start() {
    TutorialBase::on_show_start();
    HUD::dismiss(UISource::Tutorial);
    // The result is not needed here, because on_show_complete looks at the player itself and ends
    // the step if no film is running.
    play_clip(m_video_player, m_video_resource_id);
}

void TutorialMiniGame_01::on_show_complete() {
    TutorialBase::on_show_complete();
    // A film that is missing or did not load has ended: nothing else would end the step.
    if (!m_video_player || !m_video_player->IsPlaying()) dismiss(Source::Invalid);
}

void TutorialMiniGame_01::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    hold_video(m_video_player);
    enable_input(&Owner());
    // Answers the HUD::dismiss in on_show_start, with the same source.
    HUD::show(UISource::Tutorial);
    const ScreenID map = ScreenID::from_class<ScreenMap>();
    // Showing the map is also the occasion TutorialMiniGame_02 listens for, so this line leads on
    // to the starting money.
    ScreenManager::show(map);
    ScreenManager::set_home_screen_id(map);
}

void TutorialMiniGame_01::on_dismiss_complete() {
    TutorialBase::on_dismiss_complete();
    discard_video(m_video_player);
}

// The starting money

void TutorialMiniGame_02::describe(Engine::TypeInfo<TutorialMiniGame_02>& type) {
    type.base<TutorialBase>()
        .field("m_flyoff_origin", &TutorialMiniGame_02::m_flyoff_origin)
        .field("m_icon_currency", &TutorialMiniGame_02::m_icon_currency)
        .field("m_label_currency", &TutorialMiniGame_02::m_label_currency);
}

void TutorialMiniGame_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialMiniGame_02>()) return;
    unsubscribe();
    ScreenBase::on_screen_show_event.subscribe(&on_screen_show_listener);
}

void TutorialMiniGame_02::unsubscribe() {
    ScreenBase::on_screen_show_event.unsubscribe(&on_screen_show_listener);
    TutorialShowRetry<&on_retry_listener>::stop();
}

// The flag works as in the rules step: set before the attempt, cleared by a show that was asked
// for, and otherwise the sign to start the retry.
void TutorialMiniGame_02::on_screen_show_listener(const Engine::Ref<ScreenBase>& screen) {
    if (!is_of<ScreenMap>(screen)) return;
    s_is_map_shown = true;
    unsubscribe_and_show();
    if (!s_is_map_shown) return;
    // The map often shows while the film before is still leaving: the show is tried again once it has gone.
    TutorialShowRetry<&on_retry_listener>::start();
}

void TutorialMiniGame_02::on_retry_listener() {
    // The event only told that the map came up at some moment. By the time of a retry the player
    // may have left it, so the map is checked afresh, and while it is away the flag stays set.
    if (s_is_map_shown && TutorialLookup::IsMapActive()) unsubscribe_and_show();
}

void TutorialMiniGame_02::unsubscribe_and_show() {
    // Only the tutorials are checked here, since the two listeners above have already made sure of
    // the map.
    if (!can_show_now()) return;
    unsubscribe();
    s_is_map_shown = false;
    TutorialManager::show<TutorialMiniGame_02>();
}

void TutorialMiniGame_02::on_show_start() {
    TutorialBase::on_show_start();
    const CurrencyType currency = CurrencyType::get_currency_type(LineageType::Lineage00);
    // The amount is fixed once, at the show, and kept in the member: the label, the payment and
    // the flyoffs on dismissal then all use the same delta.
    m_currency_delta = CurrencyDelta(currency, CurrencyManager::get_amount_start(currency), SOURCE_TUTORIAL);
    // The task is not awaited, so the label is filled without waiting for the sprite.
    load_icon_async(currency);
    UIHelper::set_value(m_label_currency, StringHelper::to_string(m_currency_delta.Amount(), 2, true,
                                                                  StringSettings::RewardDoubleThreshold()));
}

Engine::Task<> TutorialMiniGame_02::load_icon_async(CurrencyType currency) {
    const auto token = CancellationSourceDisable().token();
    const auto sprite = co_await ThemeManager::get_currency_sprite_async(currency, ThemeManager::CurrentTheme(), token);
    // The step can be gone, or its icon missing, by the time the sprite arrives. The token is
    // tested first, so after a cancellation the member is not read at all.
    if (token.is_cancelled() || !m_icon_currency) co_return;
    m_icon_currency->set_sprite(sprite);
}

void TutorialMiniGame_02::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    // The delta is built in on_show_start; without a valid one there is neither a payment nor a
    // flyoff.
    if (!m_currency_delta.IsValid()) return;
    // The money is added only if TutorialIntro_00 is complete, while the flyoffs below play in
    // either case.
    if (TutorialManager::is_complete<TutorialIntro_00>()) CurrencyManager::add_amount(m_currency_delta);
    // With no origin set, the flyoffs start from the step's own node.
    const Node origin = m_flyoff_origin ? m_flyoff_origin : Node(&Owner());
    FlyoffManager::show_flyoffs(&Owner(), m_currency_delta, 0, origin, true);
}

// The minigame's button

void TutorialMiniGameButton_00::describe(Engine::TypeInfo<TutorialMiniGameButton_00>& type) {
    type.base<TutorialInteraction>();
}

void TutorialMiniGameButton_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialMiniGameButton_00, TutorialPopupMiniGame_02>()) return;
    unsubscribe();
    // Two triggers lead to the same attempt: leaving the rewards screen tries at that moment, and
    // the heartbeat keeps trying for as long as the conditions do not hold.
    ScreenBase::on_screen_dismiss_event.subscribe(&on_screen_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.subscribe(&on_tutorial_heartbeat_listener);
}

void TutorialMiniGameButton_00::unsubscribe() {
    ScreenBase::on_screen_dismiss_event.unsubscribe(&on_screen_dismiss_listener);
    TutorialManager::on_tutorial_heartbeat_event.unsubscribe(&on_tutorial_heartbeat_listener);
}

void TutorialMiniGameButton_00::on_screen_dismiss_listener(const Engine::Ref<ScreenBase>& screen) {
    if (is_of<ScreenRewards>(screen)) unsubscribe_and_show();
}

// The step needs the minigame unlocked, no popup open or pending, the map active and no other
// tutorial on screen. Each test returns before the hooks are dropped, so a refusal costs nothing
// and the next heartbeat asks again.
void TutorialMiniGameButton_00::unsubscribe_and_show() {
    if (!BiddingMinigameManager::IsUnlocked() || PopupManager::IsPopupPending()) return;
    if (PopupManager::is_any_active(true) || !TutorialLookup::IsMapActive() || TutorialManager::is_any_active()) return;
    unsubscribe();
    TutorialManager::show<TutorialMiniGameButton_00>();
}

// More than a lookup: the node that is found also goes to enable_buttons before it is returned.
// Without a tab bar the node is null, and that null is both passed on and returned.
Node TutorialMiniGameButton_00::get_widget_transform() {
    const auto tab_bar = TutorialLookup::TabBar();
    const Node target = tab_bar ? tab_bar->TransformBiddingGame() : nullptr;
    TutorialLookup::enable_buttons(target);
    return target;
}

void TutorialMiniGameButton_00::add_listeners() {
    TutorialInteraction::add_listeners();
    // The step ends when the minigame's popup shows, whichever way it was opened; other popups
    // leave it standing.
    PopupBase::on_popup_show_event.subscribe(this, &TutorialMiniGameButton_00::on_popup_show_listener);
}

void TutorialMiniGameButton_00::remove_listeners() {
    TutorialInteraction::remove_listeners();
    PopupBase::on_popup_show_event.unsubscribe(this, &TutorialMiniGameButton_00::on_popup_show_listener);
}

void TutorialMiniGameButton_00::on_popup_show_listener(const Engine::Ref<PopupBase>& popup) {
    if (popup && popup.as<PopupBiddingGame>()) dismiss(Source::Invalid);
}

// The minigame's popup

void TutorialPopupMiniGame_00::describe(Engine::TypeInfo<TutorialPopupMiniGame_00>& type) {
    type.base<TutorialBase>();
}

void TutorialPopupMiniGame_00::register_tutorial() {
    if (TutorialManager::is_complete<TutorialPopupMiniGame_00, TutorialPopupMiniGame_02>()) return;
    const BiddingRewardsManager* rewards = BiddingMinigameManager::RewardsManager();
    // One claimed reward is enough to leave this lesson out. With no rewards manager the test is
    // passed over and the step is registered.
    if (rewards && rewards->ClaimedRewardCount() >= 1) return;
    // Clears a wait left from an earlier registration, which could otherwise open the popup
    // without a new dismissal of the button step.
    s_is_due = false;
    ShowRetry::stop();
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialPopupMiniGame_00::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (!tutorial || !tutorial.as<TutorialMiniGameButton_00>()) return;
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    // The pitch's popup opens over the map. The step at the pitch button also ends when a screen comes over the map
    // (the rewards of a quest claimed as it showed): the popup and its lesson then wait for the map to come back, and
    // do not cover a crate that waits to be opened.
    s_is_due = true;
    unsubscribe_and_show();
}

// This method is also its own retry callback. While no avatar is selected or the map is not the
// active screen, it starts the retry and keeps s_is_due set; once both hold, it clears the flag,
// stops the retry and asks for the lesson together with the popup it explains. Calls with nothing
// due return at once.
void TutorialPopupMiniGame_00::unsubscribe_and_show() {
    if (!s_is_due) return;
    if (!AvatarManager::IsAvatarSelected() || !ScreenManager::get_active().as<ScreenMap>()) return ShowRetry::start();
    s_is_due = false;
    ShowRetry::stop();
    TutorialManager::show<TutorialPopupMiniGame_00>();
    PopupManager::show<PopupBiddingGame>({UISource::Tutorial});
}

void TutorialPopupMiniGame_01::describe(Engine::TypeInfo<TutorialPopupMiniGame_01>& type) {
    type.base<TutorialBase>();
}

void TutorialPopupMiniGame_01::register_tutorial() {
    if (TutorialManager::is_complete<TutorialPopupMiniGame_01, TutorialPopupMiniGame_02>()) return;
    // Has to be in place before TutorialPopupMiniGame_00 is dismissed, since that dismissal is the
    // occasion the listener waits for.
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialPopupMiniGame_01::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialPopupMiniGame_00>()) unsubscribe_and_show();
}

void TutorialPopupMiniGame_01::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialPopupMiniGame_01>();
}

// The film before the pitch

void TutorialPopupMiniGame_02::describe(Engine::TypeInfo<TutorialPopupMiniGame_02>& type) {
    type.base<TutorialBase>()
        .field("m_video_player", &TutorialPopupMiniGame_02::m_video_player)
        .field("m_video_resource_id", &TutorialPopupMiniGame_02::m_video_resource_id);
}

void TutorialPopupMiniGame_02::register_tutorial() {
    if (TutorialManager::is_complete<TutorialPopupMiniGame_02, TutorialNewPlayer_01>()) return;
    TutorialLookup::follow_dismissals(&on_tutorial_dismiss_listener);
}

void TutorialPopupMiniGame_02::on_tutorial_dismiss_listener(const Tutorial& tutorial) {
    if (tutorial && tutorial.as<TutorialPopupMiniGame_01>()) unsubscribe_and_show();
}

void TutorialPopupMiniGame_02::unsubscribe_and_show() {
    TutorialBase::on_tutorial_dismiss_event.unsubscribe(&on_tutorial_dismiss_listener);
    TutorialManager::show<TutorialPopupMiniGame_02>();
    // The brand's clip is prepared now, while the film is still to come, so that it is under way
    // when continue_after_video plays it. The theme is asked only there, not here.
    if (const auto controller = Main::VideoController()) controller->prepare(UIManagerTrel::VorskZuvoVideo());
}

bool TutorialPopupMiniGame_02::is_active(const Slot& routine) const {
    // The film's routine lives in a slot of this class, so it is added to what the base reports.
    // The test of routine itself keeps an empty slot from matching an empty m_coroutine_video.
    return TutorialBase::is_active(routine) || (routine && routine == m_coroutine_video);
}

void TutorialPopupMiniGame_02::on_stop_all_coroutines() {
    TutorialBase::on_stop_all_coroutines();
    // A slot left filled would let is_active go on reporting a routine that has been stopped.
    m_coroutine_video = {};
}

void TutorialPopupMiniGame_02::add_listeners() {
    TutorialBase::add_listeners();
    // Two events matter here: the end of the brand's clip dismisses the step, and the film's loop
    // points are counted towards the limit.
    VideoController::on_video_complete_event.subscribe(this, &TutorialPopupMiniGame_02::on_video_complete_listener);
    if (m_video_player)
        m_video_player->on_loop_point_event.subscribe(this, &TutorialPopupMiniGame_02::on_loop_point_listener);
}

void TutorialPopupMiniGame_02::remove_listeners() {
    TutorialBase::remove_listeners();
    VideoController::on_video_complete_event.unsubscribe(this, &TutorialPopupMiniGame_02::on_video_complete_listener);
    if (m_video_player)
        m_video_player->on_loop_point_event.unsubscribe(this, &TutorialPopupMiniGame_02::on_loop_point_listener);
}

void TutorialPopupMiniGame_02::on_show_start() {
    TutorialBase::on_show_start();
    disable_input(&Owner());
    // Both values belong to a single show. They are reset before the routine starts, as it reads
    // the loop count and continue_after_video does nothing while the flag is set.
    m_loops = 0;
    m_is_continued = false;
    // A film that is missing or did not load counts as played.
    if (!play_clip(m_video_player, m_video_resource_id)) m_video_player = nullptr;
    Ostrik::CoroutineHelper::start_coroutine(this, video_routine(), m_coroutine_video);
}

Engine::Routine TutorialPopupMiniGame_02::video_routine() {
    // The brand's clip ends the step through a listener, which is there once the show is complete.
    do {
        co_await Engine::Wait::frame();
    } while (IsShowInProgress());
    // A null player skips the wait, and the length test guards the division below.
    while (m_video_player && m_video_player->Length() > 0) {
        // Whole loops plus the share of the current one, so the limit may be a fraction. With a
        // length of 10 and a limit of 1.5, one finished loop at time 2.5 gives 1.25 and the wait
        // goes on; at time 5 it gives 1.5 and ends.
        const double played = m_loops + m_video_player->Time() / m_video_player->Length();
        if (played >= static_cast<double>(TrelSettings::OutputTutorialVideoLoops())) break;
        co_await Engine::Wait::frame();
    }
    // Emptied first, so that continue_after_video does not stop the very routine that is calling
    // it.
    m_coroutine_video = {};
    continue_after_video();
}

void TutorialPopupMiniGame_02::on_loop_point_listener() {
    ++m_loops;
    // A whole limit such as 2 is met here at the second loop point, while 1.5 is normally noticed
    // by video_routine halfway through the second loop.
    if (TrelSettings::OutputTutorialVideoLoops() <= static_cast<float>(m_loops)) continue_after_video();
}

void TutorialPopupMiniGame_02::continue_after_video() {
    // The routine and the loop listener can both arrive here; the flag lets only the first one
    // through, and a step that is already leaving is left alone.
    if (m_is_continued || IsDismissInProgress()) return;
    m_is_continued = true;
    std::exchange(m_coroutine_video, {}).stop();
    const auto controller = Main::VideoController();
    // With this theme and a controller the step stays up until the brand's clip is complete, and
    // on_video_complete_listener then dismisses it. In the other cases there is no clip to wait
    // for, so it is dismissed at once.
    if (ThemeManagerTrel::IsVorskZuvo() && controller) return controller->play();
    dismiss(Source::Invalid);
}

void TutorialPopupMiniGame_02::on_dismiss_start() {
    TutorialBase::on_dismiss_start();
    hold_video(m_video_player);
    enable_input(&Owner());
    // The pitch is asked for as the step starts to leave, while the film's held picture is still
    // fading.
    ScreenBiddingGame::show_current_pitch();
}

void TutorialPopupMiniGame_02::on_dismiss_complete() {
    TutorialBase::on_dismiss_complete();
    discard_video(m_video_player);
}

}  // namespace Trel
