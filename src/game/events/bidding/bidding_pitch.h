#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/events/bidding/bidding_enums.h"
#include "game/events/bidding/bidding_pitch_definition.h"
#include "game/spine/collections/weighted_object.h"

namespace Trel {

class Advisor;
class BiddingDifficulty;

/// One bidder of a pitch: an investor, or the player.
class BiddingPitchVorsk : public IWeightedObject {
public:
    /// The amount of a tap, and whether it was critical.
    Engine::Event<double, bool> on_bid_event;

    explicit BiddingPitchVorsk(Trel::VorskID id) : m_vorsk_id(id) {}

    Trel::VorskID VorskID() const { return m_vorsk_id; }
    double BidTapPower() const { return m_bid_tap_power; }
    double BidCritPower() const { return m_bid_crit_power; }
    double BidCritChance() const { return m_bid_crit_chance; }
    double BidTotal() const { return m_bid_total; }
    int BidCount() const { return m_bid_count; }
    /// Taps a second: 0 bids nothing, below 0 is out of the pitch.
    double TapSpeed() const { return m_tap_speed; }
    bool IsOut() const { return m_tap_speed < 0; }

    void set_bid_tap_power(double power) { m_bid_tap_power = power; }
    void set_bid_crit_power(double power) { m_bid_crit_power = power; }
    void set_bid_crit_chance(double chance) { m_bid_crit_chance = chance; }
    void set_tap_speed(double speed) { m_tap_speed = speed; }

    /// Investors still in are equally likely; the player and those out never.
    int Weight() const override;
    void cache_weight(std::string_view /*source*/) override {}

    /// One tap. True when it was critical.
    bool bid();

private:
    Trel::VorskID m_vorsk_id;
    double m_bid_tap_power = 0;
    double m_bid_crit_power = 0;
    double m_bid_crit_chance = 0;
    double m_bid_total = 0;
    int m_bid_count = 0;
    double m_tap_speed = 0;
};

using BiddingPitchVorskPtr = std::shared_ptr<BiddingPitchVorsk>;

/// The bidders in their seats; a seat may be empty.
class BiddingPitchVorskList {
public:
    const std::vector<BiddingPitchVorskPtr>& Vorsks() const { return m_vorsks; }
    std::vector<BiddingPitchVorskPtr>& Vorsks() { return m_vorsks; }
    int Count() const { return static_cast<int>(m_vorsks.size()); }

    /// Null outside the list.
    BiddingPitchVorskPtr operator[](int index) const;
    void set(int index, BiddingPitchVorskPtr vorsk);
    void add(BiddingPitchVorskPtr vorsk) { m_vorsks.push_back(std::move(vorsk)); }
    void insert(int index, BiddingPitchVorskPtr vorsk);

    BiddingPitchVorskPtr get_vorsk(Trel::VorskID id) const;

    auto begin() const { return m_vorsks.begin(); }
    auto end() const { return m_vorsks.end(); }

private:
    std::vector<BiddingPitchVorskPtr> m_vorsks;
};

/// One contest: a product, its entrepreneur, its bidders and the level they bid at. Made by `make_shared`.
class BiddingPitch : public std::enable_shared_from_this<BiddingPitch> {
public:
    /// Every pitch's start of bidding, and its end once the winner is known.
    static inline Engine::Event<std::shared_ptr<BiddingPitch>> on_pitch_started_event;
    static inline Engine::Event<std::shared_ptr<BiddingPitch>> on_pitch_ended_event;

    /// An Invalid state is taken as Pending.
    BiddingPitch(const BiddingPitchDefinition* definition, BiddingPitchVorskList vorsks, Advisor* advisor,
                 std::shared_ptr<BiddingDifficulty> difficulty, BiddingPitchState state);

    const BiddingPitchDefinition* Definition() const { return m_definition; }
    const BiddingPitchVorskList& VorskList() const { return m_vorsk_list; }
    Trel::Advisor* Advisor() const { return m_advisor; }
    const std::shared_ptr<BiddingDifficulty>& Difficulty() const { return m_difficulty; }
    const std::string& ProductIcon() const { return m_product_icon; }
    BiddingPitchState State() const { return m_state; }
    const BiddingPitchVorskPtr& Winner() const { return m_winner; }

    /// Empty without a definition.
    std::string PitchID() const;
    std::string DisplayName() const;
    const std::vector<PhraseDefinition>& Phrases() const;
    SectorID Sector() const;
    bool HasStarted() const { return m_state != BiddingPitchState::Pending && m_state != BiddingPitchState::Starting; }
    bool HasEnded() const {
        return m_state == BiddingPitchState::PlayerLost || m_state == BiddingPitchState::PlayerWon;
    }

    BiddingPitchVorskPtr get_vorsk(Trel::VorskID id) const;

    /// Pending becomes Starting: the banter begins.
    void start_pitch();
    /// Starting becomes Playing: the bidding begins.
    void start_playing();
    /// No value before the bidding, or for one who is not seated; else whether the tap was critical.
    std::optional<bool> bid(Trel::VorskID id);
    /// Only while Playing: decides the winner. The player wins ties, and a pitch in which nobody bid.
    void end_pitch();

private:
    const BiddingPitchDefinition* m_definition;
    BiddingPitchVorskList m_vorsk_list;
    Trel::Advisor* m_advisor;
    std::shared_ptr<BiddingDifficulty> m_difficulty;
    std::string m_product_icon;
    BiddingPitchState m_state;
    BiddingPitchVorskPtr m_winner;
    std::map<Trel::VorskID, BiddingPitchVorskPtr> m_vorsk_dict;
};

using BiddingPitchPtr = std::shared_ptr<BiddingPitch>;

}  // namespace Trel
