/*
 * Offers the player the next pitch and shows the day's prizes and the timers for both. show
 * settles which pitch is on offer, and refresh redraws the popup from the managers' state; timers
 * and game events lead back to refresh. If a reward is pending, refresh starts postgame_routine,
 * which animates the progress and opens the prize popup. Claiming takes the reward from the
 * manager, closes that popup and goes on to the rewards screen. Input is disabled while either
 * routine runs its animations.
 */
#include "ui/bidding/popup_bidding_game.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "engine/kit/localization.h"
#include "engine/kit/widgets/kit_label.h"
#include "engine/render/particle_system.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/events/bidding/bidding_difficulty.h"
#include "game/events/bidding/bidding_minigame_manager.h"
#include "game/events/lucky/lucky_event_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "ui/bidding/screen_bidding_game.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/screens/screen_manager.h"
#include "ui/core/widgets/widget_icon.h"
#include "ui/core/widgets/widget_progress_bar.h"
#include "ui/rewards/screen_rewards.h"

namespace Trel {

namespace {

constexpr std::string_view TUTORIAL_NEW_PLAYER_01 = "TutorialNewPlayer_01";

void set_active(const Engine::Ref<Engine::SceneObject>& object, bool is_active) {
    if (object) object->set_active(is_active);
}

}  // namespace

// One prize

void PopupBiddingGame::RewardProgressDisplay::describe(Engine::TypeInfo<RewardProgressDisplay>& type) {
    type.field("m_display_reward", &RewardProgressDisplay::m_display_reward)
        .field("m_display_checkmark", &RewardProgressDisplay::m_display_checkmark)
        .field("m_icon_reward", &RewardProgressDisplay::m_icon_reward)
        .field("m_label_amount", &RewardProgressDisplay::m_label_amount)
        .field("m_fx_checkmark", &RewardProgressDisplay::m_fx_checkmark)
        .field("m_tweens_checkmark", &RewardProgressDisplay::m_tweens_checkmark);
}

// Sets one row to rest. A null reward hides the row and returns early, because show_reward reads
// the reward without a check.
void PopupBiddingGame::RewardProgressDisplay::populate(PopupBiddingGame& popup, const RewardPtr& reward,
                                                       bool is_claimed,
                                                       const std::vector<RewardTypeScale>& reward_scales) {
    set_active(m_display_reward, static_cast<bool>(reward));
    set_active(m_display_checkmark, is_claimed);
    if (!reward) return;
    // refresh can come again after a checkmark has played, so its tweens are rewound, and its
    // effects are stopped and their remaining particles cleared.
    TweenHelper::reset(m_tweens_checkmark);
    for (const auto& fx : m_fx_checkmark) {
        if (!fx) continue;
        fx->stop();
        fx->clear();
    }
    popup.show_reward(m_icon_reward, m_label_amount, reward, reward_scales);
}

// The parent of the reward display is what spread_prizes moves. Null without a display, so callers
// check it.
Engine::Ref<Engine::SceneObject> PopupBiddingGame::RewardProgressDisplay::Place() const {
    return m_display_reward ? m_display_reward->Parent() : nullptr;
}

// The checkmark is switched on before its tweens are played. The seconds returned are for the
// caller to wait out before the effects.
float PopupBiddingGame::RewardProgressDisplay::play_checkmark() {
    set_active(m_display_checkmark, true);
    return TweenHelper::play(m_tweens_checkmark, true, true);
}

float PopupBiddingGame::RewardProgressDisplay::play_checkmark_fx() {
    float seconds = 0;
    for (const auto& fx : m_fx_checkmark) {
        if (!fx) continue;
        fx->play();
        seconds = std::max(seconds, fx->Duration());
    }
    return seconds;
}

// The prize popup

void PopupBiddingGame::RewardPopup::describe(Engine::TypeInfo<RewardPopup>& type) {
    type.field("m_display", &RewardPopup::m_display)
        .field("m_display_won", &RewardPopup::m_display_won)
        .field("m_icon_reward", &RewardPopup::m_icon_reward)
        .field("m_label_amount", &RewardPopup::m_label_amount)
        .field("m_label_header", &RewardPopup::m_label_header)
        .field("m_tweens_show", &RewardPopup::m_tweens_show)
        .field("m_tweens_dismiss", &RewardPopup::m_tweens_dismiss);
}

bool PopupBiddingGame::RewardPopup::IsActive() const {
    return m_display && m_display->IsActiveSelf();
}

float PopupBiddingGame::RewardPopup::show(PopupBiddingGame& popup, const RewardPtr& reward,
                                          BiddingRewardType reward_type,
                                          const std::vector<RewardTypeScale>& reward_scales) {
    // Without a reward or a valid kind nothing opens, and 0 tells the caller that there is nothing
    // to wait for.
    if (!reward || reward_type == BiddingRewardType::Invalid) return 0;
    set_active(m_display, true);
    const bool is_victory = reward_type == BiddingRewardType::Victory;
    set_active(m_display_won, is_victory);
    UIHelper::set_value(m_label_header,
                        Engine::Localization::Get(is_victory ? "TITLE_WON_EPISODE" : "TITLE_PARTICIPATION_PRIZE"));
    popup.show_reward(m_icon_reward, m_label_amount, reward, reward_scales);
    return TweenHelper::play(m_tweens_show, true, true);
}

// Hides the popup at once. For an animated close, play_dismiss_tweens comes first and its seconds
// are waited out, as in dismiss_prize_routine.
void PopupBiddingGame::RewardPopup::dismiss() {
    set_active(m_display, false);
}

float PopupBiddingGame::RewardPopup::play_dismiss_tweens() {
    return TweenHelper::play(m_tweens_dismiss, true, true);
}

// The popup

void PopupBiddingGame::describe(Engine::TypeInfo<PopupBiddingGame>& type) {
    type.base<PopupBase>()
        .field("m_display_next_pitch", &PopupBiddingGame::m_display_next_pitch)
        .field("m_label_timer_pitch", &PopupBiddingGame::m_label_timer_pitch)
        .field("m_label_timer_rewards", &PopupBiddingGame::m_label_timer_rewards)
        .field("m_display_out", &PopupBiddingGame::m_display_out)
        .field("m_display_no_rewards", &PopupBiddingGame::m_display_no_rewards)
        .field("m_display_play", &PopupBiddingGame::m_display_play)
        .field("m_display_play_early", &PopupBiddingGame::m_display_play_early)
        .field("m_label_difficulty", &PopupBiddingGame::m_label_difficulty)
        .field("m_icon_advisor", &PopupBiddingGame::m_icon_advisor)
        .field("m_icon_product", &PopupBiddingGame::m_icon_product)
        .field("m_label_product_name", &PopupBiddingGame::m_label_product_name)
        .field("m_reward_progress", &PopupBiddingGame::m_reward_progress)
        .field("m_rewards", &PopupBiddingGame::m_rewards)
        .field("m_reward_scales", &PopupBiddingGame::m_reward_scales)
        .field("m_delay_reward_progress", &PopupBiddingGame::m_delay_reward_progress)
        .field("m_delay_reward_popup", &PopupBiddingGame::m_delay_reward_popup)
        .field("m_reward_popup", &PopupBiddingGame::m_reward_popup)
        .method("on_play_click", &PopupBiddingGame::on_play_click)
        .method("on_play_early_click", &PopupBiddingGame::on_play_early_click)
        .method("on_claim_click", &PopupBiddingGame::on_claim_click);
}

// An empty handle must not match here, since the two routine handles are empty themselves while
// idle.
bool PopupBiddingGame::is_active(const Engine::RoutineHandle& handle) const {
    if (handle && (handle == m_coroutine_postgame || handle == m_coroutine_dismiss_prize)) return true;
    return PopupBase::is_active(handle);
}

void PopupBiddingGame::on_stop_all_coroutines() {
    PopupBase::on_stop_all_coroutines();
    m_coroutine_postgame = m_coroutine_dismiss_prize = {};
}

// Takes the pitch passed in, else the current one, else has the manager select one. If none of
// these gives a pitch, the popup does not open at all.
void PopupBiddingGame::show(const Args& args) {
    BiddingPitchPtr pitch = args.get<BiddingPitchPtr>();
    if (!pitch) pitch = BiddingMinigameManager::CurrentPitch();
    if (!pitch) pitch = BiddingMinigameManager::select_pitch();
    if (!pitch) return;
    // Set before the base class shows the popup, so that a refresh during the opening finds the
    // pitch.
    m_pitch = std::move(pitch);
    PopupBase::show(args);
}

void PopupBiddingGame::on_show_start() {
    PopupBase::on_show_start();
    // Built before refresh starts the pitch timer, whose format this is. The {0} is the slot for
    // the time.
    m_timer_pitch_format = Engine::Localization::Get("LABEL_NEXT_EPISODE") + " {0}";
    // Closed before refresh, which may start the routine that opens it again for a pending reward.
    m_reward_popup.dismiss();
    refresh();
}

void PopupBiddingGame::on_dismiss_start() {
    PopupBase::on_dismiss_start();
    // Lets go of the pitch, so the next show has to settle on one again. Code that dismisses the
    // popup has to use m_pitch beforehand.
    m_pitch = nullptr;
}

void PopupBiddingGame::refresh() {
    PopupBase::refresh();
    refresh_buttons();
    refresh_pitch();
    refresh_prizes();
    start_timer(m_label_timer_rewards);
    const bool is_waiting = BiddingMinigameManager::PitchCooldown().IsActive();
    set_active(m_display_next_pitch, is_waiting);
    // The pitch timer runs only during the cooldown; the rewards timer above runs in either case.
    if (is_waiting) start_timer(m_label_timer_pitch);
    const auto* rewards = BiddingMinigameManager::RewardsManager();
    // A reward still pending means that a finished pitch has not been claimed yet, so the prize
    // sequence is played on top of the refreshed state.
    if (rewards && rewards->PendingReward())
        Ostrik::CoroutineHelper::start_coroutine(this, postgame_routine(), m_coroutine_postgame);
}

// At most one of the two play buttons is shown. With prizes left and the cooldown running it is
// the early one, with the cooldown over the normal one, and with no prizes left neither, but the
// notice instead.
void PopupBiddingGame::refresh_buttons() {
    const bool has_prizes = BiddingMinigameManager::HasMoreDailyRewards();
    const bool is_waiting = BiddingMinigameManager::PitchCooldown().IsActive();
    const bool has_played = BiddingMinigameManager::CompletedDailyPitches() > 0;
    set_active(m_display_out, has_played);
    // The popup can be closed only once a pitch has been completed today. navigate_backwards keeps
    // the same rule by looking at m_display_out.
    if (const auto close = TransformButtonDismiss()) close->set_active(has_played);
    set_active(m_display_no_rewards, !has_prizes);
    set_active(m_display_play, has_prizes && !is_waiting);
    set_active(m_display_play_early, has_prizes && is_waiting);
    const auto& difficulty = m_pitch ? m_pitch->Difficulty() : nullptr;
    const BiddingDifficultyType kind = difficulty ? difficulty->DifficultyType() : BiddingDifficultyType::Invalid;
    // The comparison relies on the order of the enum: kinds from Hard upwards are named and the
    // others hide the label.
    const bool is_hard = kind >= BiddingDifficultyType::Hard;
    for (const auto& label : m_label_difficulty) {
        if (!label) continue;
        label->Owner().set_active(is_hard);
        if (is_hard) label->set_text(BiddingEnums::get_display_name(kind));
    }
}

void PopupBiddingGame::refresh_pitch() {
    if (!m_pitch) return;
    if (m_icon_advisor && m_pitch->Advisor())
        m_icon_advisor->set_texture_async(m_pitch->Advisor()->ResourceIDPortrait());
    if (m_icon_product) {
        const std::string& icon = m_pitch->ProductIcon();
        m_icon_product->set_sprite(icon, LuckyEventManager::get_product_atlas(icon));
    }
    // Named in every language: the product's picture carries no words.
    if (m_label_product_name) m_label_product_name->set_text(m_pitch->DisplayName());
}

void PopupBiddingGame::refresh_prizes() {
    auto* rewards = BiddingMinigameManager::RewardsManager();
    if (!rewards) return;
    const auto set = rewards->get_current_reward_set(PlayerRankManager::get_rank(WorldType::Main));
    if (!set) return;
    const auto& list = set->Rewards();
    const int claimed = set->ClaimedRewardCount();
    // Goes over the rows rather than the prizes, so that surplus rows are hidden. With 5 rows, 3
    // prizes and 1 claimed, row 0 has a checkmark, rows 1 and 2 are open, and rows 3 and 4 get a
    // null reward.
    for (int i = 0; i < static_cast<int>(m_rewards.size()); ++i) {
        const RewardPtr reward = i < static_cast<int>(list.size()) ? list[i] : nullptr;
        m_rewards[i].populate(*this, reward, i < claimed, m_reward_scales);
    }
    spread_prizes(std::min(static_cast<int>(list.size()), static_cast<int>(m_rewards.size())));
    // The bar measures the gaps between prizes, one fewer than the prizes. With 2 of 4 claimed it
    // stands at 1 of 3; with none claimed the lower bound keeps it at 0 instead of -1.
    if (m_reward_progress)
        m_reward_progress->populate(std::max(0, claimed - 1), std::max(0, set->TotalRewardCount() - 1));
}

// Spreads the visible rows evenly between the places of the template's first and last row. The
// count must not exceed the number of rows, which refresh_prizes sees to.
void PopupBiddingGame::spread_prizes(int count) {
    // The template's places are recorded once, before any row is moved. Measured again later, they
    // would already be the spread ones, and a change in the number of prizes would start from the
    // wrong ends.
    if (m_prize_places.empty()) {
        for (const auto& row : m_rewards) {
            const auto place = row.Place();
            m_prize_places.push_back(place ? place->LocalPosition() : Engine::Vec3(0));
        }
    }
    // A single prize needs no spreading, and count - 1 would be a division by zero.
    if (count < 2 || m_prize_places.size() < 2) return;
    const Engine::Vec3 first = m_prize_places.front();
    // With the ends at x = 0 and x = 400 and 3 prizes the step is 200, which puts the rows at 0,
    // 200 and 400.
    const Engine::Vec3 step = (m_prize_places.back() - first) / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        if (const auto place = m_rewards[i].Place()) place->set_local_position(first + step * static_cast<float>(i));
    }
}

// Shared by the prize rows and the prize popup. The reward must not be null; both callers check
// that first.
void PopupBiddingGame::show_reward(const Engine::Ref<WidgetIcon>& icon, const Label& amount, const RewardPtr& reward,
                                   const std::vector<RewardTypeScale>& reward_scales) {
    if (icon) {
        load_reward_icon_async(icon, reward);
        icon->Owner().set_local_scale(Engine::Vec3(RewardTypeScale::find(reward_scales, reward->RewardType())));
    }
    if (!amount) return;
    // A crate is shown without an amount. The label is switched back on for other kinds, as the
    // same row can show a different reward after a refresh.
    const bool is_crate = reward->RewardType() == RewardType::Crate;
    amount->Owner().set_active(!is_crate);
    if (!is_crate) amount->set_text(Engine::Localization::Format("LABEL_TIMES_MULTIPLIER", reward->Amount()));
}

// The icon and the reward are taken by value, because the caller goes on without waiting and its
// own references may be gone when the sprite arrives.
Engine::Task<> PopupBiddingGame::load_reward_icon_async(Engine::Ref<WidgetIcon> icon, RewardPtr reward) {
    const auto token = CancellationSourceDisable().token();
    const SpriteInfo sprite = co_await reward->get_reward_sprite_info_async(token);
    // The popup may have been disabled or the icon destroyed during the wait, so both are checked
    // before the icon is touched.
    if (token.is_cancelled() || !icon) co_return;
    // If the loaded sprite cannot be set, the reward's unclaimed icon stands in.
    if (!icon->set_sprite(sprite)) icon->set_sprite(reward->IconUnclaimed());
}

// Timers

std::string PopupBiddingGame::get_timer_format(const Label& label) {
    // The label is checked for null first, or a null label would match a timer label that the
    // template leaves unset.
    if (label && label == m_label_timer_pitch) return m_timer_pitch_format;
    if (label && label == m_label_timer_rewards)
        return Engine::Localization::Get(BiddingMinigameManager::HasMoreDailyRewards() ? "PHRASE_TODAYS_PRIZES"
                                                                                       : "PHRASE_NEW_PRIZES_TOMORROW");
    return PopupBase::get_timer_format(label);
}

// Supplies the time for the two labels that get_timer_format words; the labels handled in both
// methods have to stay the same. Without a rewards manager the time left is 0.
double PopupBiddingGame::get_timer_seconds(const Label& label) {
    if (label && label == m_label_timer_pitch) return BiddingMinigameManager::PitchCooldown().SecondsRemaining();
    if (label && label == m_label_timer_rewards) {
        const auto* rewards = BiddingMinigameManager::RewardsManager();
        return rewards ? rewards->CooldownNextSet().SecondsRemaining() : 0;
    }
    return PopupBase::get_timer_seconds(label);
}

// The end of a timer changes what can be done, for instance from playing early to playing
// normally, so everything is redrawn.
void PopupBiddingGame::on_timer_complete(const Label& label) {
    PopupBase::on_timer_complete(label);
    refresh();
}

// Buttons

void PopupBiddingGame::open_screen() {
    if (!m_pitch) return;
    // The screen is given the pitch before the dismissal, because on_dismiss_start clears m_pitch.
    ScreenManager::show<ScreenBiddingGame>({m_pitch});
    dismiss(UISource::Invalid);
}

void PopupBiddingGame::on_play_click() {
    // Checked again at the click, since the button shows the state of the last refresh and the
    // cooldown or the prizes may have changed since.
    if (BiddingMinigameManager::PitchCooldown().IsActive() || !BiddingMinigameManager::HasMoreDailyRewards()) return;
    open_screen();
}

// The way past a running cooldown, so only the prizes are checked. The pitch does not start here
// but in on_incent_complete, once the incentive has paid out.
void PopupBiddingGame::on_play_early_click() {
    if (!BiddingMinigameManager::HasMoreDailyRewards()) return;
    UIManager::incent_redirect(this, IncentType::VideoBiddingMinigame, {});
}

std::string PopupBiddingGame::get_ui_location(IncentType, const Engine::Arg&) const {
    return Owner().Name();
}

std::optional<std::string> PopupBiddingGame::get_ui_source(IncentType, const Engine::Arg&) const {
    return std::string(Engine::enum_name(ShowSource()));
}

// Opens the pitch only for this popup's own incentive and only with points above 0. Otherwise it
// returns false and refreshes, so the buttons match the current state again.
bool PopupBiddingGame::on_incent_complete(IncentType incent_type, IncentRewardStatus, int points, const Engine::Arg&) {
    if (incent_type == IncentType::VideoBiddingMinigame && points > 0) {
        open_screen();
        return true;
    }
    refresh();
    return false;
}

// The claim is made before the closing animation starts, so it does not depend on the routine
// running to its end. The routine receives the reward only in order to reveal it.
void PopupBiddingGame::on_claim_click() {
    RewardPtr reward = BiddingMinigameManager::claim_pitch_reward();
    Ostrik::CoroutineHelper::start_coroutine(this, dismiss_prize_routine(std::move(reward)), m_coroutine_dismiss_prize);
}

bool PopupBiddingGame::navigate_backwards() {
    // The order matters: while an animation has the input disabled, going back does nothing; with
    // the prize popup open it claims the prize; otherwise it closes the popup, but only if a pitch
    // has been completed today.
    if (IsInputDisabled()) return false;
    if (m_reward_popup.IsActive()) {
        on_claim_click();
        return true;
    }
    if (m_display_out && m_display_out->IsActiveSelf()) return PopupBase::navigate_backwards();
    return false;
}

// Routines

Engine::Routine PopupBiddingGame::postgame_routine() {
    const Node self(&Owner());
    disable_input(self);
    auto* rewards = BiddingMinigameManager::RewardsManager();
    const auto set = rewards ? rewards->get_current_reward_set(PlayerRankManager::get_rank(WorldType::Main)) : nullptr;
    if (!set) {
        enable_input(self);
        m_coroutine_postgame = {};
        co_return;
    }
    if (rewards->PendingRewardType() == BiddingRewardType::Victory) {
        co_await Ostrik::CoroutineHelper::get_yield(m_delay_reward_progress);
        // The pending prize is not counted as claimed yet, so this count is also the index of its
        // row. With 2 claimed, the bar moves from 1 to 2 and row 2 gets the checkmark.
        const int claimed = set->ClaimedRewardCount();
        if (m_reward_progress) {
            m_reward_progress->set_value(claimed);
            while (m_reward_progress->IsBusy()) co_await Engine::Wait::frame();
        }
        // The set may hold more prizes than the template has rows; such a prize gets no checkmark
        // but still gets its popup.
        if (claimed >= 0 && claimed < static_cast<int>(m_rewards.size())) {
            const float checkmark = m_rewards[claimed].play_checkmark();
            if (checkmark > 0) co_await Ostrik::CoroutineHelper::get_yield(checkmark);
            const float fx = m_rewards[claimed].play_checkmark_fx();
            if (fx > 0) co_await Ostrik::CoroutineHelper::get_yield(fx);
        }
    }
    co_await Ostrik::CoroutineHelper::get_yield(m_delay_reward_popup);
    // The reward is read only now, after the waits. If it is gone by then, show opens nothing and
    // returns 0.
    const float seconds =
        m_reward_popup.show(*this, rewards->PendingReward(), rewards->PendingRewardType(), m_reward_scales);
    if (seconds > 0) co_await Ostrik::CoroutineHelper::get_yield(seconds);
    enable_input(self);
    m_coroutine_postgame = {};
}

// Closes the prize popup and then reveals the claimed reward on its own screen. The waiting ends
// before the popup is hidden, so the dismiss tweens are seen in full.
Engine::Routine PopupBiddingGame::dismiss_prize_routine(RewardPtr reward) {
    // Without a prize popup the claim still pays, but there is nothing to close and nothing to reveal.
    if (!m_reward_popup.Exists()) {
        m_coroutine_dismiss_prize = {};
        co_return;
    }
    const Node self(&Owner());
    disable_input(self);
    const float seconds = m_reward_popup.play_dismiss_tweens();
    if (seconds > 0) co_await Ostrik::CoroutineHelper::get_yield(seconds);
    m_reward_popup.dismiss();
    // Input is given back and the handle cleared before the reward is looked at, so that a null
    // reward also leaves the popup usable.
    enable_input(self);
    m_coroutine_dismiss_prize = {};
    if (!reward) co_return;
    // Once the first tutorial is complete, this popup is queued to come back after the rewards;
    // during the tutorial it is not.
    if (TutorialManager::is_complete(TUTORIAL_NEW_PLAYER_01))
        PopupManager::add_pending_popup(PopupID::from_class<PopupBiddingGame>(), true);
    ScreenManager::show<ScreenRewards>({reward, UISource::Invalid});
}

// Listeners

void PopupBiddingGame::add_listeners() {
    PopupBase::add_listeners();
    BiddingMinigameManager::on_pitch_cooldown_changed_event.subscribe(
        this, &PopupBiddingGame::on_pitch_cooldown_changed_listener);
    BiddingRewardsManager::on_reward_set_changed_event.subscribe(this,
                                                                 &PopupBiddingGame::on_reward_set_changed_listener);
    BiddingPitch::on_pitch_ended_event.subscribe(this, &PopupBiddingGame::on_pitch_ended_listener);
}

void PopupBiddingGame::remove_listeners() {
    BiddingMinigameManager::on_pitch_cooldown_changed_event.unsubscribe(
        this, &PopupBiddingGame::on_pitch_cooldown_changed_listener);
    BiddingRewardsManager::on_reward_set_changed_event.unsubscribe(this,
                                                                   &PopupBiddingGame::on_reward_set_changed_listener);
    BiddingPitch::on_pitch_ended_event.unsubscribe(this, &PopupBiddingGame::on_pitch_ended_listener);
    PopupBase::remove_listeners();
}

// Switches to the new current pitch only while the popup's own is still pending, so a pitch that
// has gone further is not swapped out from under its result. The refresh follows in either case,
// as the buttons depend on the cooldown.
void PopupBiddingGame::on_pitch_cooldown_changed_listener() {
    const auto& current = BiddingMinigameManager::CurrentPitch();
    // With no current pitch the popup keeps its own, or it would have nothing left to show.
    if (m_pitch != current && m_pitch && m_pitch->State() == BiddingPitchState::Pending && current) m_pitch = current;
    refresh();
}

void PopupBiddingGame::on_pitch_ended_listener(std::shared_ptr<BiddingPitch> pitch) {
    // Other pitches are ignored. The short delay puts the refresh after the event instead of
    // inside it.
    if (pitch == m_pitch) wait_to_refresh(0.1f);
}

}  // namespace Trel
