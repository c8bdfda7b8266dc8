#pragma once

#include "game/economy/ranks/player_rank_manager.h"
#include "ui/hud/bars/hud.h"

namespace Trel {

class WidgetProgressBar;
class WidgetRankProgress;

/// The game's top bar: rank, the soft and advisor counters of the current world, the trade bar and the rank progress.
class HUDTop : public HUDTopBase {
public:
    static void describe(Engine::TypeInfo<HUDTop>& type);

    /// Null while it loads, or when it failed.
    Engine::Ref<Trel::WidgetRankProgress> WidgetRankProgress() const;

    void refresh() override;
    void refresh_world(WorldType world_type);
    void on_rank_click();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void on_show_start() override;
    void on_update() override;

private:
    void refresh_rank_progress();
    void on_rank_changed_listener(WorldType, int, int, const PlayerRankManager::Rewards&) { refresh(); }
    void on_unlocked_listener() { refresh(); }

    Node m_anchor_rank_progress;
    Node m_display_add_currency_advisor, m_display_add_currency_premium, m_display_add_currency_soft;
    Label m_label_rank;
    Trel::ResourceID m_resource_id_rank_progress, m_resource_id_rank_progress_festival;
    Engine::Ref<WidgetProgressBar> m_progress_bar_currency_soft;
    Engine::Ref<WidgetCurrency> m_widget_currency_advisor, m_widget_currency_soft;
    Engine::LoadHandle<Trel::WidgetRankProgress> m_widget_rank_progress_handle;
};

}  // namespace Trel
