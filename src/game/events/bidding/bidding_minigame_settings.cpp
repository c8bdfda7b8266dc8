/*
 * Answers the minigame's tuning questions from numbers and lists that the two describe functions
 * bind by name for reflection. The queries are const and keep nothing between calls, so a pitch
 * number or prize position must be passed in each time. A list may be shorter than the index asked
 * for: cooldowns then fall back to one general value, difficulty levels to their last entry.
 */
#include "game/events/bidding/bidding_minigame_settings.h"

#include <algorithm>

#include "engine/core/reflection/type_info.h"
#include "framework/foundation/math/random_helper.h"

namespace Trel {

void BiddingDifficultyDefinition::describe(Engine::TypeInfo<BiddingDifficultyDefinition>& type) {
    type.base<DefinitionBase>()
        .field("m_difficulty", &BiddingDifficultyDefinition::m_difficulty)
        .field("m_default_weight", &BiddingDifficultyDefinition::m_default_weight)
        .field("m_tap_speed_modifier", &BiddingDifficultyDefinition::m_tap_speed_modifier);
}

void BiddingMinigameSettings::describe(Engine::TypeInfo<BiddingMinigameSettings>& type) {
    using S = BiddingMinigameSettings;
    type.base<Engine::DataAsset>()
        .field("m_bidding_seconds", &S::m_bidding_seconds)
        .field("m_bid_fill_coefficient", &S::m_bid_fill_coefficient)
        .field("m_ftue_pitch_cooldowns", &S::m_ftue_pitch_cooldowns)
        .field("m_pitch_cooldown", &S::m_pitch_cooldown)
        .field("m_default_vorsk_entertainment", &S::m_default_vorsk_entertainment)
        .field("m_default_vorsk_homegoods", &S::m_default_vorsk_homegoods)
        .field("m_default_vorsk_hospitality", &S::m_default_vorsk_hospitality)
        .field("m_default_vorsk_tech", &S::m_default_vorsk_tech)
        .field("m_default_vorsk_travel", &S::m_default_vorsk_travel)
        .field("m_base_tap_power", &S::m_base_tap_power)
        .field("m_base_crit_power", &S::m_base_crit_power)
        .field("m_base_crit_chance", &S::m_base_crit_chance)
        .field("m_ai_tap_speed_min", &S::m_ai_tap_speed_min)
        .field("m_ai_tap_speed_multiplier_min", &S::m_ai_tap_speed_multiplier_min)
        .field("m_ai_tap_speed_multiplier_max", &S::m_ai_tap_speed_multiplier_max)
        .field("m_difficulty_modifiers", &S::m_difficulty_modifiers)
        .field("m_difficulty_weight_deltas", &S::m_difficulty_weight_deltas)
        .field("m_node_difficulties", &S::m_node_difficulties)
        .field("m_initial_ai_tap_speed_min", &S::m_initial_ai_tap_speed_min)
        .field("m_initial_ai_tap_speed_max", &S::m_initial_ai_tap_speed_max)
        .field("m_tap_speed_history_length", &S::m_tap_speed_history_length)
        .field("m_vorsk_out_weights", &S::m_vorsk_out_weights)
        .field("m_ftue_min_taps_for_timer", &S::m_ftue_min_taps_for_timer)
        .field("m_ftue_minigame_quest_requirement", &S::m_ftue_minigame_quest_requirement)
        .field("m_ftue_pitch", &S::m_ftue_pitch)
        .field("m_ftue_rigged_seconds", &S::m_ftue_rigged_seconds);
}

double BiddingMinigameSettings::bid_to_fill_amount(double bid_amount) const {
    // A negative total shows as an empty bar, and the coefficient test also keeps 0 / 0 out of the
    // division below.
    if (bid_amount < 0 || m_bid_fill_coefficient <= 0) return 0;
    // With the default coefficient of 20, a total of 20 gives 20 / 40 = 0.5, 60 gives 0.75 and 180
    // gives 0.9, so equal taps move the bar less and less.
    return bid_amount / (m_bid_fill_coefficient + bid_amount);
}

VorskID BiddingMinigameSettings::get_default_vorsk(SectorID sector) const {
    switch (sector) {
        case SectorID::Entertainment: return m_default_vorsk_entertainment;
        case SectorID::Homegoods: return m_default_vorsk_homegoods;
        case SectorID::Hospitality: return m_default_vorsk_hospitality;
        case SectorID::Tech: return m_default_vorsk_tech;
        case SectorID::Travel: return m_default_vorsk_travel;
        // Invalid is also what a known sector returns while its member still has its default.
        default: return VorskID::Invalid;
    }
}

// A weight's index is the count it stands for. The default weights add up to 1000: draws 0 to 9
// give 0, 10 to 159 give 1, 160 to 849 give 2 and 850 to 999 give 3.
int BiddingMinigameSettings::get_random_out_vorsk_count() const {
    int total = 0;
    // Negative weights count as 0 here and in the loop below; the two must clamp alike, or the
    // draw would not match the sum.
    for (const int weight : m_vorsk_out_weights) total += std::max(weight, 0);
    if (total <= 0) return 0;
    int draw = Ostrik::RandomHelper::random(0, total);
    for (std::size_t index = 0; index < m_vorsk_out_weights.size(); ++index) {
        draw -= std::max(m_vorsk_out_weights[index], 0);
        // Strictly below 0, so a weight of 0 can never be picked: it leaves the draw where it was.
        if (draw < 0) return static_cast<int>(index);
    }
    // Reached only if the draw was not below the total.
    return 0;
}

std::string BiddingMinigameSettings::get_scripted_pitch_id(int pitch_number) const {
    return pitch_number == 0 ? m_ftue_pitch : std::string();
}

// With first cooldowns of {60, 300}, pitches 0 and 1 wait 60 and 300 seconds; pitch 2, later ones
// and negative numbers wait m_pitch_cooldown.
double BiddingMinigameSettings::get_pitch_cooldown_duration(int pitch_number) const {
    if (pitch_number >= 0 && static_cast<std::size_t>(pitch_number) < m_ftue_pitch_cooldowns.size())
        return m_ftue_pitch_cooldowns[pitch_number];
    return m_pitch_cooldown;
}

BiddingDifficultyFlags BiddingMinigameSettings::get_valid_difficulties(int node) const {
    // Must come first, since back() on an empty vector is undefined.
    if (m_node_difficulties.empty()) return {};
    // Clamped before the cast: -1 cast directly would become a huge index and select the last
    // entry instead of the first.
    const auto index = static_cast<std::size_t>(std::max(node, 0));
    return index < m_node_difficulties.size() ? m_node_difficulties[index] : m_node_difficulties.back();
}

}  // namespace Trel
