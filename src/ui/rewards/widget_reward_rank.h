#pragma once

#include "ui/rewards/widget_reward_base.h"

namespace Engine {
class KitGrid;
}

namespace Trel {

class WidgetAdvisor;
class WidgetIcon;

/// The card of a new rank, with the advisors that it unlocks; in a festival, its reward track.
class WidgetRewardRank : public WidgetRewardBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardRank>& type);

    bool CanSkipIntro() const override { return false; }
    bool CanShowNextReward() const override;
    Clip AnimationClipIntro() const override;
    float AnimationClipIntroSpeed() const override;
    Clip AnimationClipOutro() const override;
    float AnimationClipOutroSpeed() const override;

    bool is_relevant(const RewardBase& reward) const override;
    Engine::Task<> populate_async(RewardPtr reward, Engine::Ref<WidgetRewardBar> widget_reward_bar) override;
    void reset() override;
    void skip_animation_intro() override;

    // Clip events and buttons
    void on_anim_rank_slam();
    void on_anim_show_complete();
    void on_anim_show_current_rank();
    void on_dismiss_click();
    void on_festival_pass_click();

protected:
    void on_wait_for_animation_intro_complete() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    bool IsFestival() const;
    /// The pass is offered only to a festival's player who has none.
    void refresh_festival_pass();
    void on_festival_pass_activated_listener(bool is_active);
    Engine::Ref<class WidgetFestivalRewards> festival_track() const;

    Engine::Ref<Engine::KitLabel> m_label_rank_previous, m_label_rank_new, m_label_festival_name;
    /// The festival's reward track.
    Node m_widget_festival_rewards;
    Engine::Ref<WidgetIcon> m_icon_banner;
    /// The button that offers the festival's pass, and the layout of the card's buttons that closes up without it.
    Node m_button_festival_pass;
    Engine::Ref<Engine::KitGrid> m_grid_festival_buttons;
    std::vector<Node> m_advisor_slots;
    std::vector<Engine::Ref<WidgetAdvisor>> m_widgets_advisor;
    Engine::Ref<Engine::KitGrid> m_grid_advisors;
    Clip m_clip_intro_festival, m_clip_outro_festival;
    bool m_is_input_disabled = false;
};

}  // namespace Trel
