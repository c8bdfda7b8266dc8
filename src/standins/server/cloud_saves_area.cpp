// The player's cloud saves: a list per save label, posted and fetched by the account that owns them only.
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

// Table creation and trimming use this name, but the SQL texts below spell it out, so a new name
// must go into both.
constexpr auto TABLE = "cloud_saves";
/// A save text above this is refused, so that one account cannot fill the disk.
constexpr std::size_t MAX_SAVE_BYTES = 960 * 1024;

// Turns the game's error code into the plain integer that an ActionReply carries.
ActionReply error(ErrorCode code, std::string message) {
    return ActionReply::error(static_cast<int>(code), std::move(message));
}

// Builds a map from save label to a list of its saves. Rows come with the highest id first, so
// each list runs from newest to oldest. The save texts stay out of the answer; a client takes a
// save_id from here and asks get_data for the text. An account without saves gets an empty header.
ActionReply get_header(ServerStore& store, const ActionRequest& request) {
    ValueMap header;
    const auto rows = store.query(
        "SELECT save_label, save_id, app_version, timestamp FROM cloud_saves WHERE account_id = ? ORDER BY id DESC",
        {request.AccountID()});
    for (const auto& row : rows) {
        ValueMap entry{
            {"save_id", sql_text(row[1])}, {"app_version", sql_text(row[2])}, {"timestamp", sql_int(row[3])}};
        // Rows of different labels may be mixed: A, B, A gives A two entries and B one. A label's
        // first row puts a new list into the map before anything is pushed, and the push through
        // the shared pointer relies on the map holding that same list.
        auto list = header.value_or(sql_text(row[0])).as_list();
        if (!list) header[sql_text(row[0])] = list = std::make_shared<ValueList>();
        list->push_back(std::move(entry));
    }
    return ActionReply::ok({{"return_data", ValueMap{{"header", header}}}});
}

// A save posted within the same second as the last one still sorts after it.
ActionReply post_data(ServerContext& context, const ActionRequest& request) {
    const std::string label = request.text("save_label");
    const std::string data = request.text("save_data");
    const std::string checksum = request.text("checksum");
    const std::string version = request.text("app_version");
    // The checksum is not tested here; an empty one fails the comparison below and is answered as
    // a bad hash.
    if (label.empty() || data.empty() || version.empty()) return error(ErrorCode::ServerMissingData, "Missing data");
    // Counts bytes, not characters: 983040 still passes, 983041 does not. It comes before the
    // checksum, so an oversized text is never hashed.
    if (data.size() > MAX_SAVE_BYTES) return error(ErrorCode::ServerInvalidData, "The save is too large");
    if (checksum != Ostrik::CryptoUtilities::qv_md5(data)) return error(ErrorCode::ServerInvalidHash, "Bad checksum");

    ValueMap reply;
    // Reading the last timestamp, inserting and trimming share one transaction, so a failure
    // between them cannot leave a new row with the old ones untrimmed.
    context.store.transaction([&] {
        const auto last =
            context.store.query_one("SELECT MAX(timestamp) FROM cloud_saves WHERE account_id = ? AND save_label = ?",
                                    {request.AccountID(), label});
        // The time is at least one above the label's last: with a last save at 1000, posting at
        // 1000 gives 1001 and posting at 1005 gives 1005. A clock set back to 900 also gives 1001.
        const std::int64_t timestamp = std::max(context.now(), (last ? sql_int((*last)[0]) : 0) + 1);
        // Sixteen random bytes make 32 hex digits. The column is UNIQUE over all accounts, so a
        // repeated id would fail the insert.
        const std::string save_id =
            Ostrik::CryptoUtilities::hexify_bytes(Ostrik::CryptoUtilities::get_random_bytes(16), false);
        context.store.execute(
            "INSERT INTO cloud_saves (account_id, save_label, save_id, app_version, save_data, checksum, timestamp) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {request.AccountID(), label, save_id, version, data, checksum, timestamp});
        // Runs after the insert, so the new save counts towards the limit. The filter keeps the
        // trimming to this account and label.
        context.store.keep_newest(TABLE, context.options.kept_cloud_saves, "account_id = ? AND save_label = ?",
                                  {request.AccountID(), label});
        reply = {{"send_data", ValueMap{{"save_label", label}}},
                 {"return_data", ValueMap{{"save_id", save_id}, {"timestamp", timestamp}}}};
    });
    return ActionReply::ok(reply);
}

// Another account's save answers as if it did not exist.
ActionReply get_data(ServerStore& store, const ActionRequest& request) {
    const std::string label = request.text("save_label");
    const std::string save_id = request.text("save_id");
    if (label.empty() || save_id.empty()) return error(ErrorCode::ServerMissingData, "Missing data");
    // All three values must match, so a valid save_id under the wrong label is not found either.
    // The checksum goes back with the text, and the client can test what it received.
    const auto row = store.query_one(
        "SELECT save_data, checksum FROM cloud_saves WHERE account_id = ? AND save_label = ? AND save_id = ?",
        {request.AccountID(), label, save_id});
    if (!row) return error(ErrorCode::ServerInvalidData, "No such save");
    return ActionReply::ok(
        {{"send_data", ValueMap{{"save_label", label}, {"save_id", save_id}}},
         {"return_data", ValueMap{{"save_data", sql_text((*row)[0])}, {"checksum", sql_text((*row)[1])}}}});
}

}  // namespace

// Creates the table before the actions that query it are registered. The handlers hold references,
// so the context and its store must outlive the router's use of them.
void install_cloud_saves(ServerContext& context) {
    context.store.ensure_table(TABLE,
                               "id INTEGER PRIMARY KEY, account_id TEXT NOT NULL, save_label TEXT NOT NULL, "
                               "save_id TEXT NOT NULL UNIQUE, app_version TEXT NOT NULL, save_data TEXT NOT NULL, "
                               "checksum TEXT NOT NULL, timestamp INTEGER NOT NULL");
    auto& store = context.store;
    context.router.add_action("get_header",
                              [&store](const ActionRequest& request) { return get_header(store, request); });
    context.router.add_action("post_data",
                              [&context](const ActionRequest& request) { return post_data(context, request); });
    context.router.add_action("get_data", [&store](const ActionRequest& request) { return get_data(store, request); });
}

}  // namespace Standins
