/*
 * Works out and pays the amounts of lucky events and announces their claims. The simple event
 * computes its amount when it is activated, while the video offer fixes it in the constructor and
 * pays it in claim(); both then raise the shared claimed event. A definition that fails the
 * constructor's check is kept as null, and the getters then answer with Invalid values. The best
 * value event pays nothing and only reports its world and type.
 */
#include "game/events/lucky/lucky_event.h"

#include "framework/foundation/logging/debug_manager.h"
#include "game/economy/currencies/currency_manager.h"
#include "game/economy/ranks/player_rank_manager.h"
#include "game/economy/rewards/reward_currency.h"
#include "game/events/lucky/lucky_event_definitions.h"
#include "game/events/lucky/lucky_event_reward_manager.h"
#include "game/spine/worlds/world_manager.h"

namespace Trel {
namespace {

using Ostrik::DebugManager;

bool is_main(WorldType world) {
    return world == WorldType::Main;
}

/// The table's amount for the player's rank in the current world.
double table_amount(WorldType world, CurrencyType currency, bool is_video) {
    const auto& table = LuckyEventRewardManager::get_world_specific(world);
    // A world without a table counts as 0, which both callers treat as nothing to pay.
    if (!table) return 0;
    return table->get_amount(PlayerRankManager::get_rank(WorldManager::CurrentWorld()), currency, is_video);
}

// Hands back the same pointer or null and takes no ownership, so the definition has to outlive the
// event that keeps it.
template <class Definition>
const Definition* checked(const Definition* definition, std::string_view channel, std::string_view if_null,
                          std::string_view if_no_world) {
    if (!definition) {
        DebugManager::log_error(channel, if_null);
        return nullptr;
    }
    // The world is stamped on a definition through set_world_type, which therefore has to happen
    // before an event is built from it.
    if (definition->WorldType() == WorldType::Invalid) {
        DebugManager::log_error(channel, if_no_world);
        return nullptr;
    }
    return definition;
}

}  // namespace

void LuckyEventBase::on_claimed() {
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr owns the event, so claimable
    // events must be held by one.
    on_lucky_event_claimed_event.raise(shared_from_this());
}

// Simple

LuckyEventSimple::LuckyEventSimple(const LuckyEventSimpleDefinition* definition)
    : m_definition(checked(definition, "LuckyEvent", "Cannot construct LuckyEventSimple with null definition",
                           "Cannot construct LuckyEventSimple with invalid world type")) {}

std::string_view LuckyEventSimple::MetricsType() const {
    return is_main(WorldType()) ? "Simple" : "FestivalSimple";
}

WorldType LuckyEventSimple::WorldType() const {
    return m_definition ? m_definition->WorldType() : WorldType::Invalid;
}

CurrencyType LuckyEventSimple::RewardCurrencyType() const {
    return m_definition ? m_definition->CurrencyType() : CurrencyType::INVALID;
}

void LuckyEventSimple::activate() {
    if (!m_definition) return;
    const CurrencyType currency = m_definition->CurrencyType();
    double amount = table_amount(WorldType(), currency, false);
    const double income = m_definition->get_income_per_second();
    // Except for the advisor currency, the table's amount acts as seconds of income: 60 at an
    // income of 5 per second pays 300. With no income the table's amount is paid as it stands.
    if (currency != CurrencyType::get_currency_advisor_type(WorldType()) && income > 0) amount *= income;
    if (amount > 0) {
        // Stored before the claim is raised, so that listeners can read the paid amount through
        // RewardCurrencyDelta().
        m_reward_currency_delta = {currency, amount, CURRENCY_SOURCE};
        CurrencyManager::add_amount(m_reward_currency_delta);
    }
    on_claimed();
}

// Video offer

LuckyEventVideoOffer::LuckyEventVideoOffer(const LuckyEventVideoOfferDefinition* definition)
    : m_definition(checked(definition, "LuckyEventVideoOffer",
                           "Cannot construct LuckyEventVideoOffer with null definition",
                           "Cannot construct LuckyEventVideoOffer with invalid world type")) {
    if (!m_definition) return;
    const CurrencyType currency = m_definition->CurrencyType();
    // WorldType() is virtual, but during construction the call resolves to this class's own
    // override, which reads the m_definition set just above.
    double amount = table_amount(WorldType(), currency, true);
    // Here an income of 0 brings the amount to 0 and leaves the offer without a reward. Income
    // that changes later does not alter an offer already made.
    if (currency != CurrencyType::get_currency_advisor_type(WorldType()))
        amount *= m_definition->get_income_per_second();
    if (amount > 0) m_reward = std::make_shared<RewardCurrency>(currency, amount, CURRENCY_SOURCE);
}

std::string_view LuckyEventVideoOffer::MetricsType() const {
    return is_main(WorldType()) ? "Video" : "FestivalVideo";
}

CurrencyDelta LuckyEventVideoOffer::RewardCurrencyDelta() const {
    return m_reward ? m_reward->CurrencyDelta() : CurrencyDelta::INVALID;
}

WorldType LuckyEventVideoOffer::WorldType() const {
    return m_definition ? m_definition->WorldType() : WorldType::Invalid;
}

void LuckyEventVideoOffer::claim(IncentRewardStatus status) {
    // Without a valid reward the status stays untouched and no claim is raised.
    if (!m_reward || !m_reward->CurrencyDelta().IsValid()) return;
    // The reward refuses a second claim and logs it. Nothing was paid, so the status stays that of the claim that
    // paid, and no listener hears of a claim.
    if (m_reward->IsClaimed()) return m_reward->claim_reward(CURRENCY_SOURCE);
    // Set before the payment and the event, so that whoever reacts to either already sees how the
    // offer was claimed.
    m_video_status = status;
    const auto self = weak_from_this().lock();
    m_reward->claim_reward(CURRENCY_SOURCE, self ? Engine::Args{self} : Engine::Args{});
    on_claimed();
}

// Best value

std::string_view LuckyEventBestValue::MetricsType() const {
    return is_main(m_world_type) ? "BestValue" : "FestivalBestValue";
}

}  // namespace Trel
