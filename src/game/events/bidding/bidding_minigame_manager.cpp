/*
 * Runs the bidding minigame from one pitch to the next through shared static state. setup builds
 * the helper managers and restores the saved pitch or selects a new one. A pitch then goes through
 * start_pitch, start_playing and end_pitch, and claim_pitch_reward pays out and selects the next.
 * The end of the current pitch updates the counts, difficulty weights, rewards and cooldown, while
 * a change of the reward set starts over with a fresh pitch. The save is written along the way, so
 * a stopped game resumes from its last saved state.
 */
#include "game/events/bidding/bidding_minigame_manager.h"

#include "engine/core/random.h"
#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/advisors/advisor.h"
#include "game/economy/advisors/advisor_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/guidance/tutorials/tutorial_manager.h"
#include "game/spine/saving/save_system.h"
#include "game/spine/settings/trel_settings.h"

namespace Trel {

using Ostrik::DebugManager;

namespace {

constexpr std::string_view LOG_SYSTEM = "BiddingMinigameManager";

// Draws among the advisors not in exclude, or among all of them when exclude is null. Null entries
// are skipped, and the result is null if nobody is left.
Advisor* random_advisor(const AdvisorManager::List& advisors, const PersistentSet<std::string>* exclude) {
    AdvisorManager::List fresh;
    for (auto* advisor : advisors) {
        if (advisor && (!exclude || !exclude->contains(advisor->AdvisorID()))) fresh.push_back(advisor);
    }
    if (fresh.empty()) return nullptr;
    return fresh[Engine::Random::Global().range(0, static_cast<int>(fresh.size()))];
}

}  // namespace

// The order matters. create_pitch needs the difficulty and AI managers, and choosing an advisor
// needs the set of used IDs, so all of these exist before load_pitch runs.
void BiddingMinigameManager::setup() {
    const int rank = main_rank();
    s_settings = BiddingMinigameSettings::load();
    if (s_settings) s_settings->setup();
    s_difficulty_manager = std::make_unique<BiddingDifficultyManager>(s_settings);
    s_ai_manager = std::make_unique<BiddingAIManager>(s_settings);

    s_pitch_manager = BiddingPitchManager::load_manager();
    if (s_pitch_manager) s_pitch_manager->setup(s_settings);

    s_used_advisor_ids = std::make_unique<PersistentSet<std::string>>(std::string(SAVE_KEY_USED_ADVISOR_IDS));

    s_current_pitch = load_pitch();
    if (!s_current_pitch) {
        // Weights are reset before the selection, because select_pitch draws the difficulty from
        // them.
        s_difficulty_manager->reset_difficulty_weights(0);
        select_pitch();
    }

    const auto state = s_current_pitch ? s_current_pitch->State() : BiddingPitchState::Invalid;
    // Built after the pitch, since the restored state decides the reward type: a saved PlayerWon
    // passes Victory, while a pending or absent pitch passes Invalid.
    s_rewards_manager = std::make_unique<BiddingRewardsManager>(rank, BiddingEnums::get_reward_type(state));
    if (!HasMoreDailyRewards())
        s_pitch_cooldown.start_with_time_reset(s_rewards_manager->CooldownNextSet().TimeReset(), true);

    add_listeners();
    // Runs after the listener is subscribed, so a change of reward set raised by this first update
    // is handled.
    update();
}

void BiddingMinigameManager::update() {
    if (!s_rewards_manager) return;
    // The rewards wait while a pitch is starting or being played: a change of set selects a new
    // pitch and would replace the one in progress.
    if (s_current_pitch && (s_current_pitch->State() == BiddingPitchState::Playing ||
                            s_current_pitch->State() == BiddingPitchState::Starting))
        return;
    s_rewards_manager->update(main_rank());
}

// Only unsubscribes. The static managers and the current pitch stay until the next setup replaces
// them.
void BiddingMinigameManager::shutdown() {
    remove_listeners();
}

// Replaces the current pitch with a new pending one, with an advisor and difficulty drawn by
// create_pitch. If no pitch can be made, the current pitch becomes null and its save keys are
// deleted.
BiddingPitchPtr BiddingMinigameManager::select_pitch() {
    if (!s_pitch_manager) return nullptr;
    const auto* definition = s_pitch_manager->get_next_pitch(CompletedPitches());
    s_current_pitch = create_pitch(definition, nullptr, BiddingDifficultyType::Invalid, BiddingPitchState::Pending);
    save_pitch(s_current_pitch);
    // The definition is marked as used only once a pitch was really created from it.
    if (s_current_pitch) s_pitch_manager->use_pitch(definition);
    return s_current_pitch;
}

void BiddingMinigameManager::start_pitch(const BiddingPitchPtr& pitch) {
    if (pitch) pitch->start_pitch();
}

// A pitch that is not the current one, or one played before the tutorial is complete, starts
// without a cooldown or a save.
void BiddingMinigameManager::start_playing(const BiddingPitchPtr& pitch) {
    if (!pitch || pitch->State() != BiddingPitchState::Starting) return;
    pitch->start_playing();
    if (pitch != s_current_pitch || !is_tutorial_complete()) return;
    if (s_settings) s_pitch_cooldown.start(s_settings->get_pitch_cooldown_duration(CompletedPitches()), true);
    // Saved at once because load_pitch turns a saved Playing into a loss, so leaving the game
    // during the bidding does not undo the pitch.
    SaveSystem::set_enum(SAVE_KEY_PITCH_STATE, BiddingPitchState::Playing);
    on_pitch_cooldown_changed_event.raise();
}

void BiddingMinigameManager::end_pitch(const BiddingPitchPtr& pitch) {
    // A pitch that is not being played is settled already, or was never started.
    if (!pitch || pitch->State() != BiddingPitchState::Playing) return;
    pitch->end_pitch();
    // Another pitch just ends, with no effect on counts, weights or rewards.
    if (pitch == s_current_pitch) on_current_pitch_ended();
}

RewardPtr BiddingMinigameManager::claim_pitch_reward() {
    if (!s_rewards_manager || !s_rewards_manager->PendingReward()) return nullptr;
    // Read before the claim, which may move the count, so that listeners get the position of the
    // prize being claimed.
    const int index = s_rewards_manager->ClaimedRewardCount();
    auto reward = s_rewards_manager->claim_pitch_reward();
    // What was not paid stays pending, and so does the pitch that earned it.
    if (!reward) return nullptr;
    // Raised before select_pitch replaces the current pitch, so listeners receive the pitch that
    // earned the reward.
    on_pitch_reward_claimed_event.raise(s_current_pitch, index, reward);
    select_pitch();
    return reward;
}

bool BiddingMinigameManager::IsUnlocked() {
    return s_settings && s_current_pitch && s_settings->FtueMinigameQuestRequirement().is_above(WorldType::Main);
}

bool BiddingMinigameManager::HasMoreDailyRewards() {
    return s_rewards_manager && s_rewards_manager->HasMoreDailyRewards();
}

int BiddingMinigameManager::CompletedPitches() {
    return SaveSystem::get_int(SAVE_KEY_COMPLETED_PITCHES);
}

void BiddingMinigameManager::set_completed_pitches(int count) {
    SaveSystem::set_int(SAVE_KEY_COMPLETED_PITCHES, count);
}

int BiddingMinigameManager::CompletedDailyPitches() {
    return SaveSystem::get_int(SAVE_KEY_COMPLETED_DAILY_PITCHES);
}

void BiddingMinigameManager::set_completed_daily_pitches(int count) {
    SaveSystem::set_int(SAVE_KEY_COMPLETED_DAILY_PITCHES, count);
}

// Restores the saved pitch, or returns null so that setup selects a new one. Only the ID, advisor,
// difficulty and state come from the save; the investors are drawn again on every load.
BiddingPitchPtr BiddingMinigameManager::load_pitch() {
    // Until the tutorial is complete nothing carries over: counts and cooldown are cleared on each
    // load, and the first pitch is offered again.
    if (!is_tutorial_complete()) {
        set_completed_daily_pitches(0);
        set_completed_pitches(0);
        s_pitch_cooldown.clear();
        return nullptr;
    }
    const auto pitch_id = SaveSystem::get_string(SAVE_KEY_PITCH_ID);
    const auto* definition = s_pitch_manager ? s_pitch_manager->get_definition(pitch_id) : nullptr;
    if (!definition) return nullptr;

    Advisor* advisor = nullptr;
    const auto advisor_id = SaveSystem::get_string(SAVE_KEY_PITCH_ADVISOR_ID);
    // The advisor chosen here is saved immediately, so the next load shows the same one.
    if (advisor_id.empty()) {
        advisor = get_pitch_advisor();
        if (advisor) SaveSystem::set_string(SAVE_KEY_PITCH_ADVISOR_ID, advisor->AdvisorID());
    } else if (const auto& advisors = AdvisorManager::WorldSpecificMain()) {
        advisor = advisors->get_advisor(advisor_id);
    }

    const auto difficulty = SaveSystem::get_enum(SAVE_KEY_PITCH_DIFFICULTY, BiddingDifficultyType::Invalid);
    auto state = SaveSystem::get_enum(SAVE_KEY_PITCH_STATE, BiddingPitchState::Pending);
    if (state == BiddingPitchState::Playing) {
        // The game stopped during the bidding: a loss, counted once, since the loss is saved at once.
        set_completed_pitches(CompletedPitches() + 1);
        set_completed_daily_pitches(CompletedDailyPitches() + 1);
        state = BiddingPitchState::PlayerLost;
        SaveSystem::set_enum(SAVE_KEY_PITCH_STATE, state);
    }
    return create_pitch(definition, advisor, difficulty, state);
}

// An Invalid difficulty means a weighted random draw, and a null advisor means one is chosen here.
// The difficulty may still be null, in which case the investors get no speed modifier. Without
// investors there is no pitch.
BiddingPitchPtr BiddingMinigameManager::create_pitch(const BiddingPitchDefinition* definition, Advisor* advisor,
                                                     BiddingDifficultyType difficulty_type, BiddingPitchState state) {
    if (!definition || !s_difficulty_manager || !s_ai_manager) return nullptr;
    const auto difficulty = difficulty_type == BiddingDifficultyType::Invalid
                                ? s_difficulty_manager->get_random_difficulty()
                                : s_difficulty_manager->get_difficulty(difficulty_type);
    auto vorsks = s_ai_manager->get_pitch_vorsks(*definition, difficulty.get());
    if (!vorsks) return nullptr;
    if (!advisor) advisor = get_pitch_advisor();
    return std::make_shared<BiddingPitch>(definition, std::move(*vorsks), advisor, difficulty, state);
}

// Picks an advisor the player has not met in this round and records the choice. The first pitch
// takes the advisor named in the settings, whether already used or not.
Advisor* BiddingMinigameManager::get_pitch_advisor() {
    const auto& advisors = AdvisorManager::WorldSpecificMain();
    if (!advisors || !s_used_advisor_ids) return nullptr;
    Advisor* advisor = nullptr;
    if (CompletedPitches() < 1) {
        if (TrelSettings::Data()) advisor = advisors->get_advisor(TrelSettings::AdvisorFtuePitch());
    } else {
        advisor = random_advisor(advisors->Advisors(), s_used_advisor_ids.get());
    }
    // Everyone has been used, or the first choice was not found, so a new round begins. With three
    // advisors all used, the set is emptied, one is drawn and recorded, and the next pitch chooses
    // between the other two.
    if (!advisor) {
        s_used_advisor_ids->clear_and_save();
        advisor = random_advisor(advisors->Advisors(), nullptr);
    }
    if (advisor) s_used_advisor_ids->add_and_save(advisor->AdvisorID());
    return advisor;
}

void BiddingMinigameManager::save_pitch(const BiddingPitchPtr& pitch) {
    if (!pitch) {
        // The keys are deleted by stored type: ID and advisor are strings, difficulty and state
        // are enums held as ints.
        for (const auto key : {SAVE_KEY_PITCH_ID, SAVE_KEY_PITCH_ADVISOR_ID}) SaveSystem::delete_key<std::string>(key);
        for (const auto key : {SAVE_KEY_PITCH_DIFFICULTY, SAVE_KEY_PITCH_STATE}) SaveSystem::delete_key<int>(key);
        return;
    }
    SaveSystem::set_string(SAVE_KEY_PITCH_ID, pitch->PitchID());
    SaveSystem::set_string(SAVE_KEY_PITCH_ADVISOR_ID, pitch->Advisor() ? pitch->Advisor()->AdvisorID() : "");
    SaveSystem::set_enum(SAVE_KEY_PITCH_DIFFICULTY,
                         pitch->Difficulty() ? pitch->Difficulty()->DifficultyType() : BiddingDifficultyType::Invalid);
    SaveSystem::set_enum(SAVE_KEY_PITCH_STATE, pitch->State());
}

// Writes only the state, as the other keys were saved when the pitch was selected, and adds the
// player's speed to the history.
void BiddingMinigameManager::save_pitch_results(const BiddingPitch& pitch) {
    if (!pitch.HasEnded()) return;
    SaveSystem::set_enum(SAVE_KEY_PITCH_STATE, pitch.State());
    const auto player = pitch.get_vorsk(VorskID::Player);
    // The check for more than 0 seconds guards the division. 45 bids in 10 seconds are recorded as
    // 4.5, and the cast keeps the fraction.
    if (player && s_settings && s_settings->BiddingSeconds() > 0 && s_ai_manager)
        s_ai_manager->record_player_tap_speed(static_cast<float>(player->BidCount()) / s_settings->BiddingSeconds());
}

void BiddingMinigameManager::on_current_pitch_ended() {
    // A copy of the pointer keeps the ended pitch alive if a call below replaces the current one.
    const auto pitch = s_current_pitch;
    // Counted before the tutorial check, so even there the next pitch no longer takes the
    // first-pitch advisor.
    set_completed_pitches(CompletedPitches() + 1);
    if (!is_tutorial_complete()) {
        select_pitch();
        return;
    }
    save_pitch_results(*pitch);
    set_completed_daily_pitches(CompletedDailyPitches() + 1);

    // The position of the prize just played for, read before unlock_next_reward can change the
    // rewards.
    const int node = s_rewards_manager ? s_rewards_manager->ClaimedRewardCount() : 0;
    if (pitch->State() == BiddingPitchState::PlayerWon) {
        const int total = s_rewards_manager ? s_rewards_manager->TotalRewardCount() : 0;
        // A win prepares the odds for the next prize. With 5 prizes, a win at position 2 resets
        // for 3, and a win at position 4, the last, resets for 0.
        s_difficulty_manager->reset_difficulty_weights(node + 1 < total ? node + 1 : 0);
    } else {
        s_difficulty_manager->increase_weights(node);
    }
    if (!s_rewards_manager) return;
    s_rewards_manager->unlock_next_reward(main_rank(), BiddingEnums::get_reward_type(pitch->State()));

    if (HasMoreDailyRewards()) {
        // The count has gone up since start_playing, so 1 is taken off to get the same duration:
        // with 4 pitches done before, both calls pass 4.
        if (s_settings) s_pitch_cooldown.start(s_settings->get_pitch_cooldown_duration(CompletedPitches() - 1), true);
    } else {
        // With no daily rewards left, the wait runs until the next reward set instead of for a
        // pitch's usual duration.
        s_pitch_cooldown.start_with_time_reset(s_rewards_manager->CooldownNextSet().TimeReset(), true);
    }
    if (!s_rewards_manager->PendingReward()) {
        // Nothing to claim would leave this pitch current for good, and its replay could change nothing.
        DebugManager::log_error(LOG_SYSTEM,
                                fmt::format("No reward for pitch {}; a new one is offered", pitch->PitchID()));
        select_pitch();
    }
}

// Starts over for a new reward set. Counts and weights change before select_pitch, which reads
// both to choose the definition, advisor and difficulty.
void BiddingMinigameManager::on_reward_set_changed_listener() {
    set_completed_daily_pitches(0);
    // The total moves on although no pitch was played, and get_next_pitch receives the new number.
    // A player still at 0 stays there and keeps the first-pitch advisor.
    if (CompletedPitches() > 0) set_completed_pitches(CompletedPitches() + 1);
    s_pitch_cooldown.clear();
    if (s_difficulty_manager) s_difficulty_manager->reset_difficulty_weights(0);
    select_pitch();
    on_pitch_cooldown_changed_event.raise();
}

void BiddingMinigameManager::add_listeners() {
    // Unsubscribing first keeps a repeated setup from registering the listener twice.
    remove_listeners();
    BiddingRewardsManager::on_reward_set_changed_event.subscribe(&on_reward_set_changed_listener);
}

void BiddingMinigameManager::remove_listeners() {
    BiddingRewardsManager::on_reward_set_changed_event.unsubscribe(&on_reward_set_changed_listener);
}

int BiddingMinigameManager::main_rank() {
    return PlayerRankManager::get_rank(WorldType::Main);
}

bool BiddingMinigameManager::is_tutorial_complete() {
    return TutorialManager::is_complete(TUTORIAL_FIRST_PITCH);
}

}  // namespace Trel
