#pragma once

#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "game/economy/cooldowns/cooldown.h"
#include "game/economy/rewards/reward_base.h"
#include "game/events/bidding/bidding_ai_manager.h"
#include "game/events/bidding/bidding_difficulty.h"
#include "game/events/bidding/bidding_minigame_settings.h"
#include "game/events/bidding/bidding_pitch.h"
#include "game/events/bidding/bidding_rewards_manager.h"
#include "game/spine/saving/persistent_set.h"

namespace Trel {

/// The bidding minigame's flow: which pitch is offered, its bidding, its result and prize, and the waits between.
/// Views ask in this order: `select_pitch` (only without a current pitch), `start_pitch`, `start_playing`, a bid per
/// tap, `end_pitch` when the time is over, `claim_pitch_reward`.
class BiddingMinigameManager {
public:
    static constexpr std::string_view SAVE_KEY_PITCH_ID = "BiddingMinigameManager::PitchID";
    static constexpr std::string_view SAVE_KEY_PITCH_ADVISOR_ID = "BiddingMinigameManager::PitchAdvisorID";
    static constexpr std::string_view SAVE_KEY_PITCH_DIFFICULTY = "BiddingMinigameManager::PitchDifficulty";
    static constexpr std::string_view SAVE_KEY_PITCH_STATE = "BiddingMinigameManager::PitchState";
    static constexpr std::string_view SAVE_KEY_PITCH_COOLDOWN = "BiddingMinigameManager::PitchCooldown";
    static constexpr std::string_view SAVE_KEY_COMPLETED_PITCHES = "BiddingMinigameManager::CompletedPitches";
    static constexpr std::string_view SAVE_KEY_COMPLETED_DAILY_PITCHES =
        "BiddingMinigameManager::CompletedDailyPitches";
    static constexpr std::string_view SAVE_KEY_USED_ADVISOR_IDS = "BiddingMinigameManager::UsedAdvisorIDs";
    /// The tutorial of the first pitch; until it is complete no pitch counts or pays.
    static constexpr std::string_view TUTORIAL_FIRST_PITCH = "TutorialMiniGame_01";

    /// The pitch cooldown was started with the bidding, or cleared for a new prize set.
    static inline Engine::Event<> on_pitch_cooldown_changed_event;
    /// The pitch, the position of the prize in the day's set (0 for a consolation too), and the reward paid.
    static inline Engine::Event<BiddingPitchPtr, int, RewardPtr> on_pitch_reward_claimed_event;

    static void setup();
    static void update();
    static void shutdown();

    /// A new pending pitch, made current and saved; null when none can be built.
    static BiddingPitchPtr select_pitch();
    static void start_pitch(const BiddingPitchPtr& pitch);
    static void start_playing(const BiddingPitchPtr& pitch);
    static void end_pitch(const BiddingPitchPtr& pitch);
    /// Pays the prize of the ended current pitch and offers the next; null when nothing is pending.
    static RewardPtr claim_pitch_reward();

    static const Engine::Ref<BiddingMinigameSettings>& Settings() { return s_settings; }
    static BiddingDifficultyManager* DifficultyManager() { return s_difficulty_manager.get(); }
    static BiddingAIManager* AIManager() { return s_ai_manager.get(); }
    static const Engine::Ref<BiddingPitchManager>& PitchManager() { return s_pitch_manager; }
    static BiddingRewardsManager* RewardsManager() { return s_rewards_manager.get(); }
    /// Null when none could be built; the minigame is then not offered.
    static const BiddingPitchPtr& CurrentPitch() { return s_current_pitch; }
    static Cooldown& PitchCooldown() { return s_pitch_cooldown; }
    static PersistentSet<std::string>* UsedAdvisorIDs() { return s_used_advisor_ids.get(); }

    static bool IsUnlocked();
    static bool HasMoreDailyRewards();
    static int CompletedPitches();
    static void set_completed_pitches(int count);
    static int CompletedDailyPitches();
    static void set_completed_daily_pitches(int count);

private:
    static BiddingPitchPtr load_pitch();
    static BiddingPitchPtr create_pitch(const BiddingPitchDefinition* definition, Advisor* advisor,
                                        BiddingDifficultyType difficulty_type, BiddingPitchState state);
    static Advisor* get_pitch_advisor();
    static void save_pitch(const BiddingPitchPtr& pitch);
    static void save_pitch_results(const BiddingPitch& pitch);
    static void on_current_pitch_ended();
    static void on_reward_set_changed_listener();
    static void add_listeners();
    static void remove_listeners();
    static int main_rank();
    static bool is_tutorial_complete();

    static inline Engine::Ref<BiddingMinigameSettings> s_settings;
    static inline std::unique_ptr<BiddingDifficultyManager> s_difficulty_manager;
    static inline std::unique_ptr<BiddingAIManager> s_ai_manager;
    static inline Engine::Ref<BiddingPitchManager> s_pitch_manager;
    static inline std::unique_ptr<BiddingRewardsManager> s_rewards_manager;
    static inline BiddingPitchPtr s_current_pitch;
    static inline Cooldown s_pitch_cooldown{SAVE_KEY_PITCH_COOLDOWN};
    static inline std::unique_ptr<PersistentSet<std::string>> s_used_advisor_ids;
};

}  // namespace Trel
