#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/time/date_time.h"
#include "game/content/downloads/asset_bundle_handler.h"
#include "game/content/resources/resource_id.h"
#include "game/economy/currencies/currency_type.h"
#include "game/spine/managers/manager_singleton.h"

namespace Trel {

class FestivalSchedule;
class QuestRequirement;
class RewardBase;
class RewardFestival;

/// The life of festivals. One is *current* while the calendar runs it, and *active* from the player's entering it until
/// its rewards are claimed.
class FestivalManager : public ManagerSingleton<FestivalManager>, public IAssetBundleHandler {
public:
    static constexpr std::string_view BUNDLE_ID_COMMON = "festival_common";
    static constexpr std::string_view REWARD_SOURCE = "Festival";
    static constexpr std::string_view PASS_SOURCE = "FestivalPass";

    /// F04 is never scheduled.
    static constexpr std::array FESTIVAL_WORLDS = {WorldType::F00, WorldType::F01, WorldType::F02, WorldType::F03,
                                                   WorldType::F05, WorldType::F06, WorldType::F07, WorldType::F08,
                                                   WorldType::F09, WorldType::F10, WorldType::F11};

    static inline Engine::Event<WorldType> on_festival_rewards_claim_start_event;
    /// Once the festival has been reset.
    static inline Engine::Event<std::shared_ptr<RewardFestival>> on_festival_rewards_claimed_event;
    static inline Engine::Event<bool> on_festival_pass_activated_event;
    /// The current or the next festival has changed, or the active one was reset.
    static inline Engine::Event<> on_festival_schedule_changed_event;
    static inline Engine::Event<> on_festivals_unlocked_event;

    static void setup();

    /// Sets up the active, the current and the next world, with their reward tracks.
    static void setup_worlds();
    static void update();

    // Unlocking. The screen opens earlier than the festivals themselves.

    static bool IsUnlocked();
    static bool IsUnlockedScreen();
    static void set_is_unlocked(bool is_unlocked);
    static void set_is_unlocked_screen(bool is_unlocked);
    /// Unlocks what the main world's rank and quests allow.
    static void check_unlocks();
    static int UnlockRank();
    static const QuestRequirement& UnlockRequirementScreen();

    // Runs

    static WorldType ActiveFestival();
    static WorldType CurrentFestival();
    static WorldType NextFestival();
    /// The first of those three that there is.
    static WorldType DisplayedFestival();

    static Trel::FestivalState FestivalState();
    /// Of the current run.
    static double TimeRemaining();
    static bool IsActive() { return TimeRemaining() > 0; }
    /// A year when there is none.
    static double SecondsUntilNextFestival();

    /// The active festival is over, and the player has ranked up in it.
    static bool HasUnclaimedRewards();

    /// Grants every tier that was reached and resets the festival; nothing without unclaimed rewards.
    static std::optional<std::vector<std::shared_ptr<RewardBase>>> claim_rewards();

    // The pass

    static bool IsPassActive();
    static std::optional<Engine::DateTime> FestivalPassActivationDate();
    static void set_festival_pass_activation_date(std::optional<Engine::DateTime> date);

    /// Spends a pass of the festival's size, if one is held.
    static void activate_pass();
    static void toggle_festival_pass(bool enable);

    // Content

    static bool is_available_on_disk(WorldType world);
    static std::vector<std::string> get_asset_bundle_labels(WorldType world);
    static std::string get_display_name(WorldType world);
    static ResourceID get_resource_id_festival_texture_00(WorldType world);
    static ResourceID get_resource_id_festival_texture_01(WorldType world);

    /// From one rank before the screen opens, for the festivals that are near.
    bool is_ready_to_download(std::string_view label) override;

private:
    static void find_active_festival();
    static void set_active_festival(const FestivalSchedule* run);
    static void reset_active_festival();
    static void add_listeners();
    static void remove_listeners();
    static void on_world_changed_listener(WorldType world);

    static inline const FestivalSchedule* s_active_festival = nullptr;
};

}  // namespace Trel
