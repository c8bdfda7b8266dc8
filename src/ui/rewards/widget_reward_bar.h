#pragma once

#include "game/economy/rewards/reward_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
class KitSprite;
class KitWidget;
class TweenPosition;
}  // namespace Engine

namespace Trel {

class RewardFestivalTier;
class WidgetFestivalReward;

/// One stop of the reward bar: a festival tier's free and paid reward, or one part of a grant.
class WidgetRewardBarTier : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardBarTier>& type);

    const RewardPtr& RewardFree() const { return m_reward_free; }
    const RewardPtr& RewardPaid() const { return m_reward_paid; }
    const std::shared_ptr<RewardFestivalTier>& RewardTier() const { return m_reward_tier; }
    bool IsUnlocked() const { return m_is_unlocked; }

    /// A part of a grant.
    void populate(RewardPtr reward, const std::vector<RewardTypeScale>& reward_scales);
    /// A festival tier.
    void populate(std::shared_ptr<RewardFestivalTier> reward_tier, bool is_unlocked, bool is_paid,
                  const std::vector<RewardTypeScale>& reward_scales);
    void set_complete(bool is_paid);
    void set_current(bool is_paid);

protected:
    void on_create() override;

private:
    void set_displays(const std::vector<Node>& displays, bool is_active);
    void populate_card(const Engine::Ref<WidgetFestivalReward>& card, const RewardPtr& reward,
                       const std::vector<RewardTypeScale>& reward_scales);
    void set_card_complete(const Engine::Ref<WidgetFestivalReward>& card);
    void apply_grey_out(bool is_paid);
    void set_tweens(TweenHelper::List& tweens, bool restart_if_playing);

    RewardPtr m_reward_free, m_reward_paid;
    std::shared_ptr<RewardFestivalTier> m_reward_tier;
    bool m_is_unlocked = false;
    Engine::Ref<WidgetFestivalReward> m_widget_reward_free, m_widget_reward_paid;
    std::vector<Engine::Ref<Engine::KitLabel>> m_label_rank;
    std::vector<Node> m_display_current_free, m_display_current_paid;
    TweenHelper::List m_tweens_current_free, m_tweens_current_paid;
    Node m_display_premium_lock;
    /// Greyed out while locked. The free list is read against what was captured from the premium one.
    std::vector<Engine::Ref<Engine::KitWidget>> m_sprites_premium_desaturate, m_sprites_free_desaturate;
    /// The look of each premium sprite when the tier was made: whether it was grey already.
    std::vector<bool> m_materials_original;
};

/// The track of tiers along the reveal: it slides a tier on for each free reward revealed.
class WidgetRewardBar : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetRewardBar>& type);

    bool IsPaused() const { return m_is_paused; }
    void set_is_paused(bool is_paused) { m_is_paused = is_paused; }
    bool IsVisible() const { return m_is_visible; }
    void set_is_visible(bool is_visible);
    const std::vector<Engine::Ref<WidgetRewardBarTier>>& Tiers() const { return m_widget_bar_tier; }
    bool IsPaid() const { return m_is_paid; }

    /// From the reveal's first reward; anything but a festival or a grant of several parts hides it.
    Engine::Task<> populate(RewardPtr reward);
    void next_reward(const RewardPtr& reward);
    /// Only a bar with tiers.
    void set_visible(bool is_visible);
    void reset();

protected:
    void on_dismiss_start() override;

private:
    Engine::Task<> populate_festival_async(RewardPtr reward, Engine::CancellationToken token);
    Engine::Task<> populate_container_async(RewardPtr reward, Engine::CancellationToken token);
    Engine::Task<Engine::Ref<WidgetRewardBarTier>> create_tier_async(Engine::CancellationToken token);
    void finish();
    float CellWidth() const;
    void reset_slide();

    bool m_is_paused = false;
    bool m_is_visible = false;
    Node m_display_free, m_display_premium;
    std::vector<Node> m_display_pass_active;
    Engine::Ref<Engine::KitGrid> m_grid;
    Engine::Ref<Engine::TweenPosition> m_tween;
    Trel::ResourceID m_resource_id_widget_bar_tier;
    Engine::Ref<Engine::KitSprite> m_sprite_bar_background;
    std::vector<RewardTypeScale> m_reward_scales;
    std::vector<Engine::Ref<WidgetRewardBarTier>> m_widget_bar_tier;
    bool m_is_paid = false;
};

}  // namespace Trel
