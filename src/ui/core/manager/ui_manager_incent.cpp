/*
 * Carries one rewarded video or offerwall request from the player's tap to the requester's answer.
 * `incent_redirect` stores the request, an overlay covers the wait, and after a short delay the ad
 * is asked for; ad system events or the timeout then lead to `inform_incent_redirect_requester`,
 * which hands over the outcome. The pending kind and the pending requester live apart: the kind
 * blocks new requests and is dropped once the ad displays, while the requester stays until it is
 * told. A video whose events never came is paid by a fallback when the game resumes, and in the
 * editor a popup plays the part of the ad.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/async/frame_time.h"
#include "engine/core/named_enum.h"
#include "engine/core/time/clock.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "framework/ads/ad_system.h"
#include "framework/services/network/network_state_manager.h"
#include "game/events/incentives/incentivize_manager.h"
#include "game/spine/text/string_cache.h"
#include "game/spine/time/time_manager.h"
#include "ui/core/manager/ui_manager.h"
#include "ui/core/popups/popup_manager.h"
#include "ui/core/sound/sound_manager.h"

namespace Trel {

namespace {

using Ostrik::AdSystem;
using Ostrik::OfferwallRewardInfo;
using Ostrik::RewardInfo;

// Names this class as the provider on the rewards that it makes up itself.
constexpr std::string_view PROVIDER = "UIManager";
constexpr std::string_view REWARD_ZERO = "Reward was 0";
constexpr std::string_view DEBUG_USER_DECLINE = "debug_user_decline";
/// Compared as the single-precision number that it was written as.
constexpr double FALLBACK_VIDEO_SECONDS = static_cast<double>(9.9f);
// Seconds between the resume and the fallback reward. A real outcome that the requester accepts in
// that time cancels the fallback.
constexpr double FALLBACK_VIDEO_DELAY = 2;
constexpr double SUCCESS_DELAY = 0.5;

// Zero and negative amounts both count as failure.
IncentRewardStatus status_of(std::int64_t points) {
    return points > 0 ? IncentRewardStatus::Succeeded : IncentRewardStatus::Failed;
}

/// A scene without sound has nothing to mute.
void set_audio_suspended(bool is_suspended) {
    if (!SoundManager::Data()) return;
    is_suspended ? SoundManager::suspend_audio() : SoundManager::restore_audio();
}

// A sum of 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a negative number.
int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void UIManager::add_incent_listeners() {
    // Removing first keeps a second call from subscribing the listeners twice, which would handle
    // each event twice.
    remove_incent_listeners();
    AdSystem::OnIncentVideoFailedEvent().subscribe(&on_incent_failed_listener);
    AdSystem::OnIncentVideoDisplayedEvent().subscribe(&on_incent_displayed_listener);
    AdSystem::OnIncentVideoDismissedEvent().subscribe(&on_incent_dismissed_listener);
    AdSystem::OnIncentVideoRewardGrantedEvent().subscribe(&on_incent_reward_granted_listener);
    AdSystem::OnIncentVideoRewardFailedEvent().subscribe(&on_incent_reward_failed_listener);
    AdSystem::OnOfferwallFailedEvent().subscribe(&on_incent_failed_listener);
    AdSystem::OnOfferwallDisplayedEvent().subscribe(&on_incent_displayed_listener);
    AdSystem::OnOfferwallDismissedEvent().subscribe(&on_incent_dismissed_listener);
    AdSystem::OnOfferwallRewardsConsumeFinishedEvent().subscribe(&on_offerwall_rewards_consumed_listener);
    TimeManager::on_unpause_event.subscribe(&on_unpause_listener);
}

void UIManager::remove_incent_listeners() {
    AdSystem::OnIncentVideoFailedEvent().unsubscribe(&on_incent_failed_listener);
    AdSystem::OnIncentVideoDisplayedEvent().unsubscribe(&on_incent_displayed_listener);
    AdSystem::OnIncentVideoDismissedEvent().unsubscribe(&on_incent_dismissed_listener);
    AdSystem::OnIncentVideoRewardGrantedEvent().unsubscribe(&on_incent_reward_granted_listener);
    AdSystem::OnIncentVideoRewardFailedEvent().unsubscribe(&on_incent_reward_failed_listener);
    AdSystem::OnOfferwallFailedEvent().unsubscribe(&on_incent_failed_listener);
    AdSystem::OnOfferwallDisplayedEvent().unsubscribe(&on_incent_displayed_listener);
    AdSystem::OnOfferwallDismissedEvent().unsubscribe(&on_incent_dismissed_listener);
    AdSystem::OnOfferwallRewardsConsumeFinishedEvent().unsubscribe(&on_offerwall_rewards_consumed_listener);
    TimeManager::on_unpause_event.unsubscribe(&on_unpause_listener);
}

// Starting

void UIManager::incent_redirect(const Engine::Ref<IIncentivizedRedirect>& requester, IncentType incent_type,
                                Engine::Arg data) {
    if (incent_type == IncentType::Invalid || !requester || AdSystem::IsBusy()) return;
    if (s_pending_incent_request.IncentType != IncentType::Invalid) return;
    // Must come before the new request is stored, because outside the editor it resets the pending
    // kind.
    stop_incent_timeout();
    // A fallback still waiting from an earlier video would otherwise pay the new requester.
    stop_coroutine(s_wait_to_create_video_reward);
    s_fallback_incent_type = IncentType::Invalid;
    s_pending_incent_request.Requester = requester;
    s_pending_incent_request.Data = std::move(data);
    s_pending_incent_request.IncentType = incent_type;
    prep_for_incent_redirect(IncentivizeEnums::is_offerwall(incent_type) ? &invoke_show_offerwall
                                                                         : &invoke_show_incent_video);
}

void UIManager::prep_for_incent_redirect(void (*on_success)()) {
    s_has_fallback_video_reward = false;
    // Offline, the request ends here: the requester hears a failure with 0 points, and neither the
    // overlay nor the ad call starts.
    if (!Ostrik::NetworkStateManager::isConnected()) {
        Data()->show_no_internet_ux();
        inform_incent_redirect_requester(s_pending_incent_request.IncentType, IncentRewardStatus::Failed, 0);
        return;
    }
    // The timeout starts before the ad is asked for, so its 10 seconds include the half second of
    // `SUCCESS_DELAY`.
    start_coroutine(incent_timeout_routine(), s_incent_timeout);
    wait_to_call(Engine::Action<>(on_success), s_wait_to_invoke_success, SUCCESS_DELAY);
    // A copy, so that the listeners see the request as it was even if one of them ends it.
    const IncentRequest request = s_pending_incent_request;
    on_ui_incent_redirect_event.raise(request);
}

Engine::Routine UIManager::incent_timeout_routine() {
    web_redirect_ux_show();
    double remaining = WEB_REDIRECT_TIMEOUT;
    // Counts frame time, and also ends when the requester is gone. An ad that displays stops the
    // routine from outside through `stop_incent_timeout`, so reaching the end is handled as a
    // failure.
    while (remaining > 0 && s_pending_incent_request.Requester) {
        co_await Engine::Wait::frame();
        remaining -= Engine::FrameTime::Delta();
    }
    // Out of the slot first, so that what follows cannot stop this routine halfway.
    s_incent_timeout = {};
    handle_incent_failure(s_pending_incent_request.IncentType);
    s_pending_incent_request.IncentType = IncentType::Invalid;
    web_redirect_ux_dismiss();
    set_audio_suspended(false);
}

void UIManager::web_redirect_ux_show() {
    enable_backdrop<UIManager>(BackdropType::Loading, false);
    if (const Node& spinner = Data()->m_loading_spinner) spinner->set_active(true);
    // The lock is held under the owner, and `web_redirect_ux_dismiss` must release it under that
    // same owner.
    disable_input(&Data()->Owner());
    on_web_redirect_show_event.raise();
}

// Also runs when no overlay is up, since `stop_incent_timeout` calls it each time. Listeners of
// the dismiss event must therefore bear one without a show before it.
void UIManager::web_redirect_ux_dismiss() {
    disable_backdrop<UIManager>(BackdropType::Loading);
    if (const Node& spinner = Data()->m_loading_spinner) spinner->set_active(false);
    enable_input(&Data()->Owner());
    on_web_redirect_dismiss_event.raise();
}

// Does more than stop the timer: it takes the overlay down, resets the pending kind outside the
// editor and forgets when the video started. The requester and its data stay. A caller that still
// needs the kind must read it first.
void UIManager::stop_incent_timeout() {
    web_redirect_ux_dismiss();
    stop_coroutine(s_incent_timeout);
    // In the editor the confirmation popup stands for the ad, and the request stays open under it.
    if (!Engine::Device::IsEditor()) s_pending_incent_request.IncentType = IncentType::Invalid;
    // With the largest double as start, the elapsed time comes out hugely negative, so
    // `on_unpause_listener` sees no video to pay for.
    s_video_time_start = std::numeric_limits<double>::max();
}

// Ends the wait and tells the requester, once: a second outcome finds it null and gets false.
// False also means that the requester declined the result, which `handle_incent_failure` uses to
// show its own message.
bool UIManager::inform_incent_redirect_requester(IncentType incent_type, IncentRewardStatus status, int points) {
    stop_incent_timeout();
    // Cleared before the call, so that the requester may ask again from inside it.
    const auto requester = std::exchange(s_pending_incent_request.Requester, nullptr);
    const Engine::Arg data = std::exchange(s_pending_incent_request.Data, {});
    const bool is_taken = requester && requester->on_incent_complete(incent_type, status, points, data);
    if (is_taken) {
        // The outcome has been accepted, so a waiting fallback must not pay for the same video
        // again.
        stop_coroutine(s_wait_to_create_video_reward);
        s_pending_incent_request.IncentType = IncentType::Invalid;
        s_has_fallback_video_reward = false;
    }
    return is_taken;
}

// Success steps

void UIManager::invoke_show_incent_video() {
    // The request may have ended during the delay before this call; then no ad is opened.
    if (!s_pending_incent_request.Requester) return;
    // `on_unpause_listener` measures from here, not from the player's tap.
    s_video_time_start = Engine::Clock::RealSeconds();
    if (Engine::Device::IsEditor()) return show_incent_debug_confirmation();
    IncentivizeManager::show_incent_video(s_pending_incent_request.IncentType);
}

void UIManager::invoke_show_offerwall() {
    if (Engine::Device::IsEditor()) return show_incent_debug_confirmation();
    IncentivizeManager::show_offerwall(s_pending_incent_request.IncentType);
}

// Outcomes

bool UIManager::handle_incent_failure(IncentType incent_type) {
    // Without a connection no consolation is offered; the requester simply hears the failure.
    if (!Ostrik::NetworkStateManager::isConnected()) {
        Data()->show_no_internet_ux();
        inform_incent_redirect_requester(incent_type, IncentRewardStatus::Failed, 0);
        return false;
    }
    // A consolation takes the place of the answer: the requester is kept and not told yet.
    if (Data()->show_incentivized_consolation_prize(incent_type)) {
        stop_incent_timeout();
        stop_coroutine(s_wait_to_create_video_reward);
        // Set again after `stop_incent_timeout` has reset it, so that `create_video_reward` can
        // find which request the consolation ends.
        s_pending_incent_request.IncentType = incent_type;
        s_has_fallback_video_reward = false;
        return true;
    }
    if (!inform_incent_redirect_requester(incent_type, IncentRewardStatus::Failed, 0))
        Data()->show_incentivized_display_failed_ux(incent_type);
    return false;
}

void UIManager::on_incent_failed_listener(std::string /*provider*/, std::string placement_alias) {
    // The kind is taken from the placement, as the pending one may already be reset by now.
    handle_incent_failure(IncentivizeManager::get_incent_type(placement_alias));
}

void UIManager::on_incent_displayed_listener(std::string, std::string) {
    s_is_incent_showing = true;
    // Drops the pending kind but keeps the requester, so a reward that arrives while the ad is up
    // goes straight to it instead of being stored.
    stop_incent_timeout();
    set_audio_suspended(true);
    on_incent_displayed_event.raise();
}

void UIManager::on_incent_dismissed_listener(std::string, std::string) {
    s_is_incent_showing = false;
    stop_incent_timeout();
    set_audio_suspended(false);
    // Taken out of the store before it is handed over, so a second dismissal cannot pay it again.
    // The requester hears of it before the dismissed event is raised.
    if (const auto reward = std::exchange(s_pending_incent_reward, std::nullopt)) {
        inform_incent_redirect_requester(IncentivizeManager::get_incent_type(*reward),
                                         status_of(reward->m_reward_amount), reward->m_reward_amount);
    }
    on_incent_dismissed_event.raise();
}

void UIManager::on_incent_reward_granted_listener(RewardInfo& reward) {
    if (reward.m_reward_amount <= 0 && !s_has_fallback_video_reward) {
        RewardInfo failed(reward.m_provider_name, reward.m_placement_alias, reward.m_placement_id, 0,
                          std::string(REWARD_ZERO));
        return on_incent_reward_failed_listener(failed);
    }
    // No pending kind means that the ad has displayed or the request was closed, so the reward is
    // passed on at once. Otherwise it is stored below until the ad is dismissed.
    if (s_pending_incent_request.IncentType == IncentType::Invalid) {
        inform_incent_redirect_requester(IncentivizeManager::get_incent_type(reward), status_of(reward.m_reward_amount),
                                         reward.m_reward_amount);
        return;
    }
    s_pending_incent_reward = reward;
}

void UIManager::on_incent_reward_failed_listener(RewardInfo& reward) {
    handle_incent_failure(IncentivizeManager::get_incent_type(reward));
}

void UIManager::on_offerwall_rewards_consumed_listener(const std::vector<OfferwallRewardInfo>& granted,
                                                       const std::vector<OfferwallRewardInfo>& /*failed*/) {
    // Amounts come from outside: a wide sum, held within the range of an int.
    std::int64_t sum = 0;
    IncentType incent_type = IncentType::Invalid;
    // Amounts of 50 and 70 reach the requester as one success of 120 points, under the first kind
    // that is recognised. An empty list gives a sum of 0, reported as a failure.
    for (const auto& reward : granted) {
        sum += reward.m_reward_amount;
        if (incent_type == IncentType::Invalid) incent_type = IncentivizeManager::get_incent_type(reward);
    }
    inform_incent_redirect_requester(incent_type, status_of(sum), saturate(sum));
}

// The fallback reward, for a video that played while its events were lost

void UIManager::on_unpause_listener() {
    // A displayed event would have reset both the kind and the start time, so a video kind still
    // pending here means that none was heard.
    const IncentType pending = s_pending_incent_request.IncentType;
    if (!IncentivizeEnums::is_video(pending)) return;
    // A video asked for at 100 s pays a fallback on a resume at 115 s, but not at 105 s, as 5 is
    // below 9.9.
    if (Engine::Clock::RealSeconds() - s_video_time_start < FALLBACK_VIDEO_SECONDS) return;
    if (!s_pending_incent_request.Requester) {
        s_has_fallback_video_reward = false;
        return;
    }
    if (s_has_fallback_video_reward) return;
    // Saved before `stop_incent_timeout` resets the pending kind; `create_video_reward` takes it
    // back when the delay is over.
    s_fallback_incent_type = pending;
    stop_incent_timeout();
    s_has_fallback_video_reward = true;
    wait_to_call([] { create_video_reward(IncentType::Invalid); }, s_wait_to_create_video_reward, FALLBACK_VIDEO_DELAY);
}

void UIManager::create_video_reward(IncentType incent_type) {
    // For an offerwall consolation called with `Invalid` while `Tapjoy` is pending, `asked` is
    // `Tapjoy` and `kind` becomes `Video`. The match on `asked` then clears the request, and the
    // listener below pays at once instead of storing the reward.
    const IncentType asked = incent_type == IncentType::Invalid ? s_pending_incent_request.IncentType : incent_type;
    IncentType kind = asked;
    // The pending kind is reset before a fallback reward comes; it is reported under the kind that was asked for.
    if (kind == IncentType::Invalid) kind = std::exchange(s_fallback_incent_type, IncentType::Invalid);
    if (!IncentivizeEnums::is_video(kind)) kind = IncentType::Video;
    // The consolation of a failed offerwall pays under `Video`, but it ends the offerwall's request all the same:
    // left pending, its kind would refuse every later video.
    if (kind == s_pending_incent_request.IncentType || asked == s_pending_incent_request.IncentType)
        s_pending_incent_request.IncentType = IncentType::Invalid;
    // The kind's name travels as the placement alias, with an amount of 1 and no error text.
    RewardInfo reward(std::string(PROVIDER), Engine::enum_name(kind), {}, 1, {});
    s_has_fallback_video_reward = true;
    on_incent_reward_granted_listener(reward);
}

// In the editor no ad network answers: a confirmation popup asks what the ad would have done.

void UIManager::show_incent_debug_confirmation() {
    // Takes the overlay and its input lock away so that the popup can be used. In the editor the
    // kind survives this call, which is why it can be read afterwards.
    stop_incent_timeout();
    const IncentType kind = s_pending_incent_request.IncentType;
    if (IncentivizeEnums::is_offerwall(kind)) {
        const auto title = kind == IncentType::Tapjoy ? StringCache::DEBUG_TITLE_TAPJOY_OFFERWALL
                                                      : StringCache::DEBUG_TITLE_IRON_SOURCE_OFFERWALL;
        PopupManager::show_confirmation_popup(std::string(title), std::string(StringCache::DEBUG_DESCRIPTION_OFFERWALL),
                                              std::nullopt, &on_incent_debug_confirm, &on_incent_debug_decline);
        return;
    }
    PopupManager::show_confirmation_popup(std::string(StringCache::DEBUG_TITLE_VIDEO_AD),
                                          std::string(StringCache::DEBUG_DESCRIPTION_VIDEO_AD), std::nullopt,
                                          &on_incent_debug_confirm, &on_incent_debug_decline);
}

void UIManager::on_incent_debug_confirm() {
    const IncentType kind = s_pending_incent_request.IncentType;
    if (s_pending_incent_request.Requester) {
        // The request ends here: the requester is paid, and the kind no longer blocks the next one.
        if (IncentivizeEnums::is_video(kind)) {
            create_video_reward(kind);
        } else {
            // An offerwall has no made-up reward to pass through the listeners, so its single
            // point is reported directly.
            inform_incent_redirect_requester(kind, IncentRewardStatus::Succeeded, 1);
        }
        PopupManager::queue_pending_popups(UISource::UIManagerDebug, 0.1f);
    }
    s_pending_incent_request.IncentType = IncentType::Invalid;
}

void UIManager::on_incent_debug_decline() {
    const IncentType kind = s_pending_incent_request.IncentType;
    // With nobody left to tell, only the kind is cleared, so that it does not block the next
    // request.
    if (!s_pending_incent_request.Requester) {
        s_pending_incent_request.IncentType = IncentType::Invalid;
        return;
    }
    // Declining follows the path of a failed ad, consolation included. When a consolation took it,
    // the kind stays pending for `create_video_reward` to close.
    RewardInfo reward(std::string(PROVIDER), Engine::enum_name(kind), {}, 0, std::string(DEBUG_USER_DECLINE));
    if (!handle_incent_failure(IncentivizeManager::get_incent_type(reward)))
        s_pending_incent_request.IncentType = IncentType::Invalid;
    PopupManager::queue_pending_popups(UISource::UIManagerDebug, 0.1f);
}

}  // namespace Trel
