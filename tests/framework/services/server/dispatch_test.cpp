/*
 * Exercises the dispatch layer at three levels: a URL's scheme choosing the dispatcher, real HTTP
 * traffic against a local test server, and an in-memory bus that needs no network. The HTTP tests
 * share one shape: callbacks append replies to a list, pending work is finished, and then the list
 * is checked without assuming which call ended first. The last test drives the request object
 * alone and sends nothing.
 */
#include "framework/services/server/dispatch.h"

#include <gmock/gmock.h>

#include "framework/services/server/dispatch_http.h"
#include "framework/services/server/dispatch_memory.h"
#include "framework/services/server/dispatch_qv_server.h"
#include "framework/services/server/http_call.h"
#include "support/frames.h"
#include "support/sandbox.h"
#include "support/test_server.h"

namespace Ostrik {
namespace {

using namespace Engine;

TEST(Dispatch, SchemesChooseTheDispatcher) {
    const auto studio = std::dynamic_pointer_cast<DispatchQVServer>(Dispatch::connect("qvs://host.example/a/b", "x"));
    ASSERT_TRUE(studio);
    // The qvs scheme selects the dispatcher and is then rewritten to https, while host and path
    // stay as given.
    EXPECT_EQ(studio->ServerUrl(), "https://host.example/a/b");
    EXPECT_TRUE(std::dynamic_pointer_cast<DispatchHttp>(Dispatch::connect("http://host.example", "Name")));
    // The name given to connect is lowercased, so "Name" comes back as "name".
    EXPECT_EQ(Dispatch::connect("http://host.example", "Name")->NetworkName(), "name");
    EXPECT_FALSE(Dispatch::connect("ftp://host.example", "x"));
    EXPECT_FALSE(Dispatch::connect("", "x"));
    EXPECT_FALSE(Dispatch::connect("mem://bus", "x")) << "no in-memory prototype is registered";
}

TEST(DispatchHttp, GetsWithEscapedQueryAndPostsWithHeaders) {
    const Testing::Sandbox sandbox;
    Testing::TestServer server;
    server.answer("/get", {.body = "got"});
    server.answer("/post", {.status = 201, .body = "made", .headers = {{"x-amz-version-id", "7"}}});
    const auto dispatch = Dispatch::connect(server.url("/get"), "metrics");
    dispatch->set_control("Authorization", "Bearer t");
    std::vector<Value> replies;
    dispatch->send(ValueMap{{"method", "GET"}, {"a", 1}, {"b", "x y&z"}},
                   [&](const Value& reply) { replies.push_back(reply); });
    const auto poster = Dispatch::connect(server.url("/post"), "metrics");
    poster->set_control("Authorization", "Bearer t");
    poster->send(ValueMap{{"body", "hello"}}, [&](const Value& reply) { replies.push_back(reply); });
    Testing::finish_pending_work();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Two dispatchers send side by side, so the requests are told apart by target and not by
    // position.
    const auto& get = requests[0].target == "/post" ? requests[1] : requests[0];
    const auto& post = requests[0].target == "/post" ? requests[0] : requests[1];
    // The method entry steers the call and stays out of the query. The other entries are each
    // appended as &name=value, which is why the query begins with ?&, and the space and ampersand
    // in b become %20 and %26.
    EXPECT_EQ(get.target, "/get?&a=1&b=x%20y%26z");
    EXPECT_FALSE(get.headers.contains("authorization")) << "headers go only with POST";
    EXPECT_EQ(post.body, "hello");
    EXPECT_EQ(post.headers.at("authorization"), "Bearer t");
    ASSERT_EQ(replies.size(), 2u);
    for (const Value& reply : replies) EXPECT_EQ(reply["code"], Value(0)) << "any success reads as one";
}

TEST(DispatchHttp, FailuresCarryTheirCodes) {
    const Testing::Sandbox sandbox;
    Testing::TestServer server;
    std::vector<Value> replies;
    const auto collect = [&](const Value& reply) { replies.push_back(reply); };
    Dispatch::connect(server.url("/missing"), "x")->send(ValueMap{}, collect);
    Dispatch::connect("http://127.0.0.1:1/", "x")->send(ValueMap{}, collect);
    Dispatch::connect(server.url("/put"), "x")->send(ValueMap{{"method", "PUT"}}, collect);
    Testing::finish_pending_work();
    ASSERT_EQ(replies.size(), 3u);
    std::vector<int> codes;
    // A code that is missing or not a number turns into -1, which matches none of the expected
    // values.
    for (const Value& reply : replies) codes.push_back(static_cast<int>(reply["code"].as_int64().value_or(-1)));
    // 404 is the status for a path the server has no answer for, 80002 a connection that could not
    // be made, and 2 the method PUT. The calls may end in any order.
    EXPECT_THAT(codes, testing::UnorderedElementsAre(404, 80002, 2));
}

TEST(DispatchMemory, ASendReachesEveryNamedDispatcher) {
    // The mem scheme yields nothing until this handler is registered, as the first test checks.
    Dispatch::register_handler(std::make_shared<DispatchMemory>());
    const auto listener = Dispatch::listen("mem://bus");
    ASSERT_TRUE(listener);
    EXPECT_FALSE(Dispatch::listen("mem://bus")) << "one listener to a name";
    const auto sender = Dispatch::connect("mem://bus", "Sender");
    ASSERT_TRUE(sender);
    EXPECT_TRUE(sender->is_connected());
    int heard = 0;
    // The callback adds 1 for a message whose hello is 1, so the total counts deliveries: one
    // send, two dispatchers updated, 2 heard.
    sender->send(ValueMap{{"hello", 1}}, [&](const Value& message) { heard += message["hello"] == Value(1); });
    EXPECT_EQ(heard, 0) << "nothing before an update";
    listener->update();
    sender->update();
    EXPECT_EQ(heard, 2) << "the sender hears its own message too";
    sender->disconnect();
    EXPECT_FALSE(sender->is_connected());
    // Disconnecting the sender is not local to it, as the listener on the same name reports
    // unconnected too.
    EXPECT_FALSE(listener->is_connected());
}

TEST(HttpCallRequest, UrlsAndHeaders) {
    HttpCallRequest request("ftp://x.example", HttpMethods::GET);
    // A URL refused at construction leaves the string empty, while one refused later leaves the
    // previous URL in place.
    EXPECT_EQ(request.UrlStr(), "");
    request.set_url_str("https://x.example/a");
    request.set_url_str("not a url");
    EXPECT_EQ(request.UrlStr(), "https://x.example/a");
    // Names and values are trimmed and names compare without case, so the next line adds a second
    // value to this header. get_header gives the first value alone; the string forms join both
    // with a comma.
    request.set_header(" Content-Type ", " text/plain ");
    request.add_header("content-type", "more");
    EXPECT_EQ(request.get_header("CONTENT-TYPE"), "text/plain");
    EXPECT_EQ(request.get_header_as_string("content-type"), "text/plain, more");
    EXPECT_EQ(request.consolidate_headers_as_string(), "content-type:text/plain, more\n");
    request.set_data_str("");
    // Setting an empty string leaves the request without data, not with data of length zero.
    EXPECT_FALSE(request.Data());
    EXPECT_EQ(request.HttpVersionStr(), "HTTP/1.1");
}

}  // namespace
}  // namespace Ostrik
