#pragma once

#include <optional>

#include "engine/core/data/ordered_map.h"
#include "game/economy/crates/crate_dynamic.h"
#include "game/economy/crates/crate_static.h"
#include "game/events/incentives/incentivize_enums.h"
#include "game/spine/managers/manager_scriptable_world_specific.h"

namespace Trel {

/// The crates of one world, and the counters of the video that improves one. All festivals share their counters.
class CrateManager : public ManagerScriptableWorldSpecific<CrateManager>, public IRewardableProvider {
public:
    using Key = std::string_view;

    static constexpr std::string_view ASSET_PATH_FORMAT = "Assets/Resources/Managers/Crate/CrateManager_{0}_{1}.asset";
    static constexpr std::string_view REWARDABLE_TYPE_CRATE = "Crate";
    static constexpr Key SAVE_KEY_MAIN_NUM_VIDEOS = "CrateManager::NumVideos";
    static constexpr Key SAVE_KEY_FESTIVAL_NUM_VIDEOS = "CrateManager::Festival::NumVideos";
    static constexpr Key SAVE_KEY_MAIN_TIME_VIDEO_RESET = "CrateManager::TimeVideoReset";
    static constexpr Key SAVE_KEY_FESTIVAL_TIME_VIDEO_RESET = "CrateManager::Festival::TimeVideoReset";
    static constexpr Key SAVE_KEY_MAIN_CHOOSE_YOUR_BRIEFCASE_COOLDOWN = "Crates::VideoBonusCooldown";
    static constexpr Key SAVE_KEY_FESTIVAL_CHOOSE_YOUR_BRIEFCASE_COOLDOWN = "Crates::Festival::VideoBonusCooldown";

    static void describe(Engine::TypeInfo<CrateManager>& type);

    static void setup(Trel::WorldType world_type);
    void setup() override;
    void reset_world();

    /// Null for an unknown id.
    CrateBase* get_crate(std::string_view crate_id) const;
    void refresh();

    /// Asking also starts a new day's count when that is due.
    bool IsVideoAvailable();
    int VideoLimit() const;
    int NumVideosWatched() const;
    void set_num_videos_watched(int count);
    /// By the device's clock.
    double TimeVideoReset() const;
    void set_time_video_reset(double time);
    double SecondsUntilVideoReset() const;

    /// When the offer returns after it was declined.
    static double VideoBonusCooldownTime();
    static double VideoBonusCooldownTimeFestival();
    /// Without a time, the world's cooldown from now.
    void set_cooldown_time(std::optional<double> time = {});

    void on_incent_complete_listener(IncentType incent_type, int points);

    std::vector<std::string> RewardableTypes() const override { return {std::string(REWARDABLE_TYPE_CRATE)}; }
    std::vector<IRewardable*> Rewardables() override;

private:
    bool IsMain() const { return WorldType() == Trel::WorldType::Main; }

    void add_listeners();
    void remove_listeners();
    void on_advisor_level_changed_listener(Advisor& advisor);
    void on_player_rank_changed_listener(Trel::WorldType world_type, int rank_previous, int rank_new,
                                         const RewardList& rewards);

    std::vector<CrateDynamicDefinition> m_crate_dynamic_definitions;
    std::vector<CrateStaticDefinition> m_crate_static_definitions;

    Engine::OrderedMap<std::string, std::shared_ptr<CrateBase>> m_crates;
    Key m_save_key_num_videos, m_save_key_time_video_reset;
};

}  // namespace Trel
