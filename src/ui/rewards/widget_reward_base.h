#pragma once

#include "engine/async/task.h"
#include "game/economy/rewards/reward_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
class AnimationClip;
}  // namespace Engine

namespace Trel {

class WidgetRewardBar;

/// One card of the reward reveal: filled from a reward, then an intro, flyoffs, a tap and an outro.
class WidgetRewardBase : public WidgetBase {
public:
    using Clip = Engine::Ref<Engine::AnimationClip>;

    static void describe(Engine::TypeInfo<WidgetRewardBase>& type);

    const RewardPtr& Reward() const { return m_reward; }

    virtual bool CanShowNextReward() const { return true; }
    virtual bool CanSkipIntro() const { return true; }
    /// Seconds after the intro clip before the flyoffs.
    virtual float PostIntroDelay() const { return 0; }
    virtual Clip AnimationClipIntro() const { return m_clip_intro; }
    virtual float AnimationClipIntroSpeed() const { return 1; }
    virtual Clip AnimationClipOutro() const { return m_clip_outro; }
    virtual float AnimationClipOutroSpeed() const { return 1; }

    virtual bool is_relevant(const RewardBase& reward) const = 0;
    /// Resets, then keeps the reward; the tap hint is due while the bar is hidden.
    virtual Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar);
    virtual void reset();
    /// Once its intro is over, when the hint is due: from then on a tap does what the hint says, where one during the
    /// intro only cuts it short.
    void show_tap_hint();
    /// Once the reveal comes back from under another view, the card shows what changed meanwhile.
    virtual void refresh_after_cover() {}
    /// Answers the seconds that the screen waits before the flyoffs.
    virtual float play_animation_intro();
    /// Answers the seconds of the outro.
    virtual float play_animation_outro();
    virtual void set_animation_flyoffs(const Engine::Ref<Engine::Animation>& /*animation*/) {}
    virtual void skip_animation_intro();
    virtual void skip_animation_outro();
    /// Answers their seconds.
    virtual float show_flyoffs() { return 0; }
    /// Called by the intro clip's event, and by the intro slot.
    void on_animation_intro_complete() { on_wait_for_animation_intro_complete(); }

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

protected:
    virtual void on_wait_for_animation_intro_complete();
    void stop_delayed_calls();

    RewardPtr m_reward;
    Engine::Ref<Engine::Animation> m_animation;
    Clip m_clip_intro, m_clip_outro;
    Node m_display_tap_to_continue;
    bool m_has_tap_hint = false;
    Engine::Ref<WidgetRewardBar> m_widget_reward_bar;
    Engine::RoutineHandle m_wait_for_intro;
};

}  // namespace Trel
