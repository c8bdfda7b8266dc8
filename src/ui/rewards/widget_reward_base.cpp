/*
 * Carries a reward card through its common life: it takes a reward, plays an intro and an outro,
 * and answers how long each one lasts. populate_async() empties the card through the virtual
 * reset() before it stores the new reward, so a subclass clears its own parts at the same moment.
 * Starting or skipping either clip first cancels the intro wait held in m_wait_for_intro. That
 * wait ends in on_wait_for_animation_intro_complete(), which subclasses can extend.
 */
#include "ui/rewards/widget_reward_base.h"

#include "engine/animation/animation.h"
#include "engine/core/reflection/type_info.h"
#include "framework/foundation/runtime/coroutine_helper.h"
#include "ui/rewards/widget_reward_bar.h"

namespace Trel {

using Ostrik::CoroutineHelper;

void WidgetRewardBase::describe(Engine::TypeInfo<WidgetRewardBase>& type) {
    type.base<WidgetBase>()
        .field("m_animation", &WidgetRewardBase::m_animation)
        .field("m_clip_intro", &WidgetRewardBase::m_clip_intro)
        .field("m_clip_outro", &WidgetRewardBase::m_clip_outro)
        .field("m_display_tap_to_continue", &WidgetRewardBase::m_display_tap_to_continue)
        .method("on_animation_intro_complete", &WidgetRewardBase::on_animation_intro_complete);
}

Engine::Task<> WidgetRewardBase::populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) {
    reset();
    m_widget_reward_bar = std::move(widget_reward_bar);
    if (!reward) co_return;
    m_reward = std::move(reward);
    m_has_tap_hint = m_widget_reward_bar && !m_widget_reward_bar->IsVisible();
}

void WidgetRewardBase::reset() {
    m_reward = nullptr;
    m_has_tap_hint = false;
    Owner().set_active(false);
    if (m_display_tap_to_continue) m_display_tap_to_continue->set_active(false);
}

void WidgetRewardBase::show_tap_hint() {
    if (m_display_tap_to_continue) m_display_tap_to_continue->set_active(m_has_tap_hint);
}

float WidgetRewardBase::play_animation_intro() {
    stop_delayed_calls();
    const Clip clip = AnimationClipIntro();
    const float speed = AnimationClipIntroSpeed();
    // Zero tells the caller that there is nothing to wait for: no clip starts and no hook is
    // scheduled. The test on speed also guards the division below.
    if (!m_animation || !clip || speed <= 0) return 0;
    m_animation->state(clip)->set_speed(speed);
    m_animation->Owner().set_active(true);
    m_animation->set_is_enabled(true);
    m_animation->play(clip);
    // The card's own hook keeps the clip's length; only the screen's wait follows the speed.
    CoroutineHelper::wait_to_call(this, {this, &WidgetRewardBase::on_wait_for_animation_intro_complete},
                                  m_wait_for_intro, static_cast<double>(clip->Length()));
    // With a clip of 2 s, a delay of 0.5 s and speed 2 this answers 1.25 s, while the hook above
    // is still set for 2 s.
    return (clip->Length() + PostIntroDelay()) / speed;
}

float WidgetRewardBase::play_animation_outro() {
    stop_delayed_calls();
    // The tap that the hint asked for has come: the card goes, and the hint with it.
    if (m_display_tap_to_continue) m_display_tap_to_continue->set_active(false);
    const Clip clip = AnimationClipOutro();
    const float speed = AnimationClipOutroSpeed();
    if (!m_animation || !clip || speed <= 0) return 0;
    m_animation->state(clip)->set_speed(speed);
    m_animation->Owner().set_active(true);
    m_animation->set_is_enabled(true);
    m_animation->play(clip);
    return clip->Length() / speed;
}

void WidgetRewardBase::skip_animation_intro() {
    stop_delayed_calls();
    const Clip clip = AnimationClipIntro();
    if (!m_animation || !clip) return;
    const auto state = m_animation->state(clip);
    state->set_speed(AnimationClipIntroSpeed());
    m_animation->Owner().set_active(true);
    m_animation->set_is_enabled(true);
    m_animation->play(clip);
    // Jumping to the end and sampling at once puts the card in its final pose without playing the
    // clip through.
    state->set_time(clip->Length());
    m_animation->sample();
}

void WidgetRewardBase::skip_animation_outro() {
    stop_delayed_calls();
    if (m_animation) m_animation->stop();
}

void WidgetRewardBase::on_wait_for_animation_intro_complete() {
    // The clip's event may come before the wait runs out; stopping the wait keeps it from calling
    // this hook a second time.
    CoroutineHelper::stop_coroutine(this, m_wait_for_intro);
}

void WidgetRewardBase::stop_delayed_calls() {
    CoroutineHelper::stop_coroutine(this, m_wait_for_intro);
}

bool WidgetRewardBase::is_active(const Engine::RoutineHandle& handle) const {
    // Without the first test an empty handle would match an empty m_wait_for_intro and count as
    // active.
    return (handle && handle == m_wait_for_intro) || WidgetBase::is_active(handle);
}

void WidgetRewardBase::on_stop_all_coroutines() {
    WidgetBase::on_stop_all_coroutines();
    m_wait_for_intro = {};
}

}  // namespace Trel
