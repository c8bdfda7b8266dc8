#pragma once

#include "engine/core/event.h"
#include "game/economy/rewards/reward_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class Animation;
class AnimationClip;
class KitGrid;
}  // namespace Engine

namespace Trel {

/// The grid after a crate or a time warp: one cell per currency, summed, and one per advisor reward.
class WidgetRewardsSummary : public WidgetBase {
public:
    static constexpr std::string_view RESOURCE_PATH_WIDGET_CURRENCY_FESTIVAL_ADVISOR =
        "Assets/DLC/Festivals/Common/Widgets/WidgetRewardSummaryCurrencyAdvisor";

    /// After its outro, once it has hidden itself.
    Engine::Event<> on_dismiss_event;

    static void describe(Engine::TypeInfo<WidgetRewardsSummary>& type);

    /// Changes the list that it is given. Ends once the cells are filled and the intro has started.
    Engine::Task<> populate_async(RewardList rewards);
    void on_click();
    void reset();
    /// A clip event.
    void on_anim_reward_slam(int index);

    int WidgetIndex() const { return m_widget_index; }
    const std::vector<Engine::Ref<WidgetBase>>& WidgetRewards() const { return m_widget_rewards; }
    bool IsAnimationPlaying() const;

    bool is_active(const Engine::RoutineHandle& handle) const override;
    void on_stop_all_coroutines() override;

private:
    /// The cell resource of a currency; none for one without a cell.
    Trel::ResourceID get_resource_id_currency(const CurrencyType& currency_type) const;
    Engine::Task<bool> add_cell_async(const Trel::ResourceID& resource_id, RewardPtr reward,
                                      Engine::CancellationToken token);
    void layout();
    void on_outro_complete();

    Engine::Ref<Engine::Animation> m_animation;
    Engine::Ref<Engine::AnimationClip> m_animation_clip_intro, m_animation_clip_outro;
    Engine::Ref<Engine::KitGrid> m_grid_primary;
    std::vector<Engine::Ref<Engine::KitGrid>> m_grids_secondary;
    std::vector<Node> m_attach_points;
    Trel::ResourceID m_resource_id_widget_currency_soft, m_resource_id_widget_currency_premium,
        m_resource_id_widget_currency_advisor, m_resource_id_widget_currency_lineage, m_resource_id_widget_advisor;

    int m_widget_index = 0;
    std::vector<Engine::Ref<WidgetBase>> m_widget_rewards;
    Engine::RoutineHandle m_wait_for_outro;
};

}  // namespace Trel
