// The player's queue of user packets. A packet is handed out until it is consumed, and consumed once: asking again
// for one that is already consumed answers "completed" and changes nothing.
#include "standins/server/user_packets_area.h"

#include "engine/core/data/json.h"
#include "framework/services/server/crypto_utilities.h"
#include "framework/services/server/qv_server_call.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

namespace Standins {

using Engine::Value;
using Engine::ValueList;
using Engine::ValueMap;
using ErrorCode = Ostrik::QVServerCall::ErrorCode;

namespace {

// Only ensure_table takes the name from here. The SQL texts below spell it out themselves, so a
// rename has to change them too.
constexpr auto TABLE = "packets_queue";
// A list of exactly 100 ids passes and one of 101 is refused whole, which bounds the work of one
// transaction in settle.
constexpr std::size_t MAX_IDS = 100;
// Counted in bytes of the packet text: 16384 pass, 16385 do not. add_packet checks it before
// queueing; queue_user_packet itself does not.
constexpr std::size_t MAX_PACKET_BYTES = 16 * 1024;

ActionReply error(ErrorCode code, std::string message) {
    return ActionReply::error(static_cast<int>(code), std::move(message));
}

// A packet that is not settled has 0 in consumed_ts, the column's default. It becomes an empty
// text here instead of a date in 1970.
std::string date_text(std::int64_t unix_seconds) {
    if (unix_seconds <= 0) return "";
    return Engine::DateTime::from_unix_seconds(static_cast<double>(unix_seconds)).to_string("yyyy-MM-dd HH:mm:ss");
}

/// The ids of a "hash_ids" text, which holds a JSON array of texts.
std::optional<std::vector<std::string>> ids_of(const ActionRequest& request) {
    const auto parsed = Engine::Json::parse(request.text("hash_ids"));
    // An empty list is accepted, and settle then answers with empty lists.
    if (!parsed.value.IsList() || parsed.value.Items().size() > MAX_IDS) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& item : parsed.value.Items()) {
        // One item of another kind refuses the whole list. settle calls this before its
        // transaction, so a refused request has changed no row.
        if (!item.IsText()) return std::nullopt;
        ids.push_back(*item.as_text());
    }
    return ids;
}

// Reads without marking anything as delivered, so a client that lost the answer gets the same
// packets at its next call. A row leaves the answer once any of its three flags is set.
ActionReply get_packets(ServerStore& store, const ActionRequest& request) {
    ValueMap packets;
    const auto rows = store.query(
        "SELECT hash_id, packet_type, packet_source, packet FROM packets_queue "
        "WHERE account_id = ? AND consumed = 0 AND cancelled = 0 AND broken = 0 ORDER BY id",
        {request.AccountID()});
    for (const auto& row : rows) {
        // hash_id is UNIQUE in the table, so no row overwrites another in this map.
        packets[sql_text(row[0])] = ValueMap{
            {"packet_type", sql_text(row[1])}, {"packet_source", sql_int(row[2])}, {"packet", sql_text(row[3])}};
    }
    return ActionReply::ok({{"packets", packets}});
}

/// Consumes or marks broken: what is settled, or was settled the same way before, is "completed"; what the account
/// does not own, or what was settled otherwise, is "invalid_id".
ActionReply settle(ServerContext& context, const ActionRequest& request, std::string_view column) {
    const auto ids = ids_of(request);
    if (!ids) return error(ErrorCode::ServerInvalidData, "hash_ids must be a JSON array of texts");

    ValueList completed, invalid;
    // What happens to an id rests on the flags just read, so the look and the update share one
    // transaction. Split apart, another call could settle the row in between.
    context.store.transaction([&] {
        for (const auto& id : *ids) {
            // The lookup binds the account as well, so an id of another account gives no row and
            // ends in invalid_id. This is also why the updates below can go by hash_id alone.
            const auto row = context.store.query_one(
                "SELECT consumed, cancelled, broken FROM packets_queue WHERE hash_id = ? AND account_id = ?",
                {id, request.AccountID()});
            const bool consumed = row && sql_int((*row)[0]) != 0;
            const bool broken = row && sql_int((*row)[2]) != 0;
            // Take a row with consumed = 1 and broken = 0. Asked to consume, settled_here is true
            // and the id is completed without an update. Asked to mark it broken, settled_here is
            // false while consumed is true, so the id is invalid.
            const bool settled_here = column == "consumed" ? consumed : broken;
            // The test for a missing row must come first, as the next one reads from it. A
            // cancelled row is invalid whatever its other flags say.
            if (!row || sql_int((*row)[1]) != 0 || ((consumed || broken) && !settled_here)) {
                invalid.push_back(id);
                continue;
            }
            // Skipping the update on a repeat keeps the time of the first settling in consumed_ts.
            if (!settled_here) {
                // Marking broken writes consumed_ts too, so the history can show a settling time
                // beside a false "consumed".
                context.store.execute(column == "consumed"
                                          ? "UPDATE packets_queue SET consumed = 1, consumed_ts = ? WHERE hash_id = ?"
                                          : "UPDATE packets_queue SET broken = 1, consumed_ts = ? WHERE hash_id = ?",
                                      {context.now(), id});
            }
            // An id that stands twice in the list is completed twice: the second pass finds the
            // flag that the first one set, and updates nothing.
            completed.push_back(id);
        }
    });
    // Each id has gone to one of the first two lists; "retry" is sent empty.
    return ActionReply::ok({{"completed", completed}, {"invalid_id", invalid}, {"retry", ValueList()}});
}

// The account comes from the request's "qv_id" and not from AccountID as in get_packets, so the
// caller names whose queue to read. Settled and cancelled packets are listed as well, and an
// account without rows gets an ok answer with no packets.
ActionReply get_user_history(ServerStore& store, const ActionRequest& request) {
    ValueMap packets;
    const auto rows = store.query(
        "SELECT hash_id, packet_type, app_id, app_group_id, queued_ts, consumed_ts, cancelled, consumed, packet "
        "FROM packets_queue WHERE account_id = ? ORDER BY id",
        {request.text("qv_id")});
    for (const auto& row : rows) {
        // The indexes follow the column order of the SELECT above, so a column added in its middle
        // shifts all those after it.
        packets[sql_text(row[0])] =
            ValueMap{{"packet_type", sql_text(row[1])},           {"app_id", sql_int(row[2])},
                     {"app_group_id", sql_int(row[3])},           {"queued_ts", date_text(sql_int(row[4]))},
                     {"consumed_ts", date_text(sql_int(row[5]))}, {"cancelled", sql_int(row[6]) != 0},
                     {"consumed", sql_int(row[7]) != 0},          {"packet", sql_text(row[8])}};
    }
    return ActionReply::ok({{"packets", packets}});
}

ActionReply add_packet(ServerContext& context, const ActionRequest& request) {
    const std::string account = request.text("qv_id");
    const std::string type = request.text("packet_type");
    const std::string packet = request.text("packet");
    if (account.empty() || type.empty() || packet.empty()) return error(ErrorCode::ServerMissingData, "Missing data");
    if (packet.size() > MAX_PACKET_BYTES) return error(ErrorCode::ServerInvalidData, "The packet is too large");
    // The id in the answer is what cancel_packet needs to withdraw the packet again.
    return ActionReply::ok(
        {{"hash_id", queue_user_packet(context.store, account, type, PacketSource::Studio, packet, context.now())}});
}

// The condition and the change are one statement, so a packet cannot be consumed between a check
// and the cancelling. A consumed packet no longer matches, while one marked broken still does.
ActionReply cancel_packet(ServerStore& store, const ActionRequest& request) {
    const int changed =
        store.execute("UPDATE packets_queue SET cancelled = 1 WHERE hash_id = ? AND account_id = ? AND consumed = 0",
                      {request.text("hash_id"), request.text("qv_id")});
    if (changed == 0) return error(ErrorCode::ServerInvalidData, "No such packet waits");
    return ActionReply::ok();
}

}  // namespace

// Each call makes a row with a new id, so the same packet queued twice is also handed out twice.
std::string queue_user_packet(ServerStore& store, std::string_view account_id, std::string_view packet_type,
                              PacketSource source, std::string_view packet, std::int64_t now) {
    // 16 random bytes give 32 hex digits. The UNIQUE constraint would refuse an id that came up
    // again.
    const std::string id = Ostrik::CryptoUtilities::hexify_bytes(Ostrik::CryptoUtilities::get_random_bytes(16), false);
    // The columns left out take their defaults. All three flags start at 0, which makes the packet
    // visible to get_packets at once.
    store.execute(
        "INSERT INTO packets_queue (hash_id, account_id, packet_type, packet_source, packet, queued_ts) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {id, std::string(account_id), std::string(packet_type), static_cast<std::int64_t>(source), std::string(packet),
         now});
    return id;
}

void install_user_packets(ServerContext& context) {
    context.store.ensure_table(TABLE,
                               "id INTEGER PRIMARY KEY, hash_id TEXT NOT NULL UNIQUE, account_id TEXT NOT NULL, "
                               "packet_type TEXT NOT NULL, packet_source INTEGER NOT NULL, packet TEXT NOT NULL, "
                               "app_id INTEGER NOT NULL DEFAULT 0, app_group_id INTEGER NOT NULL DEFAULT 0, "
                               "queued_ts INTEGER NOT NULL, consumed_ts INTEGER NOT NULL DEFAULT 0, "
                               "cancelled INTEGER NOT NULL DEFAULT 0, consumed INTEGER NOT NULL DEFAULT 0, "
                               "broken INTEGER NOT NULL DEFAULT 0");
    auto& router = context.router;
    auto& store = context.store;
    // The handlers hold references to the store or the context, so both must outlive the router's
    // use of them.
    router.add_action("get_packets", [&store](const ActionRequest& request) { return get_packets(store, request); });
    router.add_action("consume_packets",
                      [&context](const ActionRequest& request) { return settle(context, request, "consumed"); });
    router.add_action("mark_broken_packets",
                      [&context](const ActionRequest& request) { return settle(context, request, "broken"); });

    // The router lets these through only where the operator has switched its internal actions on.
    router.add_action(
        "internal/get_user_history",
        [&store](const ActionRequest& request) { return get_user_history(store, request); }, ActionAccess::Signed);
    router.add_action(
        "internal/add_packet", [&context](const ActionRequest& request) { return add_packet(context, request); },
        ActionAccess::Signed);
    router.add_action(
        "internal/cancel_packet", [&store](const ActionRequest& request) { return cancel_packet(store, request); },
        ActionAccess::Signed);
}

}  // namespace Standins
