/*
 * Declares the rank progress bar, which extends the base bar with ticks, rank-up displays and a
 * second fill for unclaimed quests. Its listeners feed populate and refresh, and the two stored
 * numbers link those methods.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/spine/worlds/world_type.h"
#include "ui/core/widgets/widget_progress_bar.h"

namespace Engine {
class KitGrid;
class KitSprite;
}  // namespace Engine

namespace Trel {

class Quest;
class RewardBase;
class ScreenBase;
class WidgetIcon;

/// The claimed quests of the rank against what it asks; full, it offers the rank-up.
class WidgetRankProgress : public WidgetProgressBar {
public:
    static void describe(Engine::TypeInfo<WidgetRankProgress>& type);

    Node AnchorHint() const { return m_anchor_hint; }

    // Default arguments follow the static type of the call, so a call through the base class does
    // not use the default given here.
    void populate(double value, double value_max, std::string progress_override_format = {}) override;
    void refresh() override;
    void on_rank_up_click();
    void on_festival_rewards_click();

protected:
    void on_enable() override;
    void add_listeners() override;
    void remove_listeners() override;

private:
    void populate_current_world();
    void layout_ticks(int maximum);
    void on_rank_changed_listener(Trel::WorldType world, int previous, int rank,
                                  const std::vector<std::shared_ptr<RewardBase>>& rewards);
    void on_world_changed_listener(Trel::WorldType world);
    void on_rank_progress_changed_listener(Trel::WorldType world, int progress);
    void on_quest_activated_listener(const std::shared_ptr<Quest>& quest, int slot);
    void on_quest_progress_listener(const std::shared_ptr<Quest>& quest, double previous);
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);

    Node m_display_rank_up_available, m_display_highest_rank;
    std::vector<Node> m_displays_rank_unavailable;
    Engine::Ref<Engine::KitGrid> m_grid_ticks;
    // Bound in order from the first; layout_ticks shows one fewer than the maximum.
    std::vector<Node> m_ticks;
    Engine::Ref<Engine::KitSprite> m_sprite_bar;
    Node m_anchor_hint;
    /// The bar's own text.
    Node m_display_progress_text;
    Engine::Ref<WidgetIcon> m_icon_festival_reward;
    Engine::Ref<Engine::KitSprite> m_sprite_fill_unclaimed;
    // The maximum from the last accepted populate; 0 means none yet, and refresh then skips the
    // unclaimed fill.
    double m_value_max = 0;
    // Set by populate and also by progress events for the current world.
    double m_value = 0;
};

}  // namespace Trel
