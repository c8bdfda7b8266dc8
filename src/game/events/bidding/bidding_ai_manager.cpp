/*
 * Builds the row of bidders for a pitch and paces the investors by the player's past tap speeds.
 * The constructor restores those speeds from the save and notes which sector each investor stands
 * for. get_pitch_vorsks creates the investors, has set_ai_tap_speed pace them, takes slow ones out
 * and then seats the player. record_player_tap_speed adds a new speed to the history, which shapes
 * the rows built later. A tap speed of -1 marks a bidder who is out, 0 one who is in but has no
 * speed yet.
 */
#include "game/events/bidding/bidding_ai_manager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"
#include "framework/foundation/math/random_helper.h"
#include "game/events/bidding/bidding_difficulty.h"
#include "game/events/bidding/bidding_minigame_settings.h"
#include "game/spine/helpers/math_helper_trel.h"
#include "game/spine/saving/save_system.h"

namespace Trel {
namespace {

constexpr std::array SECTORS = {SectorID::Entertainment, SectorID::Homegoods, SectorID::Hospitality, SectorID::Tech,
                                SectorID::Travel};
constexpr std::array INVESTORS = {VorskID::Vorsk00, VorskID::Vorsk01, VorskID::Vorsk02, VorskID::Vorsk03,
                                  VorskID::Vorsk04};

// A null seat counts as not in, and so does the player.
bool is_ai_in(const BiddingPitchVorskPtr& vorsk) {
    return vorsk && VorskEnums::is_ai_vorsk(vorsk->VorskID()) && vorsk->TapSpeed() >= 0;
}

// At least 1, even without settings, so a full history holds a value for the median to read.
int history_capacity(const Engine::Ref<BiddingMinigameSettings>& settings) {
    return settings ? std::max(settings->TapSpeedHistoryLength(), 1) : 1;
}

}  // namespace

// The capacity is read from the member, not from the moved-from parameter, so m_settings must stay
// declared before m_tap_speed_history.
BiddingAIManager::BiddingAIManager(Engine::Ref<BiddingMinigameSettings> settings)
    : m_settings(std::move(settings)), m_tap_speed_history(history_capacity(m_settings)) {
    // The map is static, so entries left by an earlier manager go first. If two sectors name the
    // same investor, the later one in SECTORS is kept.
    s_default_top_vorsk_sectors.clear();
    if (m_settings) {
        for (const SectorID sector : SECTORS) {
            const VorskID top = m_settings->get_default_vorsk(sector);
            if (top != VorskID::Invalid) s_default_top_vorsk_sectors[top] = sector;
        }
    }
    const auto saved = SaveSystem::get_string(SAVE_KEY_TAP_SPEED_HISTORY);
    // Pieces that do not parse are skipped. They are added in text order, which keeps the oldest
    // speed first.
    for (const auto& piece : Engine::split(saved, DELIMITER, Engine::EmptyPieces::Drop)) {
        if (const auto value = Engine::parse_double(piece)) m_tap_speed_history.Add(static_cast<float>(*value));
    }
}

VorskID BiddingAIManager::get_default_top_vorsk(SectorID sector) const {
    return m_settings ? m_settings->get_default_vorsk(sector) : VorskID::Invalid;
}

VorskID BiddingAIManager::get_default_top_vorsk(PitchCharacter character) const {
    if (character == PitchCharacter::Invalid) return VorskID::Invalid;
    // The number is cast across, so a character and its sector must keep the same value in both
    // enums.
    return get_default_top_vorsk(static_cast<SectorID>(static_cast<int>(character)));
}

SectorID BiddingAIManager::get_default_top_vorsk_sector(VorskID id) {
    const auto found = s_default_top_vorsk_sectors.find(id);
    return found == s_default_top_vorsk_sectors.end() ? SectorID::Invalid : found->second;
}

std::optional<BiddingPitchVorskList> BiddingAIManager::get_pitch_vorsks(const BiddingPitchDefinition& definition,
                                                                        const BiddingDifficulty* difficulty) const {
    if (!m_settings) return std::nullopt;
    const VorskID top = get_default_top_vorsk(definition.Sector());
    if (top == VorskID::Invalid) return std::nullopt;
    const VorskID excluded = get_default_top_vorsk(definition.get_excluded_sector());

    BiddingPitchVorskList list;
    int out_count = 0;
    for (const VorskID id : INVESTORS) {
        // The investor of the pitch's own sector is kept even when that sector is excluded, and is
        // not forced out below either.
        if (id == excluded && id != top) continue;
        const bool out = id != top && definition.is_forced_out(get_default_top_vorsk_sector(id));
        out_count += out ? 1 : 0;
        list.add(create_vorsk(id, out, 0, 1, 1));
    }
    // Speeds must be set before the sort, because the step after it takes investors out from the
    // slowest up.
    set_ai_tap_speed(list, difficulty);

    auto& seats = list.Vorsks();
    std::ranges::stable_sort(seats, {}, &BiddingPitchVorsk::TapSpeed);
    // The slowest go out first, up to the drawn number of investors out. Those out already count once.
    const int wanted_out = m_settings->get_random_out_vorsk_count();
    // If 2 are wanted and 1 is already forced out, one more goes. Forced-in investors are passed
    // over, so fewer than wanted may end up out.
    for (std::size_t index = 0; index < seats.size() && out_count < wanted_out; ++index) {
        auto& vorsk = *seats[index];
        if (vorsk.IsOut() || definition.is_forced_in(get_default_top_vorsk_sector(vorsk.VorskID()))) continue;
        vorsk.set_tap_speed(-1);
        ++out_count;
    }
    // Back to ID order for the seating. Both sorts read through every pointer, so null seats may
    // only be added afterwards.
    std::ranges::stable_sort(seats, {}, &BiddingPitchVorsk::VorskID);

    while (list.Count() < PLAYER_VORSK_INDEX) list.add(nullptr);
    // With four investors the player lands between the second and the third. With one, the padding
    // gives investor, null, player.
    list.insert(PLAYER_VORSK_INDEX, create_player_vorsk());
    return list;
}

// The chance bonus is added while the two power bonuses multiply, so 0, 1, 1 leaves the base
// values unchanged.
BiddingPitchVorskPtr BiddingAIManager::create_vorsk(VorskID id, bool is_out, double crit_chance_bonus,
                                                    double crit_power_bonus, double tap_power_bonus) const {
    auto vorsk = std::make_shared<BiddingPitchVorsk>(id);
    if (m_settings) {
        vorsk->set_bid_crit_chance(m_settings->BaseCritChance() + crit_chance_bonus);
        vorsk->set_bid_crit_power(m_settings->BaseCritPower() * crit_power_bonus);
        vorsk->set_bid_tap_power(m_settings->BaseTapPower() * tap_power_bonus);
    }
    vorsk->set_tap_speed(is_out ? -1 : 0);
    return vorsk;
}

void BiddingAIManager::set_ai_tap_speed(const BiddingPitchVorskList& list, const BiddingDifficulty* difficulty) const {
    if (list.Count() == 0 || !m_settings) return;
    if (m_tap_speed_history.Count() < m_tap_speed_history.Capacity()) {
        for (const auto& vorsk : list) {
            // Only a speed of exactly 0 is replaced, so investors out at -1 stay out. The
            // difficulty plays no part on this path.
            if (vorsk && VorskEnums::is_ai_vorsk(vorsk->VorskID()) && vorsk->TapSpeed() == 0) {
                vorsk->set_tap_speed(Ostrik::RandomHelper::random(m_settings->InitialAITapSpeedMin(),
                                                                  m_settings->InitialAITapSpeedMax()));
            }
        }
        return;
    }

    std::vector<float> sorted;
    for (const float value : m_tap_speed_history) sorted.push_back(value);
    std::ranges::sort(sorted);
    float mean = 0;
    const float deviation = MathHelperTrel::standard_deviation_and_mean(sorted, mean);
    // Nine speeds of 5 and one of 15 have a mean of 6 and a deviation of about 3, so 15 lies above
    // the upper bound and is dropped.
    const float low = mean - 2 * deviation;
    const float high = mean + 2 * deviation;
    const auto count = static_cast<int>(sorted.size());
    int first = 0;
    while (first < count - 1 && sorted[first] < low) ++first;
    int last = count - 1;
    while (last > first && sorted[last] > high) --last;
    // The median of what lies within two deviations of the mean.
    const int middle = first + (last - first) / 2;
    // An odd distance means an even number of values: with indexes 0 to 3 kept, middle is 1 and
    // the values at 1 and 2 are averaged.
    const float expected =
        (last - first) % 2 == 1 && middle + 1 < count ? (sorted[middle] + sorted[middle + 1]) * 0.5f : sorted[middle];

    const float modifier = difficulty ? difficulty->TapSpeedModifier() : 0;
    // An expected speed of 6, a deviation of 1 and a modifier of 0.5 give 6.5. The steadier the
    // player, the less the difficulty shifts the speed.
    const float top = std::max(m_settings->AITapSpeedMin(), expected + deviation * modifier);
    bool leader = true;
    for (const auto& vorsk : list) {
        if (!is_ai_in(vorsk)) continue;
        if (leader) {
            vorsk->set_tap_speed(top);
            leader = false;
            continue;
        }
        const double ratio =
            Ostrik::RandomHelper::random(m_settings->AITapSpeedMultiplierMin(), m_settings->AITapSpeedMultiplierMax());
        // With top at 6.5, a deviation of 1 and a ratio of 0.4, this investor taps at 6.1, or at
        // the minimum if that is higher.
        vorsk->set_tap_speed(std::max<double>(m_settings->AITapSpeedMin(), top - deviation * ratio));
    }
}

void BiddingAIManager::record_player_tap_speed(float tap_speed) {
    m_tap_speed_history.Add(tap_speed);
    std::vector<std::string> pieces;
    for (const float value : m_tap_speed_history) pieces.push_back(Engine::to_text(value));
    // DELIMITER is a single char without a terminator, so the view needs its length of 1.
    SaveSystem::set_string(SAVE_KEY_TAP_SPEED_HISTORY, Engine::join(pieces, std::string_view(&DELIMITER, 1)));
}

}  // namespace Trel
