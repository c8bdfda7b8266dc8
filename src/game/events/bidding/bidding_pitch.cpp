/*
 * Runs one contest from its pending state to a decided winner. start_pitch, start_playing and
 * end_pitch each act only in the one state they expect, so an early or repeated call changes
 * nothing. Bids are routed by id to a bidder, who adds up a total of their own, and end_pitch
 * compares those totals. Events are raised after the state or total has changed, so listeners read
 * the new values.
 */
#include "game/events/bidding/bidding_pitch.h"

#include "framework/foundation/math/random_helper.h"

namespace Trel {

int BiddingPitchVorsk::Weight() const {
    return m_vorsk_id == Trel::VorskID::Player || IsOut() ? 0 : 1;
}

bool BiddingPitchVorsk::bid() {
    const bool crit = Ostrik::RandomHelper::chance_check(m_bid_crit_chance);
    // The critical power is a factor, not a bonus: tap power 3 with critical power 2 adds 6.
    const double amount = crit ? m_bid_tap_power * m_bid_crit_power : m_bid_tap_power;
    m_bid_total += amount;
    ++m_bid_count;
    on_bid_event.raise(amount, crit);
    return crit;
}

BiddingPitchVorskPtr BiddingPitchVorskList::operator[](int index) const {
    return index >= 0 && index < Count() ? m_vorsks[index] : nullptr;
}

void BiddingPitchVorskList::set(int index, BiddingPitchVorskPtr vorsk) {
    if (index >= 0 && index < Count()) m_vorsks[index] = std::move(vorsk);
}

// Unlike set, which ignores an index outside the list, this clamps it: with three seats, -1
// inserts at the front and 9 appends.
void BiddingPitchVorskList::insert(int index, BiddingPitchVorskPtr vorsk) {
    m_vorsks.insert(m_vorsks.begin() + std::clamp(index, 0, Count()), std::move(vorsk));
}

BiddingPitchVorskPtr BiddingPitchVorskList::get_vorsk(Trel::VorskID id) const {
    const auto found =
        std::ranges::find_if(m_vorsks, [id](const auto& vorsk) { return vorsk && vorsk->VorskID() == id; });
    return found == m_vorsks.end() ? nullptr : *found;
}

// The icon is asked for once and kept, so it stays the same for the life of the pitch whatever a
// later ProductIcon call would return.
BiddingPitch::BiddingPitch(const BiddingPitchDefinition* definition, BiddingPitchVorskList vorsks,
                           Trel::Advisor* advisor, std::shared_ptr<BiddingDifficulty> difficulty,
                           BiddingPitchState state)
    : m_definition(definition),
      m_vorsk_list(std::move(vorsks)),
      m_advisor(advisor),
      m_difficulty(std::move(difficulty)),
      m_product_icon(definition ? definition->ProductIcon() : std::string()),
      m_state(state == BiddingPitchState::Invalid ? BiddingPitchState::Pending : state) {
    // The map shares the bidders with the list, so a bid made through one shows in the other.
    // Empty seats are left out, and if an id is seated twice the later seat is the one found here.
    for (const auto& vorsk : m_vorsk_list) {
        if (vorsk) m_vorsk_dict[vorsk->VorskID()] = vorsk;
    }
}

std::string BiddingPitch::PitchID() const {
    return m_definition ? m_definition->PitchID() : std::string();
}

std::string BiddingPitch::DisplayName() const {
    return m_definition ? m_definition->DisplayName() : std::string();
}

const std::vector<PhraseDefinition>& BiddingPitch::Phrases() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::vector<PhraseDefinition> s_none;
    return m_definition ? m_definition->Phrases() : s_none;
}

SectorID BiddingPitch::Sector() const {
    return m_definition ? m_definition->Sector() : SectorID::Invalid;
}

BiddingPitchVorskPtr BiddingPitch::get_vorsk(Trel::VorskID id) const {
    const auto found = m_vorsk_dict.find(id);
    return found == m_vorsk_dict.end() ? nullptr : found->second;
}

void BiddingPitch::start_pitch() {
    if (m_state == BiddingPitchState::Pending) m_state = BiddingPitchState::Starting;
}

void BiddingPitch::start_playing() {
    if (m_state != BiddingPitchState::Starting) return;
    m_state = BiddingPitchState::Playing;
    // shared_from_this throws unless a shared_ptr already owns the pitch.
    on_pitch_started_event.raise(shared_from_this());
}

// Callers must tell an empty result, where no tap was made, from false, which is an ordinary tap
// that counted.
std::optional<bool> BiddingPitch::bid(Trel::VorskID id) {
    if (!HasStarted()) return std::nullopt;
    const auto vorsk = get_vorsk(id);
    if (!vorsk) return std::nullopt;
    return vorsk->bid();
}

void BiddingPitch::end_pitch() {
    if (m_state != BiddingPitchState::Playing) return;
    m_winner = nullptr;
    for (const auto& vorsk : m_vorsk_list) {
        // A bidder who is out cannot win here, even with a total from earlier taps.
        if (!vorsk || vorsk->BidTotal() <= 0 || vorsk->IsOut()) continue;
        // Strictly greater, so between investors with equal totals the earlier seat wins.
        if (!m_winner || vorsk->BidTotal() > m_winner->BidTotal()) m_winner = vorsk;
    }
    if (const auto player = m_vorsk_list.get_vorsk(Trel::VorskID::Player)) {
        // With investors at 12 and 15, a player at 15 takes the win and a player at 14 loses to
        // the second investor.
        if (!m_winner || m_winner->BidTotal() <= player->BidTotal()) m_winner = player;
    }
    // Without a seated player and without bids the winner stays null, which counts as PlayerLost.
    const bool won = m_winner && m_winner->VorskID() == Trel::VorskID::Player;
    m_state = won ? BiddingPitchState::PlayerWon : BiddingPitchState::PlayerLost;
    on_pitch_ended_event.raise(shared_from_this());
}

}  // namespace Trel
