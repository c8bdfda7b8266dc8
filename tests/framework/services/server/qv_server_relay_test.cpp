/*
 * Tests the relays that wrap a server call, from the listener that sees an error to the repair and
 * resend that follow. A listener that finds an expired or invalid token hands its relay to
 * QVFixTokenThenResend, which asks the installed repair service for a new token, sends the relay
 * again and lets it finish a second time. A fake service stands in for the real one, so a test
 * decides when a repair ends and how. Later tests cover the features built on relays, the nonce
 * that secure actions fetch first, canned replies and the URLs behind the keys.
 */
#include "framework/services/server/qv_server_relay.h"

#include <algorithm>
#include <atomic>

#include <gmock/gmock.h>

#include "engine/device/settings.h"
#include "framework/services/packets/user_packet_manager.h"
#include "framework/services/server/general_relay.h"
#include "framework/services/server/get_geo_location.h"
#include "framework/services/server/get_user_attribution.h"
#include "framework/services/server/network_environment_manager.h"
#include "framework/services/server/qv_fix_token_then_resend.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/stand_in_fixture.h"
#include "support/test_server.h"

namespace Ostrik {
namespace {

using namespace Engine;
using Standins::ActionAccess;
using Standins::ActionReply;
using Standins::ActionRequest;
using ErrorCode = QVServerCall::ErrorCode;

/// Renews by asking the server for nothing: it counts, and answers when told to.
class FakeRepairService : public ITokenRepairService {
public:
    std::shared_ptr<QVAccount> MainAccount() const override { return nullptr; }
    void renew_token(const std::shared_ptr<QVAccount>&, Done done) override {
        // The callback is stored before the answer is given, because finish takes it from pending
        // and would otherwise call an empty function.
        ++renewals;
        pending = std::move(done);
        if (answer_at_once) finish(outcome);
    }
    void relogin(const std::shared_ptr<QVAccount>&, Done done) override {
        ++relogins;
        pending = std::move(done);
        if (answer_at_once) finish(outcome);
    }
    void finish(ErrorCode code) {
        // Pending is emptied before the callback runs, so a callback that leads to another repair
        // can store its own without losing it. The callback must be there: calling finish with no
        // repair open would invoke an empty function.
        const Done done = std::exchange(pending, nullptr);
        done(code, "");
    }

    int renewals = 0;
    int relogins = 0;
    // Set to false, a repair stays open until the test calls finish, which is how relays are made
    // to pile up behind it.
    bool answer_at_once = true;
    ErrorCode outcome = ErrorCode::None;
    Done pending;
};

// Installs the fake repair service, adds an action whose answer the tests can switch, and signs
// in. The actions and paths are added before the server starts, and signing in comes last.
class QVServerRelayTest : public Testing::StandInFixture {
protected:
    QVServerRelayTest() {
        QVFixTokenThenResend::set_service(repairs);
        // The answer is chosen anew for each request, so a test can change refusal or accepting
        // between a call and its resend.
        Router().add_action("test/refuse", [this](const ActionRequest&) {
            ++refusals;
            return accepting ? ActionReply::ok({{"fine", true}}) : ActionReply::error(refusal, "refused");
        });
        // A server that refuses the packet calls with the code of success.
        for (const char* path : {"/packets", "/packets/internal"}) {
            Router().add_http("POST", path, [](const Standins::HttpRequest&) {
                return Standins::HttpReply{.body = R"({"err":{"code":"0"}})"};
            });
        }
        start();
        sign_in("account-1");
    }

    /// A relay whose listener repairs as the features do: renew on 16, relogin on 17 and 29.
    std::shared_ptr<EndpointsRelay> send_repairing(std::vector<ErrorCode>& finishes) {
        auto relay = std::make_shared<EndpointsRelay>();
        // The relay comes in as an argument and is not captured, since a relay whose own event
        // held a pointer to it would never be freed. The two repair branches return without
        // recording anything, so finishes holds just the outcomes that no further repair followed.
        relay->on_call_finished_event.subscribe([&finishes](const std::shared_ptr<QVServerRelay>& finisher) {
            const auto endpoints = std::static_pointer_cast<EndpointsRelay>(finisher);
            if (endpoints->should_renew_token()) return QVFixTokenThenResend::renew(nullptr, finisher);
            if (endpoints->should_relogin()) return QVFixTokenThenResend::relogin(nullptr, finisher);
            finishes.push_back(finisher->ResponseErrorCode());
        });
        relay->send("CoreServer", std::make_shared<ValueMap>(ValueMap{{"action", "test/refuse"}}), true);
        return relay;
    }

    std::shared_ptr<FakeRepairService> repairs = std::make_shared<FakeRepairService>();
    // Atomic because the action handler uses these three while the test sets and reads them.
    std::atomic<int> refusals = 0;
    std::atomic<bool> accepting = false;
    std::atomic<int> refusal = 16;
};

TEST_F(QVServerRelayTest, ARelayIsRepairedOnceThenFinishesWithTheFinalError) {
    struct Case {
        int refusal;
        ErrorCode final_error;
    };
    // With 16 the relay is refused, renewed, resent and refused again, and then finishes as
    // ClientTokenExpired. With 29 it takes the same path through a login and ends as
    // ClientTokenInvalid. The changed code is what stops the listener from asking for another
    // repair.
    for (const Case test : {Case{16, ErrorCode::ClientTokenExpired}, Case{29, ErrorCode::ClientTokenInvalid}}) {
        refusal = test.refusal;
        refusals = 0;
        std::vector<ErrorCode> finishes;
        const auto relay = send_repairing(finishes);
        Testing::finish_pending_work();
        // The second round leaves room for the resend that the repair sets off during the first.
        Testing::finish_pending_work();
        EXPECT_THAT(finishes, testing::ElementsAre(test.final_error)) << test.refusal;
        EXPECT_EQ(refusals, 2) << "the first call and one resend";
        EXPECT_EQ(relay->ResponseErrorMessage(),
                  "Server returned error message: 'refused', error code " + std::to_string(test.refusal));
    }
    // These counters are not reset between the two cases, so one of each shows that 16 led to the
    // renewal and 29 to the login.
    EXPECT_EQ(repairs->renewals, 1);
    EXPECT_EQ(repairs->relogins, 1);
}

// One odd refusal, an err entry whose code is 0, goes through four callers: an endpoints relay, a
// general relay, and consuming and adding packets. All have to report UnknownServerError, because
// passing the 0 on would tell them that the call went well.
TEST_F(QVServerRelayTest, ARefusalWithTheCodeOfSuccessIsAnErrorToEveryCaller) {
    std::vector<ErrorCode> endpoints_codes;
    const auto endpoints = std::make_shared<EndpointsRelay>();
    endpoints->on_call_finished_event.subscribe([&](const std::shared_ptr<QVServerRelay>& finisher) {
        endpoints_codes.push_back(finisher->ResponseErrorCode());
    });
    endpoints->send("UserPackets", std::make_shared<ValueMap>(ValueMap{{"action", "get_packets"}}), true);

    const auto general = std::make_shared<GeneralRelay>();
    std::vector<int> general_codes;
    general->on_call_finished_event.subscribe(
        [&](const std::shared_ptr<GeneralRelay>& finisher) { general_codes.push_back(finisher->ResponseErrorCode()); });
    general->send("UserPackets", ValueMap{{"action", "get_packets"}});

    UserPacketManager& packets = UserPacketManager::Instance();
    // Starts empty, as the "?" below starts as a value no reply gives, so the checks can tell a
    // callback that ran from one that never did.
    std::optional<UserPacketManager::HandlePacketResult> consumed;
    ErrorCode consume_code = ErrorCode::None;
    packets.consume_pending_packets(
        [&](UserPacketManager::HandlePacketResult result, ErrorCode code) {
            consumed = std::move(result);
            consume_code = code;
        },
        std::vector<std::string>{"packet-1"});
    std::pair<std::string, ErrorCode> added{"?", ErrorCode::None};
    // Capturing starts before the call whose error line is looked for at the end.
    const Testing::LogCapture log;
    packets.debug_add_packet("account-1", "CustomerService", "{}",
                             [&](std::string id, ErrorCode code) { added = {std::move(id), code}; });
    Testing::finish_pending_work();

    EXPECT_THAT(endpoints_codes, testing::ElementsAre(ErrorCode::UnknownServerError));
    EXPECT_EQ(endpoints->ResponseErrorMessage(), "Server returned error code: 0");
    EXPECT_THAT(general_codes, testing::ElementsAre(static_cast<int>(ErrorCode::UnknownServerError)));
    EXPECT_EQ(consume_code, ErrorCode::UnknownServerError);
    // A failed call names the packets it was asked to consume as failed, so the caller knows which
    // ones are still open.
    ASSERT_TRUE(consumed && consumed->FailedIDs);
    EXPECT_THAT(*consumed->FailedIDs, testing::ElementsAre("packet-1"));
    EXPECT_EQ(added.first, "");
    EXPECT_EQ(added.second, ErrorCode::UnknownServerError);
    EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr(
                                  "UserPacketsManager: on_add_packet_finished_listener: The server code returned an "
                                  "error: (UnknownServerError) Server returned error code: 0")));
}

TEST_F(QVServerRelayTest, RelaysRefusedDuringARepairWaitForIt) {
    repairs->answer_at_once = false;
    std::vector<ErrorCode> finishes;
    const auto first = send_repairing(finishes);
    // Both relays are refused with 16, but the repair service is asked once: whichever comes
    // second waits for the repair already running.
    const auto second = send_repairing(finishes);
    Testing::finish_pending_work();
    EXPECT_EQ(repairs->renewals, 1);
    EXPECT_TRUE(QVFixTokenThenResend::IsRepairActive());

    // The server has to accept before the repair ends, because finish is what lets the waiting
    // relays be resent.
    accepting = true;
    repairs->finish(ErrorCode::None);
    Testing::finish_pending_work();
    EXPECT_THAT(finishes, testing::ElementsAre(ErrorCode::None, ErrorCode::None));
    EXPECT_FALSE(QVFixTokenThenResend::IsRepairActive());
    // The second relay has data of its own, so it was sent again and did not just share the
    // outcome of the first.
    EXPECT_EQ((*second->ResponseData())["fine"], Value(true));
}

TEST_F(QVServerRelayTest, AFailedRepairFinishesEveryWaitingRelay) {
    repairs->answer_at_once = false;
    std::vector<ErrorCode> finishes;
    send_repairing(finishes);
    send_repairing(finishes);
    Testing::finish_pending_work();
    repairs->finish(ErrorCode::ServerUserDoesntExist);
    // The relays report their own ClientTokenExpired and not the error of the repair. They have
    // finished by the time finish returns, with no further round of pending work.
    EXPECT_THAT(finishes, testing::ElementsAre(ErrorCode::ClientTokenExpired, ErrorCode::ClientTokenExpired));
    // Two refusals are the first call of each relay.
    EXPECT_EQ(refusals, 2) << "nothing was resent";
}

TEST_F(QVServerRelayTest, GeoLocationAndAttributionAnswerOnce) {
    std::vector<GeoLocationInfo> places;
    std::vector<AttributionInfo> attributions;
    GetGeoLocation::on_get_geo_location_finished_event.subscribe(
        [&](const GeoLocationInfo& info) { places.push_back(info); });
    GetUserAttribution::on_get_attribution_finished_event.subscribe(
        [&](const AttributionInfo& info) { attributions.push_back(info); });
    GetGeoLocation::get_current_geo_location();
    GetUserAttribution::get_user_ad_attribution();
    Testing::finish_pending_work();

    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].CountryCode, "US");
    EXPECT_TRUE(places[0].City);
    EXPECT_EQ(GetGeoLocation::CurrentGeoLocation().CountryCode, "US");
    ASSERT_EQ(attributions.size(), 1u);
    EXPECT_TRUE(attributions[0].IsOrganic);
    EXPECT_EQ(attributions[0].Provider, "organic");

    // Without a session token the next lookup fails, yet the listener still gets an answer, this
    // time without a country.
    QVServerCall::set_session_token("");
    GetGeoLocation::get_current_geo_location();
    Testing::finish_pending_work();
    ASSERT_EQ(places.size(), 2u) << "a failure answers too";
    EXPECT_FALSE(places[1].CountryCode);
    // The failed lookup leaves the last good location in place, so callers of CurrentGeoLocation
    // keep the earlier answer.
    EXPECT_EQ(GetGeoLocation::CurrentGeoLocation().CountryCode, "US");
}

TEST_F(QVServerRelayTest, ALapsedSessionIsRepairedForTheAttributionOnly) {
    std::vector<GeoLocationInfo> places;
    GetGeoLocation::on_get_geo_location_finished_event.subscribe(
        [&](const GeoLocationInfo& info) { places.push_back(info); });
    // The session ends on the server alone, and the client goes on sending the token it holds.
    Sessions().expire(QVServerCall::SessionToken());
    const Testing::LogCapture log;
    GetGeoLocation::get_current_geo_location();
    Testing::finish_pending_work();
    Testing::finish_pending_work();
    ASSERT_EQ(places.size(), 1u);
    EXPECT_FALSE(places[0].CountryCode);
    // An expired token would let a relay ask for a renewal, but the location lookup logs the error
    // and answers empty at once.
    EXPECT_EQ(repairs->renewals + repairs->relogins, 0);
    EXPECT_THAT(
        log.Errors(),
        testing::Contains(testing::HasSubstr(
            "GetGeoLocation: on_geo_location_finished_listener: call failed with error: (ServerTokenExpired)")));
}

TEST_F(QVServerRelayTest, AttributionRefusedForEverIsRepairedOnce) {
    std::vector<AttributionInfo> attributions;
    GetUserAttribution::on_get_attribution_finished_event.subscribe(
        [&](const AttributionInfo& info) { attributions.push_back(info); });
    // The fake service reports success without bringing a new token, so the resend meets the same
    // expired session. The limit of one repair for a relay is what ends this, with one renewal and
    // one empty answer.
    Sessions().expire(QVServerCall::SessionToken());
    GetUserAttribution::get_user_ad_attribution();
    Testing::finish_pending_work();
    Testing::finish_pending_work();
    ASSERT_EQ(attributions.size(), 1u);
    EXPECT_FALSE(attributions[0].IsOrganic);
    EXPECT_FALSE(attributions[0].Provider);
    EXPECT_EQ(repairs->renewals, 1);
}

TEST(AttributionInfo, OrganicIgnoresCase) {
    EXPECT_TRUE(AttributionInfo("Organic", std::nullopt).IsOrganic);
    const AttributionInfo missing(std::nullopt, std::nullopt);
    EXPECT_FALSE(missing.IsOrganic);
    // Built from missing values, the provider is an empty string, while the info given after a
    // failed call above has no provider at all.
    EXPECT_EQ(missing.Provider, "");
}

class QVServerRelayNonceTest : public Testing::StandInFixture {
protected:
    // The server is not started here, so that a test can still add or replace actions before it
    // calls start itself.
    QVServerRelayNonceTest() {
        Router().add_action("test/secure", [](const ActionRequest& request) {
            return ActionReply::ok({{"account", request.AccountID()}});
        });
    }
};

TEST_F(QVServerRelayNonceTest, ASecureActionFetchesANonceFirst) {
    start();
    sign_in("account-1");
    auto relay = std::make_shared<EndpointsRelay>();
    // Set before send, this makes the relay ask for a nonce first and then send the action with
    // it. The listener must hear of the action alone, hence the single finish below.
    relay->set_requires_nonce(true);
    int finishes = 0;
    relay->on_call_finished_event.subscribe([&](const std::shared_ptr<QVServerRelay>&) { ++finishes; });
    relay->send("AccountsManager", std::make_shared<ValueMap>(ValueMap{{"action", "test/secure"}}), true);
    Testing::finish_pending_work();
    Testing::finish_pending_work();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(relay->ResponseErrorCode(), ErrorCode::None) << relay->ResponseErrorMessage();
    EXPECT_EQ((*relay->ResponseData())["account"], Value("account-1"));
    EXPECT_FALSE(relay->Nonce().empty());

    // Sending again reuses the nonce the relay already holds, and the server takes a nonce once.
    relay->send();  // the nonce is spent
    Testing::finish_pending_work();
    EXPECT_EQ(relay->ResponseErrorCode(), ErrorCode::ServerTokenInvalid);
}

TEST_F(QVServerRelayNonceTest, ThreeFailedNonceRequestsFinishWithMissingNonce) {
    std::atomic<int> requests = 0;
    // Takes the place of the server's own nonce action and refuses every request, counting as it
    // goes.
    Router().add_action(
        "secure_system/get_nonce",
        [&requests](const ActionRequest&) {
            ++requests;
            return ActionReply::error(13, "no");
        },
        ActionAccess::Signed);
    start();
    sign_in("account-1");
    auto relay = std::make_shared<EndpointsRelay>();
    relay->set_requires_nonce(true);
    relay->send("AccountsManager", std::make_shared<ValueMap>(ValueMap{{"action", "test/secure"}}), true);
    // Each try starts after the one before has failed, so one round may not be enough; four cover
    // the three tries and the finish.
    for (int round = 0; round < 4; ++round) Testing::finish_pending_work();
    EXPECT_EQ(requests, 3);
    // The relay reports that the nonce is missing and not the 13 of the last refusal, so a caller
    // can tell that its action was never sent.
    EXPECT_EQ(relay->ResponseErrorCode(), ErrorCode::ServerMissingNonce);
    EXPECT_EQ(relay->ResponseErrorMessage(), "Could not get a nonce for secure server call.");
}

TEST(EndpointsRelay, CannedRepliesAndUnknownKeys) {
    const Testing::Sandbox sandbox;
    Settings::set("server.url", "http://127.0.0.1:1");
    auto relay = std::make_shared<EndpointsRelay>();
    // The canned reply would ask for a renewal, but the key is looked up first and its failure
    // wins.
    relay->send("NoSuchKey", nullptr, false, Value(ValueMap{{"code", 16}}));
    EXPECT_EQ(relay->ResponseErrorCode(), ErrorCode::CallFailed) << "an unknown key connects nothing";

    auto canned = std::make_shared<EndpointsRelay>();
    // A canned reply is handled inside send, so no pending work has to be finished before the
    // checks. The code may be text, "16" reading as 16, and a reply without msg gets a fixed
    // message in its place.
    canned->send("CoreServer", nullptr, false, Value(ValueMap{{"success", false}, {"code", "16"}}));
    EXPECT_TRUE(canned->should_renew_token());
    EXPECT_EQ(canned->ResponseErrorMessage(), "Could not parse error message");
    // The same relay is used again, and the new reply replaces the state left by the first.
    canned->send("CoreServer", nullptr, false, Value(ValueMap{{"code", 29}, {"msg", "m"}}));
    EXPECT_TRUE(canned->should_relogin());
}

TEST(GetNonce, ACannedNonceStillNeedsAConnection) {
    const Testing::Sandbox sandbox;
    const Testing::LogCapture log;
    // With no server URL the connection cannot be made, which is the point here: the canned nonce
    // below would otherwise be used.
    Settings::set("server.url", "");
    GetNonce::set_unit_test_response_data(Value(ValueMap{{"success", true}, {"data", ValueMap{{"nonce", "n-1"}}}}));
    auto nonce = std::make_shared<GetNonce>("test/secure");
    int finishes = 0;
    nonce->on_call_finished_event.subscribe([&](const std::shared_ptr<QVServerRelay>&) { ++finishes; });
    nonce->send();
    // The listener is told even though nothing was sent, and before send returns, so a caller
    // waiting on the event is not left hanging.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(nonce->Nonce(), "") << "without a connection there is no nonce, canned or not";
    EXPECT_THAT(log.Errors(),
                testing::Contains(testing::HasSubstr("GetNonce: send: Failed to create Dispatch connection!")));
}

TEST(GeneralRelay, TakesAUrlOrAKeyAndKeepsTheReplyRaw) {
    const Testing::Sandbox sandbox;
    Testing::TestServer server;
    // The wildcard serves both the longer URL given in full and the one that the key stands for.
    server.answer("/metrics/events/*", {.body = "raw", .headers = {{"Last-Modified", "then"}}});
    Settings::set("server.url", server.url());
    std::vector<std::shared_ptr<GeneralRelay>> finished;
    const auto collect = [&](const std::shared_ptr<GeneralRelay>& relay) { finished.push_back(relay); };
    auto by_url = std::make_shared<GeneralRelay>();
    by_url->on_call_finished_event.subscribe(collect);
    // The first argument may be a URL or a key. This call asks for GET, which leaves the one
    // below, sent without a method, as the single POST.
    by_url->send(server.url("/metrics/events/bulk"), ValueMap{{"method", "GET"}});
    auto by_key = std::make_shared<GeneralRelay>();
    by_key->on_call_finished_event.subscribe(collect);
    by_key->send("QVMetricsEvents", ValueMap{{"body", "{}"}}, {{"Authorization", "Bearer x"}});
    auto unknown = std::make_shared<GeneralRelay>();
    unknown->on_call_finished_event.subscribe(collect);
    // A key that cannot be resolved still finishes the relay, with CallFailed, so all three calls
    // reach the list.
    unknown->send("NoSuchKey", ValueMap{});
    Testing::finish_pending_work();

    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(unknown->ResponseErrorCode(), static_cast<int>(GeneralRelay::ErrorCode::CallFailed));
    for (const auto& relay : {by_url, by_key}) {
        EXPECT_EQ(relay->ResponseErrorCode(), 0) << relay->ResponseErrorMessage();
        ASSERT_TRUE(relay->ResponseData());
        // The body is kept as bytes and is not parsed, so text that is not JSON is no error here.
        EXPECT_EQ(as_text(*relay->ResponseData()), "raw");
        EXPECT_EQ(relay->ResponseHeader().at("Last-Modified"), "then");
    }
    // The two calls run side by side, so their requests arrive in either order.
    const auto requests = server.Requests();
    const auto posted =
        std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.method == "POST"; });
    // Guards the dereference below, as the search gives the end when no POST arrived.
    ASSERT_NE(posted, requests.end());
    EXPECT_EQ(posted->headers.at("authorization"), "Bearer x");
}

TEST(NetworkURLConfigurations, EveryKeyPointsAtOurServerInEveryEnvironment) {
    // Capturing starts before the first lookup, so an error logged for any key below fails the
    // test at the end.
    const Testing::LogCapture log;
    Settings::set("server.url", "https://127.0.0.1:5");
    // The key decides the scheme. This one swaps the https of the setting for qvs, which makes
    // connect choose the QV dispatcher, and that turns it back into https. The metrics key keeps
    // https and so gets plain HTTP dispatch.
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("Ostrik.CloudSave"), "qvs://127.0.0.1:5/cloud");
    EXPECT_EQ(NetworkEnvironmentManager::get_current_url("QVMetricsEvents"), "https://127.0.0.1:5/metrics/events/");
    for (const char* key :
         {"AccountsManager", "Ostrik.CloudSave", "UserPackets", "UserPacketsInternal", "NetworkServices", "CoreServer",
          "SocialApi", "JWTAuth", "QVMetricsSession", "QVMetricsEvents"}) {
        // Each key has to list four URLs; a key added to the configurations is checked only if it
        // is named in this list too.
        EXPECT_EQ(NetworkEnvironmentManager::get_available_system_urls(key).size(), 4u) << key;
    }
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Ostrik
