/*
 * Runs one bidding game from the opening banter to the result. Showing the screen resets its state
 * and starts the banter, which taps advance; the end of the banter, or of the tutorial that
 * follows it, leads to a countdown, then to a bidding loop that ticks each frame, then to the
 * result. Each of these stages starts the next, and a routine that runs to its end empties its
 * handle, so that guards can tell what is still running. The pitch, the seconds remaining and the
 * postgame flag are shared by the routines and the tap handler, which reads them to decide what a
 * tap means.
 */
#include "ui/bidding/screen_bidding_game.h"

#include <cmath>

#include "engine/async/frame_time.h"
#include "engine/core/reflection/type_info.h"
#include "engine/device/device.h"
#include "engine/kit/input/kit_touches.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/texture.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/content/resources/task_operation.h"
#include "game/economy/advisors/advisor.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/investors/vorsk_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/collections/weighted_object.h"
#include "game/spine/main/main.h"
#include "game/spine/text/localization_manager.h"
#include "game/spine/time/time_manager.h"
#include "ui/bidding/pitch_banter_view.h"
#include "ui/bidding/popup_bidding_game.h"
#include "ui/bidding/widget_bidding_progression.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/sound/sound_helper_trel.h"
#include "ui/core/sound/sound_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/hud/bars/hud.h"
#include "ui/hud/video/video_controller.h"

namespace Trel {

namespace {

// The three tutorials gate different things: 00 holds back the countdown after the banter, 01
// decides whether a game counts as the first one, and 02 must be complete before the minigame's
// popup is queued on leaving.
constexpr std::string_view TUTORIAL_MINI_GAME_00 = "TutorialMiniGame_00";
constexpr std::string_view TUTORIAL_MINI_GAME_01 = "TutorialMiniGame_01";
constexpr std::string_view TUTORIAL_MINI_GAME_02 = "TutorialMiniGame_02";
constexpr int COUNTDOWN_END_SECONDS = 4;

}  // namespace

// Lists the members exposed through reflection. The state of a running game, such as the seconds
// remaining and the routine handles, is left out because start_pitch and the routines set it.
void ScreenBiddingGame::describe(Engine::TypeInfo<ScreenBiddingGame>& type) {
    type.base<ScreenBase>()
        .field("m_pitch_banter_view", &ScreenBiddingGame::m_pitch_banter_view)
        .field("m_icon_advisor", &ScreenBiddingGame::m_icon_advisor)
        .field("m_icon_product", &ScreenBiddingGame::m_icon_product)
        .field("m_label_product_name", &ScreenBiddingGame::m_label_product_name)
        .field("m_delay_pregame_countdown", &ScreenBiddingGame::m_delay_pregame_countdown)
        .field("m_display_pregame_countdown", &ScreenBiddingGame::m_display_pregame_countdown)
        .field("m_icon_pregame_countdown", &ScreenBiddingGame::m_icon_pregame_countdown)
        .field("m_label_pregame_countdown", &ScreenBiddingGame::m_label_pregame_countdown)
        .field("m_tweens_pregame_countdown", &ScreenBiddingGame::m_tweens_pregame_countdown)
        .field("m_texture_red_light", &ScreenBiddingGame::m_texture_red_light)
        .field("m_texture_green_light", &ScreenBiddingGame::m_texture_green_light)
        .field("m_display_countdown_timer", &ScreenBiddingGame::m_display_countdown_timer)
        .field("m_label_countdown_timer", &ScreenBiddingGame::m_label_countdown_timer)
        .field("m_low_time_threshold", &ScreenBiddingGame::m_low_time_threshold)
        .field("m_tweens_low_time", &ScreenBiddingGame::m_tweens_low_time)
        .field("m_tweens_low_time_pulse", &ScreenBiddingGame::m_tweens_low_time_pulse)
        .field("m_display_winner_graphic", &ScreenBiddingGame::m_display_winner_graphic)
        .field("m_label_winner", &ScreenBiddingGame::m_label_winner)
        .field("m_display_no_winner", &ScreenBiddingGame::m_display_no_winner)
        .field("m_display_times_up", &ScreenBiddingGame::m_display_times_up)
        .field("m_display_tap_fast", &ScreenBiddingGame::m_display_tap_fast)
        .field("m_fill_colors", &ScreenBiddingGame::m_fill_colors)
        .field("m_flyoff_id_tap", &ScreenBiddingGame::m_flyoff_id_tap)
        .field("m_flyoff_crit_count", &ScreenBiddingGame::m_flyoff_crit_count)
        .field("m_flyoff_tap_count", &ScreenBiddingGame::m_flyoff_tap_count)
        .field("m_flyoff_tap_destination", &ScreenBiddingGame::m_flyoff_tap_destination)
        .field("m_visual_effect_id_crit", &ScreenBiddingGame::m_visual_effect_id_crit)
        .field("m_widgets_bidding", &ScreenBiddingGame::m_widgets_bidding)
        .field("m_debug_label_pitch_id", &ScreenBiddingGame::m_debug_label_pitch_id);
}

// A pitch that is already current is shown again before a new one is selected; when neither
// exists, no screen opens.
void ScreenBiddingGame::show_current_pitch() {
    BiddingPitchPtr pitch = BiddingMinigameManager::CurrentPitch();
    if (!pitch) pitch = BiddingMinigameManager::select_pitch();
    if (!pitch) return;
    ScreenManager::show<ScreenBiddingGame>({pitch});
}

// Picks between two ways of announcing the player's win: the graphic for these two languages, and
// a label with localized text for the others.
bool ScreenBiddingGame::ShouldShowWinnerGraphic() {
    const auto language = LocalizationManager::SystemLanguage();
    return language == Engine::SystemLanguage::English || language == Engine::SystemLanguage::German;
}

// bidding_routine reads this once at its start, so completing the tutorial halfway does not change
// the rules of the game in progress.
bool ScreenBiddingGame::is_first_game() {
    return !TutorialManager::is_complete(TUTORIAL_MINI_GAME_01);
}

void ScreenBiddingGame::set_active(const Node& object, bool is_active) {
    if (object) object->set_active(is_active);
}

// The empty handle is ruled out first, since it would otherwise match any of the four members that
// has been cleared.
bool ScreenBiddingGame::is_active(const Engine::RoutineHandle& routine) const {
    if (routine && (routine == m_coroutine_countdown || routine == m_coroutine_bidding ||
                    routine == m_coroutine_postgame || routine == m_coroutine_wait_tutorial))
        return true;
    return ScreenBase::is_active(routine);
}

void ScreenBiddingGame::on_stop_all_coroutines() {
    ScreenBase::on_stop_all_coroutines();
    // Stopped routines never reach the lines that empty their own handles, so it is done here. A
    // stale countdown or bidding handle would make on_tutorial_minigame_finished refuse to start
    // the next countdown.
    m_coroutine_countdown = m_coroutine_bidding = m_coroutine_postgame = m_coroutine_wait_tutorial = {};
}

void ScreenBiddingGame::on_create() {
    ScreenBase::on_create();
    // The end point is the same for every tap, so it is set once here; show_tap_flyoffs fills in
    // the start point on its own copy.
    m_tap_flyoff_options.BezierOptions.End = m_flyoff_tap_destination;
    // One wait serves all four countdown steps, so a delay of 0.5 makes the whole countdown last
    // about 2 seconds.
    m_wait_for_pregame_countdown = Ostrik::CoroutineHelper::get_yield(m_delay_pregame_countdown);
}

// Loading and showing

void ScreenBiddingGame::show(const Args& args) {
    auto pitch = args.get<BiddingPitchPtr>();
    if (!pitch) return;
    m_pitch = std::move(pitch);
    ScreenBase::show(args);
}

// Stores the pitch as show does, and completes at once without one. The returned handle covers the
// bars, the banter and the portraits, but not the flyoffs, whose registration is not awaited.
Engine::AsyncHandle<> ScreenBiddingGame::load_assets_async(const Args& args) {
    auto pitch = args.get<BiddingPitchPtr>();
    if (!pitch) return Engine::Operations::completed();
    m_pitch = pitch;
    // As many as one tap sends, so that taps make none.
    if (!m_flyoff_id_tap.IsNull()) {
        // The larger count covers both kinds of tap: with 3 for a plain tap and 8 for a critical
        // one, 8 copies are registered.
        for (int copy = 0; copy < std::max(m_flyoff_tap_count, m_flyoff_crit_count); ++copy)
            FlyoffManager::register_flyoff_async(m_flyoff_id_tap);
    }
    return TaskOperation<>::start(load_async(std::move(pitch)), "ScreenBiddingGame.load_assets_async");
}

// The pitch is taken by value, so this task keeps it alive across its suspensions even if m_pitch
// is replaced. The tasks for bars and banter are created before the portraits are awaited, and
// both are awaited before the load counts as done.
Engine::Task<> ScreenBiddingGame::load_async(std::shared_ptr<BiddingPitch> pitch) {
    auto bars = fill_bars_async(pitch);
    std::optional<Engine::Task<>> banter;
    if (m_pitch_banter_view) banter = m_pitch_banter_view->populate_async(pitch);
    if (Trel::Advisor* advisor = pitch->Advisor()) {
        for (const auto& icon : m_icon_advisor) {
            if (icon) co_await icon->set_texture_async(advisor->ResourceIDPortrait());
        }
    }
    co_await std::move(bars);
    if (banter) co_await std::move(*banter);
}

// Pairs bars with investors by position and rebuilds the map from investor to bar that rig_game
// uses.
Engine::Task<> ScreenBiddingGame::fill_bars_async(std::shared_ptr<BiddingPitch> pitch) {
    m_widgets_bidding_vorsk.clear();
    const auto& list = pitch->VorskList();
    std::vector<Engine::Task<>> fills;
    for (int i = 0; i < static_cast<int>(m_widgets_bidding.size()); ++i) {
        const auto& bar = m_widgets_bidding[i];
        // A missing bar still uses up its position: if bar 1 is null, bar 2 keeps the investor at
        // index 2.
        if (!bar) continue;
        const BiddingPitchVorskPtr vorsk = list[i];
        fills.push_back(bar->populate_async(vorsk));
        // An empty place is still passed to its bar, but gets no map entry because there is no ID
        // to file it under.
        if (vorsk) m_widgets_bidding_vorsk[vorsk->VorskID()] = bar;
    }
    for (auto& fill : fills) co_await std::move(fill);
}

// Takes over the HUD and the music, which on_dismiss_start gives back. The base runs first and the
// game starts last.
void ScreenBiddingGame::on_show_start() {
    ScreenBase::on_show_start();
    HUD::dismiss(UISource::ScreenBiddingGame);
    SoundManager::stop_sound(SoundType::LuckyEventPromptTruck);
    SoundManager::play_music(SoundType::MusicLuckyEvent, false, 0, true);
    start_pitch();
}

// Resets the state of a game and everything it may have left on display, then fills in the
// product. The reset comes before the pitch check, so it happens even when there is no pitch.
void ScreenBiddingGame::start_pitch() {
    m_seconds_remaining = 0;
    m_is_postgame_over = false;
    m_game_rigged = false;
    m_is_banter_finished = false;
    if (m_debug_label_pitch_id) {
        // A label shows itself when it is given a text, so the text comes first.
        m_debug_label_pitch_id->set_text(m_pitch ? m_pitch->PitchID() : std::string());
        m_debug_label_pitch_id->Owner().set_active(Engine::Device::IsDebugBuild());
    }
    for (const Node& display : {m_display_no_winner, m_display_countdown_timer, m_display_pregame_countdown,
                                m_display_winner_graphic, m_display_times_up, m_display_tap_fast})
        set_active(display, false);
    if (m_label_winner) m_label_winner->Owner().set_active(false);
    if (!m_pitch) return;
    if (m_icon_product) {
        const std::string& icon = m_pitch->ProductIcon();
        m_icon_product->set_sprite(icon, LuckyEventManager::get_product_atlas(icon));
    }
    // Named in every language: the product's picture carries no words.
    if (m_label_product_name) m_label_product_name->set_text(m_pitch->DisplayName());
    BiddingMinigameManager::start_pitch(m_pitch);
    const auto video = Main::VideoController();
    // While a video plays the banter is held back, and on_video_complete_listener resumes from
    // this point.
    m_is_waiting_for_video = video && video->IsPlaying();
    if (m_is_waiting_for_video) return;
    begin_banter();
}

void ScreenBiddingGame::begin_banter() {
    if (!m_pitch) return;
    // A pitch that was already started goes straight to the countdown, without banter, tutorial or
    // a second start_playing.
    if (m_pitch->HasStarted()) return start_countdown();
    // With no banter view, or no phrase to show, no tap could end the banter, so it is finished
    // here.
    if (!m_pitch_banter_view || !m_pitch_banter_view->show_next_phrase()) on_banter_finished();
}

void ScreenBiddingGame::on_video_complete_listener(const Engine::Ref<VideoController>&) {
    // The flag is cleared as it is read, so only the first completion after a wait starts the
    // banter; videos that end at other times are ignored.
    if (!std::exchange(m_is_waiting_for_video, false)) return;
    begin_banter();
}

void ScreenBiddingGame::on_banter_finished() {
    // Only the first call gets through. Tapping away the winner's phrase after the game can lead
    // here again, and must not raise the event or start another game.
    if (std::exchange(m_is_banter_finished, true)) return;
    on_pitch_banter_finished_event.raise();
    if (TutorialManager::is_complete(TUTORIAL_MINI_GAME_00)) return on_tutorial_minigame_finished();
    // The first minigame tutorial shows now and starts the bidding when it ends. Back does nothing here, so when it
    // does not show after all, the bidding starts without it.
    Ostrik::CoroutineHelper::start_coroutine(this, wait_for_tutorial_routine(), m_coroutine_wait_tutorial);
}

// Waits at least one frame, then for as long as tutorial 00 is incomplete and either it is active
// or some tutorial is active or pending. If nothing is active or pending the loop ends, so the
// game cannot hang on a tutorial that never appears.
Engine::Routine ScreenBiddingGame::wait_for_tutorial_routine() {
    co_await Engine::Wait::frame();
    while (!TutorialManager::is_complete(TUTORIAL_MINI_GAME_00) &&
           (TutorialManager::is_active(TUTORIAL_MINI_GAME_00) || TutorialManager::is_any_active_or_pending()))
        co_await Engine::Wait::frame();
    // Emptied before the call, because on_tutorial_minigame_finished stops whatever routine this
    // handle names, and that would be the one now running.
    m_coroutine_wait_tutorial = {};
    on_tutorial_minigame_finished();
}

void ScreenBiddingGame::on_tutorial_minigame_finished() {
    stop_coroutine(m_coroutine_wait_tutorial);
    // Ignores a repeated call once the countdown or the bidding is running or the pitch has
    // started, so there is one countdown per pitch.
    if (!m_pitch || m_coroutine_countdown || m_coroutine_bidding || m_pitch->HasStarted()) return;
    BiddingMinigameManager::start_playing(m_pitch);
    start_countdown();
}

// Countdown and bidding

void ScreenBiddingGame::start_countdown() {
    Ostrik::CoroutineHelper::start_coroutine(this, countdown_routine(), m_coroutine_countdown);
}

void ScreenBiddingGame::set_countdown_step(std::string_view text, const Engine::Ref<Engine::Texture>& light) {
    // Without a light the icon keeps its previous texture, while the text and the tweens still go
    // ahead.
    if (m_icon_pregame_countdown && light) m_icon_pregame_countdown->set_texture(light);
    UIHelper::set_value(m_label_pregame_countdown, text);
    TweenHelper::play(m_tweens_pregame_countdown, true, true);
}

// Shows 3, 2, 1 and the localized go signal, each for one wait. Taps place no bids meanwhile, as
// the seconds remaining stay 0 until start_game.
Engine::Routine ScreenBiddingGame::countdown_routine() {
    for (const auto& bar : m_widgets_bidding) {
        if (bar) bar->update_out_status();
    }
    set_active(m_display_pregame_countdown, true);
    SoundManager::play_sound(SoundType::MinigameCountdownStart);
    set_countdown_step("3", m_texture_red_light);
    co_await m_wait_for_pregame_countdown;
    set_countdown_step("2", m_texture_red_light);
    co_await m_wait_for_pregame_countdown;
    set_countdown_step("1", m_texture_red_light);
    co_await m_wait_for_pregame_countdown;
    set_countdown_step(Engine::Localization::Get("LABEL_TAP_BANG"), m_texture_green_light);
    co_await m_wait_for_pregame_countdown;
    set_active(m_display_pregame_countdown, false);
    m_coroutine_countdown = {};
    start_game();
}

// Sets the clock before starting the label's timer, which gets its value from get_timer_seconds.
// Without settings the clock is 0, so the bidding loop is passed over and the pitch ends after the
// opening bid.
void ScreenBiddingGame::start_game() {
    const auto& settings = BiddingMinigameManager::Settings();
    m_seconds_remaining = settings ? settings->BiddingSeconds() : 0;
    TweenHelper::reset(m_tweens_low_time);
    TweenHelper::reset(m_tweens_low_time_pulse);
    start_timer(m_label_countdown_timer);
    for (const auto& bar : m_widgets_bidding) {
        // Only a bar with an investor who is still in gets enabled; bars for empty places are
        // explicitly disabled.
        if (bar) bar->set_is_enabled(bar->Vorsk() && !bar->Vorsk()->IsOut());
    }
    Ostrik::CoroutineHelper::start_coroutine(this, bidding_routine(), m_coroutine_bidding);
}

// Places the opening bid, then each frame moves the clock, lets the rivals bid and, in a first
// game, applies the special rules. The local pointer keeps the pitch alive until the end, while
// bid and rig_game go through m_pitch.
Engine::Routine ScreenBiddingGame::bidding_routine() {
    const BiddingPitchPtr pitch = m_pitch;
    if (!pitch) co_return;
    // The opening bid: one investor still in. With all of them out there is nobody to open.
    auto vorsks = pitch->VorskList().Vorsks();
    if (const auto opener = WeightedObjectHelper::get_random_weighted_entry(vorsks, "ScreenBiddingGame"))
        bid(opener->VorskID());
    std::map<VorskID, double> last_bid_times;
    for (const auto& vorsk : pitch->VorskList()) {
        if (vorsk && VorskEnums::is_ai_vorsk(vorsk->VorskID()) && vorsk->TapSpeed() > 0)
            last_bid_times[vorsk->VorskID()] = TimeManager::CurrentTime();
    }
    const bool is_first = is_first_game();
    const BiddingPitchVorskPtr player = pitch->get_vorsk(VorskID::Player);
    set_active(m_display_tap_fast, is_first);
    set_active(m_display_countdown_timer, !is_first);

    const auto& settings = BiddingMinigameManager::Settings();
    const int min_taps = settings ? settings->FtueMinTapsForTimer() : 0;
    const double rigged_seconds = settings ? settings->FtueRiggedSeconds() : 0;
    const double bidding_seconds = settings ? settings->BiddingSeconds() : 0;
    bool has_played_countdown_end = false;
    while (m_seconds_remaining > 0) {
        co_await Engine::Wait::frame();
        // In a first game the clock stands still until the player has made enough bids: with a
        // minimum of 5 it starts to run once the count reaches 5. Rivals go on bidding meanwhile.
        const bool holds_clock = is_first && player && player->BidCount() < min_taps;
        if (!holds_clock) m_seconds_remaining -= Engine::FrameTime::Delta();
        const double now = TimeManager::CurrentTime();
        for (const auto& vorsk : pitch->VorskList()) {
            if (!vorsk || vorsk->TapSpeed() <= 0) continue;
            const auto found = last_bid_times.find(vorsk->VorskID());
            // Tap speed is in bids per second, so a speed of 4 means a bid once 0.25 seconds have
            // passed. A rival makes at most one bid per frame, and the next interval counts from
            // this frame, so lateness is not made up.
            if (found == last_bid_times.end() || now < found->second + 1 / vorsk->TapSpeed()) continue;
            pitch->bid(vorsk->VorskID());
            found->second = now;
        }
        // The rounded-up value equals 4 while more than 3 and at most 4 seconds remain, as at
        // 3.98; the flag keeps later frames in that second from repeating the sound.
        if (!has_played_countdown_end && std::ceil(m_seconds_remaining) == COUNTDOWN_END_SECONDS) {
            has_played_countdown_end = true;
            SoundManager::play_sound(SoundType::MinigameCountdownEnd);
        }
        if (is_first) {
            // The timer stays hidden in a first game until the clock is released, and then
            // replaces nothing: the tap hint remains until the postgame.
            if (player && player->BidCount() >= min_taps && m_display_countdown_timer &&
                !m_display_countdown_timer->IsActiveSelf())
                m_display_countdown_timer->set_active(true);
            // Compares elapsed time on the game clock, which excludes the time it was held. With
            // 10 seconds of bidding and a rigged time of 4, this happens when 6 seconds or fewer
            // remain.
            if (bidding_seconds - m_seconds_remaining >= rigged_seconds && !m_game_rigged) rig_game();
        }
    }
    // The last frame can take the clock below zero, for example from 0.01 to -0.006, and the timer
    // label reads this field.
    m_seconds_remaining = 0;
    // The pitch is ended before the postgame routine starts, since that routine reads the winner.
    BiddingMinigameManager::end_pitch(pitch);
    Ostrik::CoroutineHelper::start_coroutine(this, postgame_routine(), m_coroutine_postgame);
    m_coroutine_bidding = {};
}

// Stops all rivals from bidding, since the loop skips speeds of 0 and below. With the player at
// 50, a rival at 60 gets -1 and its bar refreshes its out status, while one at 50 or less just
// gets 0. A missing player counts as a total of 0.
void ScreenBiddingGame::rig_game() {
    if (!m_pitch) return;
    const auto player = m_pitch->get_vorsk(VorskID::Player);
    const double player_total = player ? player->BidTotal() : 0;
    for (const auto& vorsk : m_pitch->VorskList()) {
        if (!vorsk || vorsk->VorskID() == VorskID::Player) continue;
        if (vorsk->BidTotal() > player_total) {
            vorsk->set_tap_speed(-1);
            const auto bar = m_widgets_bidding_vorsk.find(vorsk->VorskID());
            if (bar != m_widgets_bidding_vorsk.end() && bar->second) bar->second->update_out_status();
        } else {
            vorsk->set_tap_speed(0);
        }
    }
    // Latches the change so that the loop does not judge the rivals again on later frames.
    m_game_rigged = true;
}

// An empty result means there was no pitch to bid on. A result holding false is still a bid, just
// not a critical one, so callers must test the optional before its value.
std::optional<bool> ScreenBiddingGame::bid(VorskID vorsk_id) {
    if (!m_pitch) return std::nullopt;
    return m_pitch->bid(vorsk_id);
}

// Taps

void ScreenBiddingGame::on_press_listener(const Engine::Ref<Engine::SceneObject>&, bool is_pressed) {
    // Releases are dropped, so pressing and letting go counts as one tap.
    if (!is_pressed) return;
    on_tap(Engine::KitTouches::LastWorldPosition());
}

// A tap goes to the first stage that wants it: banter, then a bid while time remains, then closing
// the screen once the result is complete. In between, as during the countdown, it does nothing.
void ScreenBiddingGame::on_tap(Engine::Vec3 world_position) {
    // The winner's phrase, too, is skipped by a tap before the next one closes the screen.
    if (m_pitch_banter_view &&
        (m_pitch_banter_view->HasMorePhrases() || m_pitch_banter_view->are_speech_tweens_playing())) {
        // When advance reports nothing further, the banter is over; either way the tap is used up
        // and places no bid.
        if (!m_pitch_banter_view->advance()) on_banter_finished();
        return;
    }
    if (m_seconds_remaining > 0) {
        const auto result = bid(VorskID::Player);
        if (!result) return;
        show_tap_flyoffs(world_position, *result);
        SoundManager::play_sound(*result ? SoundType::MinigamePlayerCrit : SoundType::MinigamePlayerTap);
        return;
    }
    if (!m_is_postgame_over) return;
    // The pitch moves from the member to a local, which then goes into the popup's arguments.
    const BiddingPitchPtr pitch = std::exchange(m_pitch, nullptr);
    dismiss(UISource::ScreenBiddingGame);
    // The screen below dismisses every popup when it comes back, and then shows the queued ones: the minigame's
    // popup goes first among them, with the pitch just played and this screen as where it was opened from.
    if (TutorialManager::is_complete(TUTORIAL_MINI_GAME_02))
        PopupManager::add_pending_popup(PopupID::from_class<PopupBiddingGame>(), true,
                                        {pitch, UISource::ScreenBiddingGame});
}

void ScreenBiddingGame::show_tap_flyoffs(Engine::Vec3 world_position, bool is_critical) {
    if (m_flyoff_id_tap.IsNull()) return;
    // Works on a copy, so one tap's start point does not stay in the shared options.
    FlyoffManager::Options options = m_tap_flyoff_options;
    options.BezierOptions.Start = Engine::Vec3(world_position.x, world_position.y, 0);
    FlyoffManager::show_flyoffs(m_flyoff_id_tap, options, is_critical ? m_flyoff_crit_count : m_flyoff_tap_count, 0);
}

// The result

Engine::Routine ScreenBiddingGame::postgame_routine() {
    // Held locally so that the winner stays valid across the two waits.
    const BiddingPitchPtr pitch = m_pitch;
    if (!pitch) co_return;
    set_active(m_display_times_up, true);
    set_active(m_display_countdown_timer, false);
    set_active(m_display_tap_fast, false);
    const BiddingPitchVorskPtr winner = pitch->Winner();
    if (winner) {
        for (const auto& bar : m_widgets_bidding) {
            // The comparison is by investor object, so bars without an investor are marked as lost
            // too. When nobody won, no bar is marked.
            if (bar && bar->Vorsk() != winner) bar->update_lost_status();
        }
    }
    SoundManager::play_sound(SoundType::MinigameTimerRunsOut);
    co_await Ostrik::CoroutineHelper::get_yield(1);

    if (!winner) {
        set_active(m_display_no_winner, true);
    } else if (winner->VorskID() == VorskID::Player) {
        SoundManager::play_sound(SoundType::MinigamePlayerWin);
        if (ShouldShowWinnerGraphic()) {
            set_active(m_display_winner_graphic, true);
        } else if (m_label_winner) {
            m_label_winner->Owner().set_active(true);
            m_label_winner->set_text(Engine::Localization::Get("PHRASE_YOU_WIN"));
        }
    } else {
        SoundManager::play_sound(SoundType::MinigameVorskWin);
        if (m_label_winner) {
            m_label_winner->Owner().set_active(true);
            m_label_winner->set_text(Engine::Localization::Format(
                "PHRASE_VORSK_WINS", VorskManager::get_vorsk_display_name(winner->VorskID())));
        }
    }
    co_await Ostrik::CoroutineHelper::get_yield(1);

    if (winner && m_pitch_banter_view) m_pitch_banter_view->show_winner_phrase(winner->VorskID());
    SoundManager::play_sound(SoundType::MinigameWinnerDeclared);
    // Set only after both one-second waits and the winner's phrase, so hurried taps from the
    // bidding cannot close the screen before the result has been shown.
    m_is_postgame_over = true;
    m_coroutine_postgame = {};
}

// Timers, colours, listeners

double ScreenBiddingGame::get_timer_seconds(const Label& label) {
    // An absent label must not match an absent countdown label, hence the null test; other labels
    // are left to the base.
    if (label && label == m_label_countdown_timer) return m_seconds_remaining;
    return ScreenBase::get_timer_seconds(label);
}

void ScreenBiddingGame::on_timer_changed(const Label& label, double seconds) {
    ScreenBase::on_timer_changed(label, seconds);
    if (!label || label != m_label_countdown_timer) return;
    // Starts below the threshold, not at it: with 5, a reading of 4.9 starts both sets of tweens.
    // Later changes do not restart them while the low-time tweens are playing.
    if (seconds < m_low_time_threshold && !TweenHelper::is_any_playing(m_tweens_low_time)) {
        TweenHelper::play(m_tweens_low_time, true, true);
        TweenHelper::play(m_tweens_low_time_pulse, true, true);
    }
}

Engine::Color ScreenBiddingGame::get_fill_color(int fill_count) const {
    if (m_fill_colors.empty()) return Engine::Color::MAGENTA;
    const int size = static_cast<int>(m_fill_colors.size());
    // Wraps the count into the list in both directions. With 5 colours, 7 gives index 2, and -1
    // gives (-1 + 5) % 5 = 4, where a plain remainder would be negative.
    return m_fill_colors[((fill_count % size) + size) % size];
}

void ScreenBiddingGame::add_listeners() {
    ScreenBase::add_listeners();
    Engine::KitTouches::on_press_event.subscribe(this, &ScreenBiddingGame::on_press_listener);
    VideoController::on_video_complete_event.subscribe(this, &ScreenBiddingGame::on_video_complete_listener);
}

// Undoes add_listeners in reverse, with the base last; a subscription added there needs its
// counterpart here.
void ScreenBiddingGame::remove_listeners() {
    Engine::KitTouches::on_press_event.unsubscribe(this, &ScreenBiddingGame::on_press_listener);
    VideoController::on_video_complete_event.unsubscribe(this, &ScreenBiddingGame::on_video_complete_listener);
    ScreenBase::remove_listeners();
}

// Resets the bars and drops the map's references to them, then restores the main music and the HUD
// that on_show_start replaced.
void ScreenBiddingGame::on_dismiss_start() {
    ScreenBase::on_dismiss_start();
    for (const auto& bar : m_widgets_bidding) {
        if (bar) bar->reset();
    }
    m_widgets_bidding_vorsk.clear();
    SoundManager::stop_music(true);
    SoundHelperTrel::play_music_main(true, 1, true);
    HUD::show(UISource::ScreenBiddingGame);
}

}  // namespace Trel
