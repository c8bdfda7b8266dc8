/*
 * Tests the server's SQLite store, the sessions kept in it and the router that picks a handler for
 * a request. The sessions take the store and a function that tells the time, so the tests age a
 * session by changing a local number instead of waiting. The store is given either an empty path
 * or a file in the sandbox, which lets one test close it and read the same data through a second
 * store.
 */
#include "standins/server/server_store.h"

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "support/sandbox.h"

namespace Standins {
namespace {

TEST(ServerStore, ValuesTravelAsParametersOnly) {
    ServerStore store({});
    store.ensure_table("test_items", "name TEXT, amount INTEGER, blob BLOB");
    // Pasted into a statement, the quote would end the text literal and the rest would be read as
    // SQL. Bound to a placeholder, it has to come back character for character.
    const std::string hostile = "x'); DROP TABLE test_items; --";
    EXPECT_EQ(store.execute("INSERT INTO test_items VALUES (?, ?, ?)", {hostile, std::int64_t{3}, Engine::Bytes{0, 1}}),
              1);
    const auto row = store.query_one("SELECT name, amount, blob FROM test_items WHERE name = ?", {hostile});
    ASSERT_TRUE(row);
    EXPECT_EQ(sql_text((*row)[0]), hostile);
    EXPECT_EQ(sql_int((*row)[1]), 3);
    EXPECT_EQ(sql_bytes((*row)[2]), (Engine::Bytes{0, 1}));
    // A table name cannot be bound to a placeholder, so the store has to refuse one that is not a
    // plain name. One value for three placeholders is refused as well.
    EXPECT_THROW(store.ensure_table("a; DROP TABLE test_items", "x TEXT"), Engine::ArgumentError);
    EXPECT_THROW(store.execute("INSERT INTO test_items VALUES (?, ?, ?)", {hostile}), Engine::ArgumentError);
    EXPECT_THROW(store.execute("NOT SQL"), Engine::Error);
}

TEST(ServerStore, TransactionsRollBackWhenTheyThrow) {
    ServerStore store({});
    store.ensure_table("test_items", "name TEXT");
    // The insert has succeeded by the time of the throw, so the empty result below can only come
    // from the rollback. The error must still reach the caller.
    EXPECT_THROW(store.transaction([&] {
        store.execute("INSERT INTO test_items VALUES (?)", {std::string("lost")});
        throw Engine::Error("midway");
    }),
                 Engine::Error);
    EXPECT_TRUE(store.query("SELECT name FROM test_items").empty());
}

// The server inside the game keeps a growing file, of which only the capped part may stay in memory.
TEST(ServerStore, KeepsNoMoreOfItsPagesThanItsCap) {
    const Testing::Sandbox sandbox;
    for (const int cap_kib : {64, 256}) {
        ServerStore store(sandbox.Path() / fmt::format("capped-{}.sqlite", cap_kib), cap_kib);
        store.ensure_table("test_saves", "id INTEGER PRIMARY KEY, body TEXT NOT NULL");
        const std::string body(16 * 1024, 's');
        for (int index = 0; index < 128; ++index) store.execute("INSERT INTO test_saves (body) VALUES (?)", {body});
        // Reading the bodies back sends the whole 128 * 16 KiB = 2 MiB through the cache, far more
        // than either cap.
        EXPECT_EQ(store.query("SELECT id, body FROM test_saves").size(), 128u);
        // Two megabytes went through it; a page's bookkeeping may take the cap a little over.
        EXPECT_GT(store.PageCacheBytes(), cap_kib * 1024u / 2);
        // With a cap of 64 the cache must lie between 32768 and 81920 bytes, with 256 between
        // 131072 and 327680. The ranges do not overlap, so a store that ignored its argument would
        // fail one of them.
        EXPECT_LT(store.PageCacheBytes(), cap_kib * 1024u * 5 / 4) << cap_kib;
    }
}

TEST(ServerStore, KeepsItsFileAcrossOpenings) {
    const Testing::Sandbox sandbox;
    const auto file = sandbox.Path() / "server" / "server.sqlite";
    std::string token;
    std::int64_t now = 1000;
    {
        // This pair lives in the inner block only, so the store is closed before the same file is
        // opened again, and the second pair can know the token from the file alone.
        ServerStore store(file);
        ServerSessions sessions(store, [&] { return now; });
        token = sessions.open("account-1", Engine::Bytes(32, 1), Engine::Bytes(64, 2));
    }
    ServerStore store(file);
    ServerSessions sessions(store, [&] { return now; });
    ASSERT_TRUE(sessions.find(token));
    EXPECT_EQ(sessions.find(token)->account_id, "account-1");
    EXPECT_EQ(sessions.check(token), SessionCheck::Valid);
}

TEST(ServerSessions, TokensExpireRenewAndNoncesAreSpentOnce) {
    ServerStore store({});
    std::int64_t now = 1000;
    ServerSessions sessions(store, [&] { return now; });
    const std::string token = sessions.open("account-1", Engine::Bytes(32, 1), Engine::Bytes(64, 2), 60);
    EXPECT_EQ(sessions.check("unknown"), SessionCheck::Unknown);
    // Opened at 1000 with a life of 60, the session is past its end at 1061.
    now += 61;
    EXPECT_EQ(sessions.check(token), SessionCheck::Expired);
    EXPECT_EQ(sessions.issue_nonce(token, "a/b"), "") << "no nonce for an expired session";

    // An expired session can still be renewed. Its old token then becomes unknown, not merely
    // expired, and the account leads to the new one.
    const auto renewed = sessions.renew(token);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(sessions.check(token), SessionCheck::Unknown);
    EXPECT_EQ(sessions.check(*renewed), SessionCheck::Valid);
    EXPECT_EQ(sessions.find_by_account("account-1")->token, *renewed);

    const std::string nonce = sessions.issue_nonce(*renewed, "a/b");
    EXPECT_FALSE(sessions.redeem_nonce(nonce, "a/c")) << "another action spends it too";
    // A nonce belongs to one action, so the mismatch above gives nothing, and a fresh one is
    // needed to show that the right action works once and not twice.
    const std::string again = sessions.issue_nonce(*renewed, "a/b");
    EXPECT_EQ(sessions.redeem_nonce(again, "a/b")->account_id, "account-1");
    EXPECT_FALSE(sessions.redeem_nonce(again, "a/b"));

    sessions.close_account("account-1");
    EXPECT_EQ(sessions.check(*renewed), SessionCheck::Unknown);
}

TEST(ServerRouter, RoutesAndOperatorActions) {
    ServerRouter router;
    // The lower-case method must still answer a GET, and the wildcard is added first to show that
    // an exact path wins whatever the order. The star also covers several segments, as in
    // events/bulk.
    router.add_http("get", "/metrics/*", [](const HttpRequest&) { return HttpReply{.body = "any"}; });
    router.add_http("GET", "/metrics/auth", [](const HttpRequest&) { return HttpReply{.body = "auth"}; });
    EXPECT_EQ((*router.find_http("GET", "/metrics/auth"))({}).body, "auth");
    EXPECT_EQ((*router.find_http("GET", "/metrics/events/bulk"))({}).body, "any");
    EXPECT_FALSE(router.find_http("POST", "/metrics/auth"));
    for (const char* action : {"internal/add_packet", "Debug/reset", "INTERNAL/x"})
        EXPECT_TRUE(ServerRouter::is_operator_action(action)) << action;
    // The prefix counts in either case, but only at the start of the action.
    EXPECT_FALSE(ServerRouter::is_operator_action("session/internal"));
}

}  // namespace
}  // namespace Standins
