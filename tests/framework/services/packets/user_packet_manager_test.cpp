/*
 * Checks the life of a user packet from the server's queue to its end: polled, offered to
 * receivers, then consumed, marked invalid or cancelled. Tests put rows into the server's store,
 * poll through the manager and compare three views: the manager's PendingPackets, what each
 * receiver was offered, and the consumed column in the database. Calls are asynchronous, so the
 * helpers settle the network before they return. Receiving a packet does not remove it from
 * PendingPackets; only a confirmed consume or an invalid mark does.
 */
#include "framework/services/packets/user_packet_manager.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/device/settings.h"
#include "framework/services/server/network_environment_manager.h"
#include "standins/server/server_store.h"
#include "standins/server/user_packets_area.h"
#include "support/frames.h"
#include "support/logged_in_fixture.h"
#include "support/test_server.h"
#include "support/time_server.h"

namespace Ostrik {
namespace {

using ErrorCode = QVServerCall::ErrorCode;
using Packet = UserPacketManager::Packet;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::settle_network;

constexpr auto ACCOUNT = "account-a";

std::vector<std::string> ids_of(const std::vector<Packet>& packets) {
    std::vector<std::string> ids;
    for (const auto& packet : packets) ids.push_back(packet.PacketID);
    return ids;
}

/// A receiver that takes the packets of one system type, as the offerwall and customer support do.
struct Receiver : Engine::Tracked {
    explicit Receiver(std::string type) : system_type(std::move(type)) {}

    std::vector<Packet> on_packets(std::vector<Packet> packets) {
        std::vector<Packet> taken;
        for (auto& packet : packets) {
            if (packet.SystemType == system_type) taken.push_back(packet);
        }
        // Records the ids of the whole batch, including those not taken, with one inner list for
        // each call. This shows both what a receiver got to see and how often it was asked.
        offered.push_back(ids_of(packets));
        received.insert(received.end(), taken.begin(), taken.end());
        return taken;
    }

    std::string system_type;
    std::vector<std::vector<std::string>> offered;
    std::vector<Packet> received;
};

class UserPacketsTest : public Testing::LoggedInFixture {
protected:
    explicit UserPacketsTest(Standins::ServerOptions options = {}) : LoggedInFixture(std::move(options)) {
        // sign_in() gives back the server's id for the account, not the name passed in. Packets
        // must be queued under that id or the poll will not find them.
        m_account = sign_in(ACCOUNT);
    }

    std::string queue(std::string type, std::string packet, Standins::PacketSource source) {
        return Standins::queue_user_packet(Server().Context().store, m_account, type, source, packet, now());
    }

    // Settles before returning, so the receivers have been called and PendingPackets is up to date
    // when the caller goes on.
    static void poll() {
        packets().get_pending_packets();
        settle_network();
    }

    /// Settles and gives what the callback was told.
    static std::pair<UserPacketManager::HandlePacketResult, ErrorCode> consume(const std::vector<std::string>& ids) {
        std::pair<UserPacketManager::HandlePacketResult, ErrorCode> outcome;
        // Starts as an error, so a callback that never comes cannot be taken for success.
        outcome.second = ErrorCode::UnknownError;
        packets().consume_pending_packets(
            [&](UserPacketManager::HandlePacketResult result, ErrorCode code) { outcome = {result, code}; }, ids);
        settle_network();
        return outcome;
    }

    // Gives -1 when the server has no such row, which keeps an unknown id apart from 0, a packet
    // that is there but was not consumed.
    std::int64_t times_consumed(const std::string& id) {
        const auto row =
            Server().Context().store.query_one("SELECT consumed FROM packets_queue WHERE hash_id = ?", {id});
        return row ? Standins::sql_int((*row)[0]) : -1;
    }

    static UserPacketManager& packets() { return UserPacketManager::Instance(); }

    std::shared_ptr<Receiver> offerwall = std::make_shared<Receiver>("Offerwall");
    std::shared_ptr<Receiver> support = std::make_shared<Receiver>("CustomerService");
    /// The server's id of the account that is logged in.
    std::string m_account;
};

TEST_F(UserPacketsTest, OffersNewPacketsToTheReceiversInTurnAndOnlyOnce) {
    const auto offer = queue("Offerwall", "Premium,A:40", Standins::PacketSource::Offerwall);
    const auto gift = queue("CustomerService", R"({"rewards":"CurrencyPremium,A:5","message":"Sorry!"})",
                            Standins::PacketSource::Studio);
    // Written straight into the table, to get a source number and a type that nothing here knows.
    // No receiver takes it, so it shows what becomes of an unclaimed packet.
    Server().Context().store.execute(
        "INSERT INTO packets_queue (hash_id, account_id, packet_type, packet_source, packet, queued_ts) "
        "VALUES ('p9', ?, 'Nobody', 9, 'x', 0)",
        {m_account});
    packets().subscribe_packet_received_delegate({offerwall, &Receiver::on_packets});
    packets().subscribe_packet_received_delegate({support, &Receiver::on_packets});

    poll();
    // The second poll finds the same unconsumed rows on the server. The manager already knows
    // their ids, so the offered lists stay at one batch each.
    poll();
    // The order of subscription decides: the offerwall sees all three packets and takes one, and
    // customer support then sees the remaining two. "p9" is left over, yet all three stay pending,
    // since none has been consumed.
    EXPECT_THAT(offerwall->offered, ElementsAre(ElementsAre(offer, gift, "p9")));
    EXPECT_THAT(support->offered, ElementsAre(ElementsAre(gift, "p9"))) << "what the offerwall left";
    ASSERT_EQ(offerwall->received.size(), 1u);
    EXPECT_EQ(offerwall->received[0].Source, "Tapjoy");
    EXPECT_EQ(offerwall->received[0].PacketData, "Premium,A:40");
    EXPECT_EQ(support->received.at(0).Source, "Zandric");
    EXPECT_EQ(packets().PendingPackets.at(2).Source, "9") << "a number without a name stays a number";
    EXPECT_EQ(packets().PendingPackets.size(), 3u);
}

TEST_F(UserPacketsTest, APacketIsConsumedOnceAndNeverComesBack) {
    const auto offer = queue("Offerwall", "Premium,A:40", Standins::PacketSource::Offerwall);
    const auto other = queue("Offerwall", "Primary,A:3", Standins::PacketSource::Offerwall);
    packets().subscribe_packet_received_delegate({offerwall, &Receiver::on_packets});
    poll();

    // An id the server does not know does not spoil the call. The code is None, the result sorts
    // the ids into handled and bad, and the other packet stays pending.
    const auto [result, code] = consume({offer, "not-mine"});
    EXPECT_EQ(code, ErrorCode::None);
    EXPECT_THAT(*result.HandledIDs, ElementsAre(offer));
    EXPECT_THAT(*result.BadIDs, ElementsAre("not-mine"));
    EXPECT_THAT(ids_of(packets().PendingPackets), ElementsAre(other));
    EXPECT_EQ(times_consumed(offer), 1);

    ASSERT_TRUE(Testing::run_in_child([&] {
        // As in the next run, which remembers nothing: the server hands out only what was not consumed.
        packets().PendingPackets.clear();
        poll();
        EXPECT_THAT(ids_of(packets().PendingPackets), ElementsAre(other));
    }));
}

TEST_F(UserPacketsTest, AConsumeWhoseReplyIsLostIsAskedAgainAndCountsOnce) {
    const auto offer = queue("Offerwall", "Premium,A:40", Standins::PacketSource::Offerwall);
    packets().subscribe_packet_received_delegate({offerwall, &Receiver::on_packets});
    poll();

    // Between the device and the server: the first consume reaches the server, and its answer is cut off.
    Testing::TestServer relay;
    int calls = 0;
    // Signing in again below also sends POST requests through the relay. While armed is false the
    // condition stops before ++calls, so counting starts with the first consume.
    bool armed = false;
    relay.handle("*", [&](const Testing::TestServer::Request& request) -> Testing::TestServer::Reply {
        // Anything but a POST gets a default reply and is not passed on to the server.
        if (request.method != "POST") return {};
        httplib::Client upstream(Server().Url());
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers) {
            // These two belong to the connection from the device. The client sets its own host and
            // length for the request it sends upstream.
            if (name != "host" && name != "content-length") headers.emplace(name, value);
        }
        const auto type = request.headers.find("content-type");
        const auto answer = upstream.Post(request.target, headers, request.body,
                                          type == request.headers.end() ? "application/json" : type->second);
        if (!answer) return {.status = 502};
        // Comes after the upstream call on purpose: the server has already booked the consume when
        // its answer is lost. Cutting earlier would test a request that never arrived, which is a
        // different case.
        if (armed && ++calls == 1) return {.fault = Testing::TestServer::Fault::CutShort};
        Testing::TestServer::Reply reply{.status = answer->status, .body = answer->body};
        for (const auto& [name, value] : answer->headers) {
            // Only the content type is carried over. Headers such as the length describe the
            // upstream transfer, and the relay frames its own reply.
            if (name == "Content-Type") reply.headers[name] = value;
        }
        return reply;
    });
    Engine::Settings::set("server.url", relay.url());
    // Set again, to the same environment, once the address has changed, so that the calls that
    // follow go through the relay.
    NetworkEnvironmentManager::set_network_environment(NetworkEnvironmentManager::CurrentEnvironment());
    sign_in(ACCOUNT);  // a change of environment logs the player out
    armed = true;

    const auto lost = consume({offer});
    // The two sides now disagree: the server counts the packet as consumed once, while the device
    // reports the id as failed and keeps it pending so it can ask again.
    EXPECT_NE(lost.second, ErrorCode::None);
    EXPECT_THAT(*lost.first.FailedIDs, ElementsAre(offer));
    EXPECT_EQ(packets().PendingPackets.size(), 1u) << "not settled while unanswered";
    EXPECT_EQ(times_consumed(offer), 1);

    // By now calls is past 1, so this answer gets through. The server reports an id it has already
    // consumed as handled rather than bad, which is what lets the device settle it.
    const auto again = consume({offer});
    EXPECT_EQ(again.second, ErrorCode::None);
    EXPECT_THAT(*again.first.HandledIDs, ElementsAre(offer));
    EXPECT_THAT(packets().PendingPackets, IsEmpty());
    poll();
    EXPECT_EQ(offerwall->received.size(), 1u) << "offered once";
}

TEST_F(UserPacketsTest, ABrokenPacketIsSettledAndNotHandedOutAgain) {
    const auto broken = queue("Offerwall", "Nonsense", Standins::PacketSource::Offerwall);
    // No receiver is subscribed here, so the packet simply waits in PendingPackets until it is
    // marked.
    poll();
    ErrorCode code = ErrorCode::UnknownError;
    packets().mark_packets_invalid([&](UserPacketManager::HandlePacketResult, ErrorCode answer) { code = answer; },
                                   packets().PendingPackets);
    settle_network();
    EXPECT_EQ(code, ErrorCode::None);
    EXPECT_THAT(packets().PendingPackets, IsEmpty());
    // An invalid mark is not a consume: the counter stays at 0, and still the server does not hand
    // the packet out again, as the child run below shows.
    EXPECT_EQ(times_consumed(broken), 0);
    ASSERT_TRUE(Testing::run_in_child([&] {
        packets().PendingPackets.clear();
        poll();
        EXPECT_THAT(packets().PendingPackets, IsEmpty());
    }));
}

TEST_F(UserPacketsTest, RefusesEmptyRequestsWithoutAsking) {
    std::vector<ErrorCode> codes;
    const UserPacketManager::HandleCallback record = [&](UserPacketManager::HandlePacketResult result, ErrorCode code) {
        EXPECT_FALSE(result.HandledIDs);
        codes.push_back(code);
    };
    // The vector types are spelled out to reach both overloads, the one for packets and the one
    // for ids. The codes are checked without settling, so the callback has to run before each call
    // returns.
    packets().consume_pending_packets(record, std::vector<Packet>());
    packets().consume_pending_packets(record, std::vector<std::string>());
    packets().mark_packets_invalid(record, std::vector<std::string>());
    EXPECT_THAT(codes,
                ElementsAre(ErrorCode::ClientInvalidData, ErrorCode::ClientInvalidData, ErrorCode::ClientInvalidData));
}

TEST_F(UserPacketsTest, TheHeartbeatSlowsDownAndPollsOnlyWhileLoggedIn) {
    packets().subscribe_packet_received_delegate({offerwall, &Receiver::on_packets});
    packets().initialize();
    // Settles after every single second, so a poll started in one second is answered before the
    // next one passes. A single long run would leave its answers until the end.
    const auto seconds = [](int count) {
        for (int second = 0; second < count; ++second) {
            Testing::run_seconds(1);
            settle_network();
        }
    };
    // The packet is queued at 2 s and looked for at 4 s, so it has to come with the poll in
    // between.
    seconds(2);
    queue("Offerwall", "Premium,A:1", Standins::PacketSource::Offerwall);
    seconds(2);
    EXPECT_EQ(offerwall->received.size(), 1u) << "the poll at about 3 s";

    queue("Offerwall", "Premium,A:2", Standins::PacketSource::Offerwall);
    // 200 s is well short of the 300 s interval that the first batch brought in, so the second
    // packet is still waiting on the server.
    seconds(200);
    EXPECT_EQ(offerwall->received.size(), 1u) << "a batch moves the heartbeat to 300 s";
    // The reset goes back to the short interval: 2 s now do what 200 s did not.
    packets().reset_get_packets_heartbeat_frequency();
    seconds(2);
    EXPECT_EQ(offerwall->received.size(), 2u);

    sign_out();
    queue("Offerwall", "Premium,A:3", Standins::PacketSource::Offerwall);
    packets().reset_get_packets_heartbeat_frequency();
    // Twice the slow interval passes while logged out, and the packet still arrives within 2 s of
    // the login. The same account signs in again, as the packet is queued under its id.
    seconds(600);
    sign_in(ACCOUNT);
    seconds(2);
    EXPECT_EQ(offerwall->received.size(), 3u) << "within a second or so of the login";
}

class SupportToolPacketsTest : public UserPacketsTest {
protected:
    // Operator actions are an option of the server and have to be given when the fixture builds
    // it, so the tests that need them get a class of their own.
    SupportToolPacketsTest() : UserPacketsTest({.operator_actions = true}) {}
};

TEST_F(UserPacketsTest, TheSupportToolsCallsAreRefusedUnlessTheOperatorAllowsThem) {
    // Both starting values are the opposite of what is expected, so the test also fails if the
    // callback never runs.
    std::pair<std::string, ErrorCode> added{"?", ErrorCode::None};
    packets().debug_add_packet(m_account, "CustomerService", R"({"rewards":"CurrencyPremium,A:500","message":"Hi"})",
                               [&](std::string id, ErrorCode code) { added = {id, code}; });
    settle_network();
    EXPECT_EQ(added.first, "");
    EXPECT_NE(added.second, ErrorCode::None);
    // The refusal must come before anything is written: an error code alone would not show that
    // the table was left untouched.
    EXPECT_TRUE(Server().Context().store.query("SELECT * FROM packets_queue").empty());
}

TEST_F(SupportToolPacketsTest, AddsReadsAndCancelsAPlayersPackets) {
    std::string id;
    packets().debug_add_packet(m_account, "CustomerService", R"({"rewards":"CurrencyPremium,A:5","message":"Hi"})",
                               [&](std::string new_id, ErrorCode code) {
                                   EXPECT_EQ(code, ErrorCode::None);
                                   id = std::move(new_id);
                               });
    settle_network();
    ASSERT_FALSE(id.empty());

    ErrorCode cancelled = ErrorCode::UnknownError;
    packets().debug_cancel_packet(m_account, id, [&](ErrorCode code) { cancelled = code; });
    settle_network();
    EXPECT_EQ(cancelled, ErrorCode::None);

    std::vector<UserPacketManager::HistoricalPacket> history;
    // The history keeps cancelled packets and flags them, whereas a poll leaves them out. A packet
    // that was cancelled before delivery is therefore cancelled but not consumed.
    packets().debug_get_user_history(m_account, [&](std::vector<UserPacketManager::HistoricalPacket> packets,
                                                    ErrorCode) { history = std::move(packets); });
    settle_network();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].PacketID, id);
    EXPECT_EQ(history[0].SystemType, "CustomerService");
    EXPECT_TRUE(history[0].IsCancelled);
    EXPECT_FALSE(history[0].IsConsumed);
    EXPECT_EQ(history[0].DateCreated, Engine::DateTime::from_unix_seconds(now()));
    poll();
    EXPECT_THAT(packets().PendingPackets, IsEmpty()) << "a cancelled packet is not handed out";
}

}  // namespace
}  // namespace Ostrik
