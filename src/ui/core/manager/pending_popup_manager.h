#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/spine/managers/manager_singleton.h"
#include "game/spine/worlds/world_type.h"
#include "ui/core/popups/popup_id.h"

namespace Trel {

class ProductPack;
class ScreenBase;

/// The rules for the popups that nobody asks for. It only queues them: the popup manager decides when one opens.
class PendingPopupManager : public ManagerSingleton<PendingPopupManager> {
public:
    static constexpr float PRE_FIRST_RUN_VERSION = 1.27f;
    static constexpr int RANK_REQUIREMENT_GAME_VERSION_UPDATE = 6;

    static void describe(Engine::TypeInfo<PendingPopupManager>& type);
    static void setup();

    /// A version as "major.minor", read the same in every culture.
    static std::optional<float> parse_version(std::string_view text);
    /// The version that the player began with, or 1.27 when none is saved.
    static float FirstRunVersion();

protected:
    void on_destroy() override;

private:
    void add_listeners();
    void remove_listeners();

    void check_game_version_update();
    void check_whats_new();
    void check_product_packs();
    void check_vip();
    void check_offerwall();

    static bool IsOpeningDone();
    static int RankMain();
    static Engine::Routine heartbeat_routine();

    void on_pack_changed_listener(std::shared_ptr<ProductPack> pack);
    void on_screen_show_listener(const Engine::Ref<ScreenBase>& screen);
    void on_offline_income_listener(double seconds_offline, double currency_soft);
    void on_world_changed_listener(WorldType world);
    void on_cloud_data_available_listener();
    void on_support_packets_listener();

    static inline Slot s_heartbeat;
    static inline std::vector<std::shared_ptr<ProductPack>> s_pending_rank_packs;

    PopupID m_popup_cloud_load, m_popup_featured_offer, m_popup_offerwall, m_popup_update_game, m_popup_update_reward,
        m_popup_welcome_back, m_popup_whats_new;
};

}  // namespace Trel
