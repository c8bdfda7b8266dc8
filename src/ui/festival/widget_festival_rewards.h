/*
 * Declares the row for one festival rank and the track that owns a list of such rows. The track
 * fills a row through populate and afterwards changes it only through set_complete,
 * set_pass_active and the rank events. Its own state falls into parts set by the layout and
 * run-time state, which refresh rebuilds. The animation entry points are thin wrappers that differ
 * only in whether the change plays or is instant.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/economy/rewards/reward_base.h"
#include "ui/core/widgets/widget_base.h"

namespace Engine {
class KitGrid;
class KitPanel;
class KitScrollView;
class KitSprite;
}  // namespace Engine

namespace Trel {

class RewardFestivalTier;
class WidgetFestivalReward;
class WidgetFestivalRewardTier;
class WidgetIcon;

/// One rank of a festival's track: its free and paid prizes, with marks for done, current and locked.
class WidgetFestivalRewardTier : public WidgetBase {
public:
    static void describe(Engine::TypeInfo<WidgetFestivalRewardTier>& type);

    const std::shared_ptr<RewardFestivalTier>& Reward() const { return m_reward; }
    // Tells what the row displays, not what the player has reached: during a rank-up it is false
    // for the newest completed tier until the animation sets it.
    bool IsComplete() const { return m_is_complete; }
    bool IsPassActive() const { return m_is_pass_active; }

    // With should_wait_for_tweens, the newest completion and the current mark are left off for the
    // rank events to add.
    void populate(std::shared_ptr<RewardFestivalTier> tier, bool should_wait_for_tweens, bool is_input_enabled);
    void refresh() override;
    // Plays only if the state changes and `instant` is false; otherwise the cards switch at once.
    void set_complete(bool is_complete, bool instant);
    void set_pass_active(bool active);
    void on_rank_complete_event() { set_complete(true, false); }
    void on_skip_rank_complete_event() { set_complete(true, true); }
    void on_rank_current_event();
    void on_skip_rank_current_event();

private:
    Node m_display_current_rank, m_display_lock, m_display_milestone_next, m_display_rank_complete;
    Engine::Ref<WidgetFestivalReward> m_widget_reward_free, m_widget_reward_paid;
    Label m_label_rank;
    std::string m_localization_key_rank;
    std::vector<RewardTypeScale> m_reward_scales;
    TweenHelper::List m_tweens_on_current;
    // Has to match what the cards show, because set_complete compares against it to decide whether
    // to animate.
    bool m_is_complete = false;
    bool m_is_pass_active = false;
    std::shared_ptr<RewardFestivalTier> m_reward;
};

/// A festival's reward track: a list of its tiers, the pass banners, and a preview of the next milestone below.
class WidgetFestivalRewards : public WidgetBase {
public:
    /// The preview of the next milestone further down the list.
    class MilestonedDisplay {
    public:
        static void describe(Engine::TypeInfo<MilestonedDisplay>& type);

        const RewardPtr& Reward() const { return m_reward; }
        bool IsTweening() const;
        /// These answer how long their tweens take.
        float show(RewardPtr reward, int rank, Engine::CancellationToken token);
        // Returns 0 when nothing was showing, which lets the caller go on to the next preview
        // without waiting.
        float hide();
        // Either part is enough; a layout with neither has no preview, and
        // update_milestone_display then stops early.
        bool IsSet() const { return static_cast<bool>(m_icon_reward) || static_cast<bool>(m_label_rank); }

    private:
        Engine::Ref<WidgetIcon> m_icon_reward;
        Engine::Ref<Engine::KitLabel> m_label_rank;
        TweenHelper::List m_tween_show;
        // Empty until the first show, which is treated like false.
        std::optional<bool> m_is_showing;
        RewardPtr m_reward;
    };

    static void describe(Engine::TypeInfo<WidgetFestivalRewards>& type);

    Trel::WorldType WorldType() const { return m_world_type; }
    const Engine::Ref<Engine::KitScrollView>& ScrollView() const { return m_scroll_view; }
    const Engine::Ref<Engine::KitPanel>& Panel() const { return m_panel; }
    const std::vector<Engine::Ref<WidgetFestivalRewardTier>>& WidgetsReward() const { return m_widgets_reward; }
    /// The row of the rank just completed, and of the current one.
    Engine::Ref<WidgetFestivalRewardTier> WidgetComplete() const;
    // Both are null if the ranks or the row are missing; this one also after the last rank is
    // done.
    Engine::Ref<WidgetFestivalRewardTier> WidgetCurrentRank() const;
    // Relies on the handle being cleared when the routine ends or is stopped.
    bool IsRefreshing() const { return static_cast<bool>(m_refresh_routine); }

    /// -1 for the next festival.
    void populate(Trel::WorldType world);
    void refresh() override;
    /// Returns the rows too.
    void return_to_pool(bool send_to_recycling = true) override;
    // Returns the rows but does not stop a running refresh, which would go on adding new ones.
    void pool_widgets();

    // The current-rank pair also turns scrolling on again, so it should follow the completion pair
    // when a rank-up is shown.
    void on_anim_show_complete() { animate_complete(false); }
    void on_anim_skip_complete() { animate_complete(true); }
    void on_anim_show_current_rank() { animate_current_rank(false); }
    void on_anim_skip_current_rank() { animate_current_rank(true); }
    void update_milestone_display();
    void on_scroll_to_milestone_click();

    bool is_active(const Engine::RoutineHandle& handle) const override {
        // The first check matters: without it an empty handle would equal an empty
        // m_refresh_routine and count as active.
        return (handle && handle == m_refresh_routine) || WidgetBase::is_active(handle);
    }
    void on_stop_all_coroutines() override {
        // A stopped routine does not reach the line that clears its handle. If the handle stayed
        // set, IsRefreshing would remain true and on_enable would not fill an empty list.
        m_refresh_routine = {};
        WidgetBase::on_stop_all_coroutines();
    }

protected:
    void on_enable() override;
    void on_disable() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    Engine::Routine refresh_routine(Engine::CancellationToken token);
    void refresh_pass_banners(bool is_pass_active);
    void update_completed_background();
    void animate_complete(bool instant);
    void animate_current_rank(bool instant);
    void set_scrolling(bool enabled);
    void return_crate_info();
    Engine::Ref<WidgetFestivalRewardTier> row_of_rank(int rank) const;
    Engine::Task<> show_crate_info_async(Engine::Ref<WidgetFestivalReward> card);
    void on_festival_pass_activated_listener(bool is_active);
    void on_press_listener(Engine::Ref<Engine::SceneObject> object, bool is_pressed);
    void on_widget_festival_reward_info_click_listener(Engine::Ref<WidgetFestivalReward> card);

    Trel::WorldType m_world_type = Trel::WorldType::Invalid;
    Engine::Ref<Engine::KitScrollView> m_scroll_view;
    Engine::Ref<Engine::KitPanel> m_panel;
    Engine::Ref<Engine::KitGrid> m_grid;
    Trel::ResourceID m_resource_id_widget_festival_reward;
    Trel::ResourceID m_resource_id_widget_crate_info;
    // Optional: the widget's own node stands in when it is not set.
    Node m_anchor_crate_info;
    std::vector<Node> m_display_pass_active;
    Node m_display_pass_inactive, m_display_pass_last_chance, m_display_pass_preview;
    Engine::Ref<Engine::KitSprite> m_sprite_completed_background;
    MilestonedDisplay m_milestone_display;
    bool m_is_input_enabled = true;
    // Makes populate turn scrolling off and hold back the newest marks until the animation methods
    // run.
    bool m_should_show_rank_up = false;

    // In tier order, without the tiers whose row failed to load.
    std::vector<Engine::Ref<WidgetFestivalRewardTier>> m_widgets_reward;
    // Refers to a row in m_widgets_reward, so it is cleared together with them.
    Engine::Ref<WidgetFestivalRewardTier> m_next_milestone;
    // Null while no crate panel is open; return_crate_info is the place that empties it.
    Engine::Ref<WidgetBase> m_widget_crate_info;
    Engine::RoutineHandle m_refresh_routine;
    /// The row that the running refresh waits for.
    Engine::LoadHandle<WidgetFestivalRewardTier> m_row_handle;
};

}  // namespace Trel
