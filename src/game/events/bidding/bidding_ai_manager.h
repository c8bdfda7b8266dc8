#pragma once

#include <map>
#include <string_view>

#include "engine/core/object.h"
#include "framework/foundation/data/circular_buffer.h"
#include "game/events/bidding/bidding_pitch.h"

namespace Trel {

class BiddingMinigameSettings;

/// Seats the bidders of a pitch and sets the investors' tap speeds from the player's own past speeds.
class BiddingAIManager {
public:
    static constexpr char DELIMITER = '|';
    static constexpr int PLAYER_VORSK_INDEX = 2;
    static constexpr std::string_view SAVE_KEY_TAP_SPEED_HISTORY = "BiddingAIManager::TapsPerSecondHistory";

    explicit BiddingAIManager(Engine::Ref<BiddingMinigameSettings> settings);

    /// The player's last taps per second, oldest first.
    const Ostrik::CircularBuffer<float>& TapSpeedHistory() const { return m_tap_speed_history; }

    VorskID get_default_top_vorsk(SectorID sector) const;
    /// Who speaks a line for a sector; Invalid for the entrepreneur.
    VorskID get_default_top_vorsk(PitchCharacter character) const;
    /// Invalid for the player and for an investor who stands for no sector.
    static SectorID get_default_top_vorsk_sector(VorskID id);

    /// Null without settings, or when the pitch's sector has no investor.
    std::optional<BiddingPitchVorskList> get_pitch_vorsks(const BiddingPitchDefinition& definition,
                                                          const BiddingDifficulty* difficulty) const;

    BiddingPitchVorskPtr create_vorsk(VorskID id, bool is_out, double crit_chance_bonus, double crit_power_bonus,
                                      double tap_power_bonus) const;
    BiddingPitchVorskPtr create_player_vorsk() const { return create_vorsk(VorskID::Player, false, 0, 1, 1); }

    /// The first investor still in taps at the player's expected speed, moved by the difficulty; the others a bit
    /// slower. Until the history is full, all tap at a random speed of the initial range.
    void set_ai_tap_speed(const BiddingPitchVorskList& list, const BiddingDifficulty* difficulty) const;

    void record_player_tap_speed(float tap_speed);

private:
    static inline std::map<VorskID, SectorID> s_default_top_vorsk_sectors;

    Engine::Ref<BiddingMinigameSettings> m_settings;
    Ostrik::CircularBuffer<float> m_tap_speed_history;
};

}  // namespace Trel
