#pragma once

#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/worlds/world_type.h"
#include "ui/core/manager/ui_manager.h"

namespace Trel {

/// The game's UI manager: it covers a change of world, and gives festivals a loading screen of their own.
// TODO(rate-us): arm the prompt after a rewards screen, and try it on the heartbeat
// TODO(rewards): show what a time warp paid
// TODO(festivals): PopupFestivalComplete when the player's festival has ended
// TODO(incentives): the consolation prize, and the flyoff for a failed video
// TODO(tutorials): the intro video
class UIManagerTrel : public UIManager {
public:
    static void describe(Engine::TypeInfo<UIManagerTrel>& type);

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void preload_assets(Handles& handles) override;
    bool is_screen_loading_active_internal() const override;
    void show_loading_screen_internal() override;
    void dismiss_loading_screen_internal() override;
    void show_no_internet_ux() override;
    /// The rank-1 bottom bar until the main world's rank leaves 1.
    Trel::ResourceID get_hud_bottom_id() const override;
    Trel::ResourceID get_hud_top_id() const override { return m_hud_top_id; }

private:
    static bool IsFestivalLoadingActive();
    void create_festival_loading_screen();
    void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);
    void on_world_change_start_listener(WorldType) { show_loading_text(true); }
    void on_player_rank_changed_listener(WorldType world, int, int, const PlayerRankManager::Rewards&);

    static inline Engine::LoadHandle<UIBase> s_screen_loading_festival;

    Node m_parent_loading;
    ResourceID m_screen_loading_festival_id;
    ResourceID m_hud_bottom_id, m_hud_bottom_id_rank_1, m_hud_top_id;
};

}  // namespace Trel
