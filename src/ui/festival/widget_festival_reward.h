/*
 * Declares the card that a tier row fills through populate_async and later marks through
 * set_complete. A click travels by the static event, which carries the card itself, so a listener
 * can read the reward and the crate offsets from it.
 */
#pragma once

#include "engine/core/event.h"
#include "game/economy/rewards/reward_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Trel {

class WidgetIcon;

/// One prize of a festival tier: its icon and name, with a mark once it is won.
class WidgetFestivalReward : public WidgetBase {
public:
    static inline Engine::Event<Engine::Ref<WidgetFestivalReward>> on_widget_festival_reward_info_click_event;

    static void describe(Engine::TypeInfo<WidgetFestivalReward>& type);

    const RewardPtr& Reward() const { return m_reward; }
    // Given for a card on the right: the track negates it when the card's local x is below 0, so
    // 120 becomes -120 in a left column.
    float CrateInfoOffsetX() const { return m_crate_info_offset_x; }
    float CrateInfoOffsetY() const { return m_crate_info_offset_y; }

    /// Hidden for none.
    Engine::Task<> populate_async(RewardPtr reward, bool is_input_enabled, bool is_complete,
                                  std::vector<RewardTypeScale> reward_scales);
    void set_complete(bool is_complete, bool instant);
    void on_info_click();

private:
    Engine::Ref<WidgetIcon> m_icon_reward;
    Engine::Ref<Engine::KitLabel> m_label_reward;
    Node m_display_complete, m_display_reward_info;
    TweenHelper::List m_tweens_on_complete;
    bool m_show_crate_names = true;
    bool m_use_short_reward_names = false;
    float m_crate_info_offset_x = 0, m_crate_info_offset_y = 0;
    RewardPtr m_reward;
};

}  // namespace Trel
