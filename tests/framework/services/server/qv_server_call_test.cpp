#include "framework/services/server/qv_server_call.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/register_types.h"
#include "engine/core/data/json.h"
#include "engine/device/settings.h"
#include "framework/services/device/user_ids.h"
#include "framework/services/server/data_encryptor.h"
#include "framework/services/server/message_auth.h"
#include "standins/install.h"
#include "support/frames.h"
#include "support/stand_in_fixture.h"
#include "support/test_server.h"

namespace Ostrik {
namespace {

using namespace Engine;
using Standins::ActionAccess;
using Standins::ActionReply;
using Standins::ActionRequest;
using testing::HasSubstr;
using testing::Not;
using ErrorCode = QVServerCall::ErrorCode;

int code_of(const Value& result) {
    // A result without a numeric code gives -1, so it can be mistaken neither for success, which
    // is 0, nor for one of the expected errors.
    return static_cast<int>(result["code"].as_int64().value_or(-1));
}

// Adds two actions that differ in access before the server starts. The signed one runs without a
// session and then reports an empty account, while the other, added with the default access, is
// refused unless a valid session comes with the call.
class QVServerCallTest : public Testing::StandInFixture {
protected:
    QVServerCallTest() {
        Router().add_action(
            "test/echo",
            [](const ActionRequest& request) {
                return ActionReply::ok({{"account", request.AccountID()}, {"said", request.text("say")}});
            },
            ActionAccess::Signed);
        Router().add_action("test/mine", [](const ActionRequest& request) {
            return ActionReply::ok({{"account", request.AccountID()}});
        });
        start();
    }
};

TEST_F(QVServerCallTest, PlainSignedCallRoundTrips) {
    // The query is handed over as a shared pointer so the test can look at it afterwards. The
    // value mixes characters that are reserved in a query with one outside ASCII, which puts
    // escaping to the test along with the signature.
    auto query = std::make_shared<ValueMap>(ValueMap{{"odd", "a b&c=d/é"}});
    const Value result = call({{"action", "test/echo"}, {"say", "hello"}}, false, "/core", {}, query);

    ASSERT_TRUE(result["success"].as_bool().value_or(false)) << Json::write(result);
    EXPECT_EQ(result["data"]["said"], Value("hello"));
    // Nobody has signed in, so the signature alone carried the call and there is no account to
    // report.
    EXPECT_EQ(result["data"]["account"], Value(""));
    EXPECT_TRUE(result["server_time"].as_date());
    // The caller's dictionary holds what was added, in order, the signature last.
    std::vector<std::string> names;
    for (const auto& [name, value] : *query) names.push_back(name);
    EXPECT_THAT(names, testing::ElementsAre("odd", "app_id", "nonce", "revision", "key"));
}

TEST_F(QVServerCallTest, EncryptedCallCarriesTheSessionsAccount) {
    sign_in("account-1");
    // The token among the parameters is not a real one, yet the call succeeds as account-1, so the
    // account comes from the session that sign_in opened.
    const Value result = call({{"action", "test/mine"}, {"session_token", "kept out"}}, true);

    ASSERT_TRUE(result["success"].as_bool().value_or(false)) << Json::write(result);
    EXPECT_EQ(result["data"]["account"], Value("account-1"));
}

TEST_F(QVServerCallTest, ServerRefusesWhatItCannotTrust) {
    const std::string token = sign_in("account-1");
    // The session belongs to account-1, so naming account-2 in the parameters is refused with 13
    // and does not switch accounts.
    EXPECT_EQ(code_of(call({{"action", "test/mine"}, {"qv_id", "account-2"}}, true)), 13) << "another's account";

    Sessions().open("account-2", DataEncryptor::AesKey(), MessageAuth::SigningKey());
    // A plain call can carry its token among the parameters. The same bad token ends an action
    // that needs a session with 17, while the signed action below ignores it and runs with no
    // account.
    EXPECT_EQ(code_of(call({{"action", "test/mine"}, {"session_token", "not-a-token"}}, false)), 17);
    EXPECT_EQ(call({{"action", "test/echo"}, {"session_token", "not-a-token"}}, false)["data"]["account"], Value(""))
        << "a signed action goes on without the session";
    EXPECT_EQ(call({{"action", "test/echo"}, {"session_token", token}}, false)["data"]["account"], Value("account-1"));
    EXPECT_EQ(code_of(call({{"action", "test/mine"}}, false)), 17) << "a session action without a session";
    EXPECT_EQ(code_of(call({{"action", "internal/add_packet"}}, true)), 13) << "operator actions are off";
    EXPECT_EQ(code_of(call({{"action", "test/unknown"}}, true)), 1);

    const Bytes real_key = MessageAuth::SigningKey();
    // The signing key is shared by the whole process, so it is kept aside first and put back right
    // after this one call. Left in place, it would make the encrypted calls below fail for their
    // MAC and hide the codes they are there to check.
    MessageAuth::set_signing_key(secure_random_bytes(64));
    EXPECT_EQ(code_of(call({{"action", "test/mine"}}, true)), 29) << "a forged MAC";
    MessageAuth::set_signing_key(real_key);

    Sessions().expire(token);
    // An expired token gives 16 and an unknown one 17. Callers rely on the difference, because the
    // first is repaired by a renewal and the second by a new login.
    EXPECT_EQ(code_of(call({{"action", "test/mine"}}, true)), 16);
    QVServerCall::set_session_token("made-up");
    EXPECT_EQ(code_of(call({{"action", "test/mine"}}, true)), 17);
}

TEST_F(QVServerCallTest, ForgedPlainSignatureIsRefused) {
    // The request is posted by hand because QVServerCall adds its own key to the query, and these
    // two cases need a key that does not match and no key at all. They are answered with 6 and 3.
    httplib::Client client("127.0.0.1", Server().Port());
    const std::string body = R"({"action":"test/echo","say":"hi"})";
    const auto reply = client.Post("/core?&app_id=vorskzuvo&key=aZ.........../", body, "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(Json::parse_map(reply->body)->at("err")["code"], Value(6));
    const auto unsigned_reply = client.Post("/core?&app_id=vorskzuvo", body, "application/json");
    EXPECT_EQ(Json::parse_map(unsigned_reply->body)->at("err")["code"], Value(3));
}

TEST_F(QVServerCallTest, EncryptedCallWithoutTokenFailsWithoutTraffic) {
    QVServerCall::set_session_token("");
    const Value result = call({{"action", "test/mine"}}, true, "/core", "a-nonce");
    // The call is given a nonce and still ends with 80001, so a nonce does not stand in for the
    // session token.
    EXPECT_EQ(code_of(result), 80001);
    EXPECT_EQ(result["msg"], Value("Session token is empty."));
}

TEST_F(QVServerCallTest, EncryptedCallsWaitForAPendingRenewal) {
    sign_in("account-1");
    // The result is captured by reference and stays empty until the call reports, which lets the
    // test tell a waiting call from a finished one. The local pointer is gone when this lambda
    // returns, so a waiting call has to stay alive without its caller.
    const auto start = [](std::optional<Value>& result) {
        auto call = std::make_shared<QVServerCall>(Settings::get("server.url") + "/core", nullptr,
                                                   std::make_shared<ValueMap>(ValueMap{{"action", "test/mine"}}), true);
        call->on_call_finished_event.subscribe(
            [&result](const std::shared_ptr<QVServerCall>&, const Value& reply) { result = reply; });
        call->connect();
    };
    QVServerCall::set_session_token_renew_pending(true);
    std::optional<Value> renewed, abandoned;
    start(renewed);
    Testing::run_seconds(2.5);
    EXPECT_FALSE(renewed) << "held while the renewal runs";
    QVServerCall::set_session_token_renew_pending(false);
    // Clearing the flag is followed by 1.5 seconds of frames, which gives the held call time to
    // notice before pending work is finished.
    Testing::run_seconds(1.5);
    Testing::finish_pending_work();
    ASSERT_TRUE(renewed);
    EXPECT_EQ(code_of(*renewed), 0);

    QVServerCall::set_session_token_renew_pending(true);
    start(abandoned);
    // The wait has a limit. With the flag still set the call is waiting after 9 seconds, and by 11
    // it has given up with 80001, the same code as for a missing token.
    Testing::run_seconds(9);
    EXPECT_FALSE(abandoned);
    Testing::run_seconds(2);
    ASSERT_TRUE(abandoned);
    EXPECT_EQ(code_of(*abandoned), 80001);
}

TEST_F(QVServerCallTest, TrafficLogHoldsNoTokenOrPassword) {
    const std::string token = sign_in("account-1");
    // The secrets sit at two depths, one at the top and one inside a map, a list and another map,
    // so a filter that looks at the top level alone would let deep-secret through.
    call({{"action", "test/echo"},
          {"password", "hunter22"},
          {"nested", ValueMap{{"data", ValueList{ValueMap{{"refresh_token", "deep-secret"}}}}}}},
         false);
    call({{"action", "test/mine"}}, true);
    const std::string log = Testing::network_log();
    // This check gives the three below their meaning, since an empty log would pass them all.
    EXPECT_THAT(log, HasSubstr("test/echo"));
    EXPECT_THAT(log, Not(HasSubstr(token)));
    EXPECT_THAT(log, Not(HasSubstr("hunter22")));
    EXPECT_THAT(log, Not(HasSubstr("deep-secret")));
}

// Answers that no sound server gives must end the call with their code, never hang or crash it.
TEST(QVServerCallFaults, BrokenServersGiveTheirCodes) {
    // There is no fixture here, so the setup it would do is done by hand before the first call is
    // built.
    const Testing::Sandbox sandbox;
    App::register_types();
    Standins::install();
    UserIDs::initialize();
    Testing::TestServer server;
    server.answer("/status", {.status = 500, .body = "{}"});
    server.answer("/garbage", {.body = "x", .fault = Testing::TestServer::Fault::Garbage});
    server.answer("/cut", {.body = std::string(400, 'a'), .fault = Testing::TestServer::Fault::CutShort});
    // The body is cut off inside its JSON and holds a token, so the parse error can be checked for
    // quoting what it could not read.
    server.answer("/text", {.body = R"({"data":{"session_token":"leak-me")"});
    server.answer("/stall", {.body = "{}", .fault = Testing::TestServer::Fault::Stall});

    // Runs one call to its end and returns its reply. Finishes are counted because a call that
    // reports twice would leave a good result behind and go unnoticed. The callback writes to
    // locals, so the call must be over before this returns.
    const auto run = [](const std::string& url) {
        auto call =
            std::make_shared<QVServerCall>(url, nullptr, std::make_shared<ValueMap>(ValueMap{{"action", "a/b"}}));
        Value result;
        int finishes = 0;
        call->on_call_finished_event.subscribe([&](const std::shared_ptr<QVServerCall>&, const Value& reply) {
            result = reply;
            ++finishes;
        });
        call->connect();
        Testing::finish_pending_work();
        EXPECT_EQ(finishes, 1) << url;
        return result;
    };
    // Failures to get a whole answer share 80002: no connection, garbage, a body cut short and
    // silence. A complete answer with an error status gives that status as the code, and one that
    // arrives but does not parse gives 80007.
    EXPECT_EQ(code_of(run("http://127.0.0.1:1/dead")), 80002);
    EXPECT_EQ(code_of(run(server.url("/status"))), 500);
    EXPECT_EQ(code_of(run(server.url("/garbage"))), 80002);
    EXPECT_EQ(code_of(run(server.url("/cut"))), 80002);
    EXPECT_EQ(code_of(run(server.url("/missing"))), 404);
    const Value garbled = run(server.url("/text"));
    EXPECT_EQ(code_of(garbled), 80007);
    EXPECT_THAT(garbled["msg"].to_string(), Not(HasSubstr("leak-me")));
    EXPECT_EQ(code_of(run(server.url("/stall"))), 80002) << "a silent server times out";
}

// Builds a binary reply as two bytes of version, four bytes of MAC length, the MAC and the
// payload, with the numbers high byte first. Version 1 and length 32 give 00 01 00 00 00 20. The
// length is passed apart from the MAC so that a test can make the header disagree with what
// follows.
Bytes binary_reply(std::uint16_t version, std::int32_t mac_length, ByteView mac, ByteView payload) {
    Bytes out = {static_cast<std::uint8_t>(version >> 8), static_cast<std::uint8_t>(version)};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(mac_length >> shift));
    out.insert(out.end(), mac.begin(), mac.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

TEST(QVServerCallReplies, EachMalformedReplyHasItsCode) {
    const Bytes payload = DataEncryptor::encrypt_with(DataEncryptor::AesKey(), as_bytes(R"({"data":{"a":1}})"));
    // The MAC is taken over the encrypted payload, so it can be checked before anything is
    // decrypted.
    const Bytes mac = MessageAuth::hmac_sha256(payload, MessageAuth::SigningKey());
    const Bytes wrong_mac(32, 7);
    const Bytes bad_iv = [&] {
        Bytes copy = payload;
        copy[2] = 0x7F;  // an IV length of about two billion
        return copy;
    }();
    // The damaged payload gets a matching MAC of its own. With the old one the case would stop at
    // the MAC check, which gives the same 80006, and would say nothing about the IV length.
    const Bytes bad_iv_mac = MessageAuth::hmac_sha256(bad_iv, MessageAuth::SigningKey());
    struct Case {
        const char* what;
        bool binary;
        Bytes body;
        int code;
    };
    // An err entry is judged before data and key. Its code is passed on when it is a number other
    // than zero, so "16" gives 16, while 0, "0" and "0." give 80010 because a refusal must not
    // read as success. A code that is no number gives 80009 even with a message beside it. In the
    // binary rows, three bytes cannot hold the six-byte header, and a MAC length that is negative
    // or runs past the body gives 80007 before a MAC is compared.
    const Case cases[] = {
        {"empty", false, {}, 80004},
        {"not JSON", false, to_bytes("{"), 80007},
        {"err not an object", false, to_bytes(R"({"err":1})"), 80008},
        {"err code not a number", false, to_bytes(R"({"err":{"code":"x"}})"), 80009},
        {"err with a message only", false, to_bytes(R"({"err":{"msg":"no"}})"), 80010},
        {"err without anything", false, to_bytes(R"({"err":{}})"), 80010},
        {"err with a code", false, to_bytes(R"({"err":{"code":"16","msg":"old"}})"), 16},
        {"err with the code of success", false, to_bytes(R"({"err":{"code":"0"}})"), 80010},
        {"err with the code of success as a fraction", false, to_bytes(R"({"err":{"code":"0."}})"), 80010},
        {"err with the number 0 and a message", false, to_bytes(R"({"err":{"code":0,"msg":"no"}})"), 80010},
        {"err code not a number, with a message", false, to_bytes(R"({"err":{"code":[],"msg":"no"}})"), 80009},
        {"no data", false, to_bytes(R"({"key":"x"})"), 80011},
        {"data a list", false, to_bytes(R"({"data":[1],"key":"x"})"), 80013},
        {"no key", false, to_bytes(R"({"data":{}})"), 80012},
        {"a wrong key", false, to_bytes(R"({"data":{},"key":"aZ12345678901"})"), 80014},
        {"a key cut short", false, to_bytes(R"({"data":{},"key":"aZ1"})"), 80014},
        {"binary version", true, binary_reply(2, 32, mac, payload), 80005},
        {"binary short", true, Bytes{0, 1, 0}, 80007},
        {"MAC length too long", true, binary_reply(1, 0x7FFFFFFF, mac, payload), 80007},
        {"MAC length negative", true, binary_reply(1, -4, mac, payload), 80007},
        {"MAC wrong", true, binary_reply(1, 32, wrong_mac, payload), 80006},
        {"MAC of another length", true, binary_reply(1, 16, mac, payload), 80006},
        {"IV length out of bounds", true, binary_reply(1, 32, bad_iv_mac, bad_iv), 80006},
        {"binary good", true, binary_reply(1, 32, mac, payload), 0},
    };
    for (const Case& test : cases) {
        // Status 200 is used for all rows, so the code in the result comes from the body and its
        // type alone.
        const auto reading =
            QVServerCall::read_reply(200, test.binary ? "application/x-binary" : "text/plain", test.body);
        EXPECT_EQ(code_of(reading.result), test.code) << test.what << ": " << Json::write(reading.result);
    }
    const auto text_of = [](std::string_view reply) {
        return QVServerCall::read_reply(200, "", to_bytes(reply)).result["msg"].to_string();
    };
    // When err has no code the text shows the smallest 32-bit integer in its place, although the
    // result itself carries 80010. A code that is present but unreadable shows as 80009.
    EXPECT_EQ(text_of(R"({"err":{"msg":"no"}})"), "Server returned error message: 'no', error code -2147483648");
    EXPECT_EQ(text_of(R"({"err":{"code":"x","msg":"no"}})"), "Server returned error message: 'no', error code 80009");
    EXPECT_EQ(text_of(R"({"err":{"code":"x"}})"), "Server returned error code that wasn't convertible to int: 'x'");
    EXPECT_EQ(text_of(R"({"err":{"code":"0"}})"), "Server returned error code: 0");
}

TEST(QVServerCallReplies, EmptyDataListIsAnEmptyDictionary) {
    const Bytes payload = DataEncryptor::encrypt_with(DataEncryptor::AesKey(), as_bytes(R"({"data":[]})"));
    const Bytes mac = MessageAuth::hmac_sha256(payload, MessageAuth::SigningKey());
    // The content type is matched without regard to case. An empty list is taken as an empty
    // dictionary, whereas a list with something in it, such as [1] in the table above, is refused
    // with 80013.
    const auto reading = QVServerCall::read_reply(200, "Application/X-Binary", binary_reply(1, 32, mac, payload));
    EXPECT_EQ(reading.result["success"], Value(true));
    EXPECT_TRUE(reading.result["data"].IsMap());
    EXPECT_TRUE(reading.was_binary);
}

TEST(QVServerCallReplies, WithoutSecretsFiltersEveryDepth) {
    const Value masked = QVServerCall::without_secrets(
        ValueMap{{"SessionToken", "a"},
                 {"target_accounts", ValueList{ValueMap{{"qv_id", "q"}, {"Password", "b"}}}},
                 {"data", ValueMap{{"refresh_token", "c"}, {"kept", 1}}}});
    // Secret entries are removed whole, name included, and not blanked out. Both SessionToken and
    // refresh_token go, so the match does not hang on one spelling, and what remains keeps its
    // order.
    EXPECT_EQ(Json::write(masked), R"({"target_accounts":[{"qv_id":"q"}],"data":{"kept":1}})");
}

}  // namespace
}  // namespace Ostrik
