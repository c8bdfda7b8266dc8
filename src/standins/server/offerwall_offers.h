#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Standins {

class ServerStore;

/// An offer of our stand-in offerwall network, and what finishing it pays.
struct StandInOffer {
    std::string_view id;
    /// Text keys of its title and of what it asks.
    std::string_view title_key, task_key;
    /// A reward type that the game's offerwall configuration maps to a currency.
    std::string_view reward_type;
    int amount;
};

/// The offers on the wall, in the order shown.
std::span<const StandInOffer> stand_in_offers();

/// What the network tells the studio's server when a player finishes an offer: queues one "Offerwall" packet for the
/// account, at most once for each offer and account. False for an unknown offer or one finished before. Any thread.
bool complete_offer(ServerStore& store, std::string_view account_id, std::string_view offer_id, std::int64_t now);

}  // namespace Standins
