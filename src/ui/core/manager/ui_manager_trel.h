#pragma once

#include "game/economy/ranks/player_rank_manager.h"
#include "game/spine/worlds/world_type.h"
#include "ui/core/manager/ui_manager.h"

namespace Engine {
class VideoClip;
}

namespace Trel {

class RewardProgressContainer;

/// The game's UI manager: it covers a change of world, and gives festivals a loading screen of their own.
class UIManagerTrel : public UIManager {
public:
    static void describe(Engine::TypeInfo<UIManagerTrel>& type);

    /// Null when the scene's UI manager is of another class.
    static UIManagerTrel* DataTrel();
    /// Loaded from the built-in files on first use.
    static Engine::Ref<Engine::VideoClip> VorskZuvoVideo();
    static void try_show_popup_rate_us();

protected:
    void add_listeners() override;
    void remove_listeners() override;
    void preload_assets(Handles& handles) override;
    bool is_screen_loading_active_internal() const override;
    void show_loading_screen_internal() override;
    void dismiss_loading_screen_internal() override;
    void show_no_internet_ux() override;
    ResourceID get_hud_bottom_id() const override;
    ResourceID get_hud_top_id() const override { return m_hud_top_id; }
    void on_heartbeat() override { try_show_popup_rate_us(); }
    bool show_incentivized_consolation_prize(IncentType incent_type) override;
    void show_incentivized_display_failed_ux(IncentType incent_type) override;

private:
    static bool IsFestivalLoadingActive();
    void create_festival_loading_screen();
    void on_label_download_complete_listener(const std::string& label, const std::exception_ptr& error);
    void on_world_change_start_listener(WorldType) { show_loading_text(true); }
    void on_world_changed_listener(WorldType world);
    void on_festival_schedule_changed_listener();
    void on_player_rank_changed_listener(WorldType world, int rank_previous, int rank_new,
                                         const PlayerRankManager::Rewards& rewards);
    void on_time_warp_listener(double seconds, const std::shared_ptr<RewardProgressContainer>& rewards);
    /// A rewarding moment in the main world arms the rate prompt, and a pause disarms it.
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    void on_screen_request_listener(const ScreenID& screen_id, const Engine::Args& args);
    void on_application_pause_listener(bool should_start_new_session);

    static inline Engine::LoadHandle<UIBase> s_screen_loading_festival;
    static inline UIManagerTrel* s_data_trel = nullptr;
    static inline Engine::Ref<Engine::VideoClip> s_choose_business_video;

    Node m_parent_loading;
    ResourceID m_screen_loading_festival_id;
    ResourceID m_hud_bottom_id, m_hud_bottom_id_rank_1, m_hud_top_id, m_vorsk_zuvo_video_id;
};

}  // namespace Trel
