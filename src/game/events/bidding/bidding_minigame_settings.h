#pragma once

#include <string>
#include <vector>

#include "game/events/bidding/bidding_difficulty_definition.h"
#include "game/events/investors/vorsk_enums.h"
#include "game/guidance/quests/quest_requirement.h"
#include "game/spine/managers/manager_scriptable.h"

namespace Trel {

/// The tuning of the bidding minigame: time, tap power, the investors of each sector, difficulty and cooldowns.
class BiddingMinigameSettings : public ManagerScriptable<BiddingMinigameSettings> {
public:
    static constexpr std::string_view RESOURCE_PATH = "BiddingMinigameSettings";
    /// The AI seats of a pitch whose banter leaves one sector silent.
    static constexpr int MAX_AI_PITCH_VORSKS = 4;

    static void describe(Engine::TypeInfo<BiddingMinigameSettings>& type);
    static Engine::Ref<BiddingMinigameSettings> load() { return Data() ? Data() : load_resource(RESOURCE_PATH); }

    float BiddingSeconds() const { return m_bidding_seconds; }
    double BidFillCoefficient() const { return m_bid_fill_coefficient; }
    double BaseTapPower() const { return m_base_tap_power; }
    double BaseCritPower() const { return m_base_crit_power; }
    double BaseCritChance() const { return m_base_crit_chance; }
    float AITapSpeedMin() const { return m_ai_tap_speed_min; }
    float AITapSpeedMultiplierMin() const { return m_ai_tap_speed_multiplier_min; }
    float AITapSpeedMultiplierMax() const { return m_ai_tap_speed_multiplier_max; }
    const std::vector<BiddingDifficultyDefinition>& DifficultyModifiers() const { return m_difficulty_modifiers; }
    const std::vector<int>& DifficultyWeightDeltas() const { return m_difficulty_weight_deltas; }
    float InitialAITapSpeedMin() const { return m_initial_ai_tap_speed_min; }
    float InitialAITapSpeedMax() const { return m_initial_ai_tap_speed_max; }
    int TapSpeedHistoryLength() const { return m_tap_speed_history_length; }
    int FtueMinTapsForTimer() const { return m_ftue_min_taps_for_timer; }
    const QuestRequirement& FtueMinigameQuestRequirement() const { return m_ftue_minigame_quest_requirement; }
    float FtueRiggedSeconds() const { return m_ftue_rigged_seconds; }

    /// How full a bar is for a bid total: half at the coefficient, never quite 1.
    double bid_to_fill_amount(double bid_amount) const;
    /// Invalid for what is no sector.
    VorskID get_default_vorsk(SectorID sector) const;
    /// How many investors sit out of a pitch, drawn by the out weights.
    int get_random_out_vorsk_count() const;
    /// The scripted pitch for the first, and none (empty) for any other.
    std::string get_scripted_pitch_id(int pitch_number) const;
    /// Seconds after the pitch of that number, counted from 0.
    double get_pitch_cooldown_duration(int pitch_number) const;
    /// The levels allowed for the prize at that position; past the list its last entry, None without one.
    BiddingDifficultyFlags get_valid_difficulties(int node) const;

private:
    float m_bidding_seconds = 8;
    double m_bid_fill_coefficient = 20;
    std::vector<double> m_ftue_pitch_cooldowns;
    double m_pitch_cooldown = 14400;
    VorskID m_default_vorsk_entertainment = VorskID::Invalid;
    VorskID m_default_vorsk_homegoods = VorskID::Invalid;
    VorskID m_default_vorsk_hospitality = VorskID::Invalid;
    VorskID m_default_vorsk_tech = VorskID::Invalid;
    VorskID m_default_vorsk_travel = VorskID::Invalid;
    double m_base_tap_power = 1;
    double m_base_crit_power = 2;
    double m_base_crit_chance = 0.01;
    float m_ai_tap_speed_min = 2;
    float m_ai_tap_speed_multiplier_min = 0.9f;
    float m_ai_tap_speed_multiplier_max = 1.1f;
    std::vector<BiddingDifficultyDefinition> m_difficulty_modifiers;
    std::vector<int> m_difficulty_weight_deltas = {4, 3};
    std::vector<BiddingDifficultyFlags> m_node_difficulties;
    float m_initial_ai_tap_speed_min = 6;
    float m_initial_ai_tap_speed_max = 8;
    int m_tap_speed_history_length = 5;
    std::vector<int> m_vorsk_out_weights = {10, 150, 690, 150, 0};
    int m_ftue_min_taps_for_timer = 5;
    QuestRequirement m_ftue_minigame_quest_requirement{3, 1};
    std::string m_ftue_pitch = "PRODUCT_001";
    float m_ftue_rigged_seconds = 7.5f;
};

}  // namespace Trel
