/*
 * Lists a fixed set of offers and pays for a finished one by queuing a user packet. The completion
 * and its packet are written in one transaction, so neither is kept without the other. The table's
 * primary key decides whether a completion is new, with no separate read beforehand that a second
 * call could slip past.
 */
#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "standins/server/offerwall_offers.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"
#include "standins/server/user_packets_area.h"

namespace Standins {
namespace {

constexpr std::string_view TABLE = "offerwall_completions";

constexpr std::array OFFERS{
    StandInOffer{"pebble_garden_level5", "ADS_OFFER_PEBBLE_TITLE", "ADS_OFFER_PEBBLE_TASK", "Premium", 40},
    StandInOffer{"lanternfly_signup", "ADS_OFFER_LANTERNFLY_TITLE", "ADS_OFFER_LANTERNFLY_TASK", "Primary", 2500},
    StandInOffer{"fernfizz_survey", "ADS_OFFER_FERNFIZZ_TITLE", "ADS_OFFER_FERNFIZZ_TASK", "Premium", 15},
};

}  // namespace

std::span<const StandInOffer> stand_in_offers() {
    return OFFERS;
}

bool complete_offer(ServerStore& store, std::string_view account_id, std::string_view offer_id, std::int64_t now) {
    const auto offer = std::ranges::find(OFFERS, offer_id, &StandInOffer::id);
    // Refused before the store is touched, so a bad call leaves no row.
    if (offer == OFFERS.end() || account_id.empty()) return false;
    bool is_new = false;
    // Created at the point of use, because this area has no install step.
    store.ensure_table(TABLE,
                       "account_id TEXT NOT NULL, offer_id TEXT NOT NULL, completed_ts INTEGER NOT NULL, "
                       "PRIMARY KEY (account_id, offer_id)");
    store.transaction([&] {
        // The count of changed rows is the answer: 1 for a first completion, 0 when the key exists
        // and the insert is ignored.
        is_new = store.execute(fmt::format("INSERT OR IGNORE INTO {} (account_id, offer_id, completed_ts) VALUES (?, "
                                           "?, ?)",
                                           TABLE),
                               {std::string(account_id), std::string(offer_id), now}) == 1;
        // The packet reads "<reward type>,<two characters><amount>".
        if (is_new) {
            // For "pebble_garden_level5" this gives "Premium,A:40".
            queue_user_packet(store, account_id, "Offerwall", PacketSource::Offerwall,
                              fmt::format("{},A:{}", offer->reward_type, offer->amount), now);
        }
    });
    return is_new;
}

}  // namespace Standins
