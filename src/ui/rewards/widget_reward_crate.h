/*
 * Declares the cards for crates and time warps, which differ from the base in the rewards they
 * accept and the parts they fill; the crate card also sets its own speeds and sounds.
 */
#pragma once

#include "ui/rewards/widget_reward_base.h"

namespace Trel {

class WidgetIcon;

/// The card of a crate: it enters closed and opens on the tap.
class WidgetRewardCrate : public WidgetRewardBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardCrate>& type);

    float AnimationClipIntroSpeed() const override;
    float AnimationClipOutroSpeed() const override;

    bool is_relevant(const RewardBase& reward) const override;
    Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) override;
    float play_animation_intro() override;
    float play_animation_outro() override;

private:
    // Both get their sprites in populate_async(), and one that is not set is skipped.
    Engine::Ref<WidgetIcon> m_icon_open, m_icon_closed;
    Engine::Ref<Engine::KitLabel> m_label_name;
    // Delay of the opening sound, counted from the call that starts the outro.
    float m_play_sound_delay_outro = 0.25f;
};

/// The card of a time warp.
class WidgetRewardTimeWarp : public WidgetRewardBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardTimeWarp>& type);

    bool is_relevant(const RewardBase& reward) const override;
    Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) override;

private:
    Engine::Ref<WidgetIcon> m_icon_time_warp;
    Engine::Ref<Engine::KitLabel> m_label_duration;
};

}  // namespace Trel
