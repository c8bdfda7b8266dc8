/*
 * Runs web requests, datagram sockets, timers and name lookups against peers on the same machine.
 * Requests mostly go through `exchange`, which sends, runs the pending work until it is done and
 * hands back the response; tests about timing step frames or seconds themselves instead. The
 * on/off switch, the lag and the socket routes of `Network` are static and outlive a test, so a
 * test that changes one of them puts it back before it ends. The datagram tests start from a
 * fixture that has already sent one datagram and is waiting for a reply.
 */
#include "engine/net/network.h"

#include <map>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/async/pending_work.h"
#include "engine/core/temporary_folder.h"
#include "engine/net/one_shot_timer.h"
#include "engine/net/udp_socket.h"
#include "engine/net/web_request.h"
#include "support/frames.h"
#include "support/test_server.h"

using namespace Engine;
using Fault = Testing::TestServer::Fault;

// GoogleTest builds a fresh fixture for each test, so the answers set up and the requests recorded
// in one test do not reach the next.
class WebRequests : public testing::Test {
protected:
    // The request must not be done when `send` returns, not even one that is bound to fail, such
    // as one with an empty URL. Completion comes only from running the pending work. With a lag
    // set this helper would fail, as finishing the work does not deliver a lagging answer.
    static WebResponse exchange(WebRequestOptions options) {
        const auto request = WebRequest::send(std::move(options));
        EXPECT_FALSE(request->IsDone());
        Testing::finish_pending_work();
        EXPECT_TRUE(request->IsDone());
        return request->Response();
    }

    Testing::TestServer m_server;
};

TEST_F(WebRequests, CarryEachMethodWithItsHeadersAndBody) {
    m_server.answer("/a b", {.status = 201, .body = "made", .headers = {{"X-Version", "7"}}});
    // The length is given because the text starts with a NUL, at which a plain C string would end.
    // The six bytes are NUL, 0xFF, a space and "raw".
    const std::string body("\0\xff raw", 6);

    for (const WebMethod method : enum_members<WebMethod>()) {
        const auto response = exchange({method, m_server.url("/a b?&q=x y"), {{"Token", "t"}}, to_bytes(body)});
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.status, 201);
        // HEAD gets the same status and headers as the other methods, but no body.
        EXPECT_EQ(response.Text(), method == WebMethod::HEAD ? "" : "made");
        EXPECT_EQ(response.header("x-VERSION"), "7");

        // A copy, as `Requests()` is read again on each pass and looking up a header with `[]`
        // needs a map that may be changed.
        auto seen = m_server.Requests().back();
        EXPECT_EQ(seen.method, enum_name(method));
        EXPECT_EQ(seen.target, "/a%20b?&q=x%20y");
        EXPECT_EQ(seen.headers["token"], "t");
        // The body is handed over for every method, yet only POST and PUT put it on the wire.
        EXPECT_EQ(seen.body, method == WebMethod::POST || method == WebMethod::PUT ? body : "");
    }
}

TEST_F(WebRequests, AnErrorStatusGivesAnErrorTextAndKeepsTheBody) {
    m_server.answer("/old", {.status = 302, .headers = {{"Location", "/busy"}}});
    m_server.answer("/busy", {.status = 503, .body = "later"});
    // The redirect is followed, so status, text and headers are those of the last answer alone:
    // the `Location` of the first is gone.
    const auto response = exchange({.url = m_server.url("/old")});
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.error, "HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(response.Text(), "later");
    EXPECT_FALSE(response.header("Location"));
}

TEST_F(WebRequests, WithoutAWholeAnswerTheStatusIsZero) {
    m_server.answer("/fine", {.body = "0123456789"});
    m_server.answer("/stall", {.fault = Fault::Stall});
    m_server.answer("/cut", {.body = "0123456789", .fault = Fault::CutShort});
    m_server.answer("/garbage", {.fault = Fault::Garbage});
    // A redirect may not lead from HTTP to a local file. The 302 itself did arrive, but the
    // request still ends with status 0.
    m_server.answer("/escape", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});

    // The limits sit right at the edge: the body of `/fine` is 10 bytes against a maximum of 9.
    // The header value with a line break would otherwise put a second header, `C: d`, into the
    // request.
    const WebRequestOptions cases[] = {{.url = m_server.url("/stall"), .timeout_seconds = 0.05},
                                       {.url = m_server.url("/cut")},
                                       {.url = m_server.url("/garbage")},
                                       {.url = m_server.url("/escape")},
                                       {.url = m_server.url("/fine"), .max_reply_bytes = 9},
                                       {.url = m_server.url("/fine"), .headers = {{"A", "b\r\nC: d"}}},
                                       {.url = "http://127.0.0.1:1/"},
                                       {.url = "file:///etc/passwd"},
                                       {.url = ""}};
    for (const auto& options : cases) {
        const auto response = exchange(options);
        EXPECT_TRUE(response.HasError()) << options.url;
        EXPECT_EQ(response.status, 0) << options.url;
        // No part of a body is passed on, not even for `/cut`, where the server sent some of it.
        EXPECT_EQ(response.Text(), "") << options.url;
    }
}

TEST_F(WebRequests, CuttingTheNetworkFailsWhatIsInFlightAndWhatFollows) {
    std::vector<bool> changes;
    Network::on_changed_event.subscribe([&](bool is_on) { changes.push_back(is_on); });
    m_server.answer("/*", {.fault = Fault::Stall});
    std::string error;
    WebRequest::send({.url = m_server.url()}, [&](const WebResponse& response) { error = response.error; });
    // A few frames, not `finish_pending_work`, since a stalled request does not finish by itself.
    Testing::run_frames(3);
    EXPECT_EQ(PendingWork::Count(), 1);

    Network::set_is_on(false);
    // Setting the same state twice must announce it once: `changes` ends as one false and one
    // true.
    Network::set_is_on(false);
    EXPECT_EQ(exchange({.url = m_server.url()}).error, Network::UNREACHABLE);
    // Looked at after the exchange above, whose run of the pending work gives the first request
    // time to report its failure.
    EXPECT_EQ(error, Network::UNREACHABLE);

    Network::set_is_on(true);
    m_server.end_stalls();
    EXPECT_EQ(exchange({.url = m_server.url()}).status, 200);
    EXPECT_THAT(changes, testing::ElementsAre(false, true));
}

TEST_F(WebRequests, OnASlowLinkAnswersComeLateWhileTimeRunsOn) {
    m_server.answer("/*", {.body = "late"});
    Network::set_lag_seconds(2);
    std::map<std::string, std::string> answers;
    const auto send = [&](const std::string& name, double timeout_seconds) {
        // The callback takes `name` by copy, because it runs long after the argument of `send` is
        // gone.
        return WebRequest::send({.url = m_server.url(), .timeout_seconds = timeout_seconds},
                                [&, name](const WebResponse& response) {
                                    answers[name] = response.HasError() ? response.error : response.Text();
                                });
    };
    // A timeout of 0 sets no limit here: this request outlasts the lag of 2 seconds and still gets
    // its answer.
    const auto patient = send("patient", 0);
    send("impatient", 1);
    send("aborted", 0)->abort();
    Testing::finish_pending_work();
    // Answers held back by the lag do not count as pending work, so the count is 0 while three
    // callbacks are still due.
    EXPECT_EQ(PendingWork::Count(), 0);
    EXPECT_TRUE(answers.empty());

    // At 1.1 seconds the timeout of 1 has passed but the lag of 2 has not. The aborted request is
    // silent too: its error is held back like an answer. The next second brings the total to 2.1
    // and delivers the rest.
    Testing::run_seconds(1.1);
    EXPECT_THAT(answers, testing::ElementsAre(testing::Pair("impatient", "Timeout was reached")));
    EXPECT_FALSE(patient->IsDone());
    Testing::run_seconds(1);
    EXPECT_EQ(answers["patient"], "late");
    EXPECT_EQ(answers["aborted"], "Request aborted");
    Network::set_lag_seconds(0);
    EXPECT_EQ(exchange({.url = m_server.url()}).Text(), "late");

    Network::set_lag_seconds(1);
    send("cut", 0);
    // The exchange with the server is over here and only the lag holds the answer. Cutting the
    // network in that time must still turn it into a failure.
    Testing::finish_pending_work();
    Network::set_is_on(false);
    Testing::run_seconds(1.1);
    Network::set_is_on(true);
    Network::set_lag_seconds(0);
    EXPECT_EQ(answers["cut"], Network::UNREACHABLE);
}

TEST_F(WebRequests, OneSentJustBeforeQuittingStillLeaves) {
    WebRequest::send({.method = WebMethod::POST, .url = m_server.url("/save"), .body = to_bytes("last words")});
    // No frame runs between sending and shutting down, so `shut_down` itself has to see the
    // request out before it returns.
    Network::shut_down();
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_server.Requests()[0].body, "last words");
}

/// Answers each request on a Unix domain socket with a redirect elsewhere, and keeps what it was sent.
class SocketPeer {
public:
    SocketPeer() {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        // One byte less than the array holds, so that the zeroed array stays terminated.
        Path().native().copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        listen(m_listener, 4);
        // Started last, once the socket is bound and listening and the members that the thread
        // uses exist.
        m_thread = std::thread([this] {
            // `accept` fails once the destructor shuts the listener down, which ends the loop.
            // Each connection carries one request and is closed after its answer.
            for (int link; (link = accept(m_listener, nullptr, nullptr)) >= 0; close(link)) {
                char buffer[4096];
                const auto count = recv(link, buffer, sizeof(buffer), 0);
                if (count > 0) {
                    // The request is recorded before the answer goes out, so whoever holds the
                    // response finds the request in the list. The lock is let go before sending.
                    const std::scoped_lock lock(m_mutex);
                    m_requests.emplace_back(buffer, count);
                }
                const std::string_view answer =
                    "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n";
                // Without `MSG_NOSIGNAL`, a client that had already hung up would end the process
                // with SIGPIPE.
                send(link, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        });
    }
    ~SocketPeer() {
        // The order matters: the shutdown wakes the thread from `accept`, the join waits for it,
        // and only then is the descriptor closed, so the thread cannot use a closed or reused
        // number.
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    std::filesystem::path Path() const { return m_folder.Path() / "peer.sock"; }
    std::vector<std::string> Requests() const {
        // Returns a copy made under the lock, since the thread may append at the same time.
        const std::scoped_lock lock(m_mutex);
        return m_requests;
    }

private:
    TemporaryFolder m_folder;
    mutable std::mutex m_mutex;
    int m_listener = socket(AF_UNIX, SOCK_STREAM, 0);
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

TEST_F(WebRequests, AnOriginGivenASocketIsReachedThereAlone) {
    const SocketPeer peer;
    Network::set_socket_of("HTTP://Inside.invalid:80", peer.Path());
    EXPECT_EQ(Network::SocketOf("http://inside.invalid/a?b"), peer.Path());
    EXPECT_EQ(Network::SocketOf("http://inside.invalid:81/"), "");
    EXPECT_EQ(Network::SocketOf("https://inside.invalid/"), "");

    // The redirect is not followed: over the socket it would reach the same peer whatever it names.
    const auto response = exchange({.url = "http://inside.invalid/a?b"});
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.header("Location"), "http://127.0.0.1:1/");
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_THAT(peer.Requests()[0], testing::StartsWith("GET /a?b HTTP/1.1\r\nHost: inside.invalid\r\n"));

    // An empty path takes the route away. The name then has to be looked up, and `.invalid` is
    // reserved so that it does not resolve, hence status 0.
    Network::set_socket_of("http://inside.invalid", {});
    EXPECT_EQ(Network::SocketOf("http://inside.invalid/a?b"), "");
    EXPECT_EQ(exchange({.url = "http://inside.invalid/a?b"}).status, 0);
    EXPECT_EQ(peer.Requests().size(), 1u);
}

class Datagrams : public testing::Test {
protected:
    Datagrams() {
        // The address names no port, so the kernel picks a free one; `getsockname` then writes it
        // into `m_address` for the socket to connect to.
        EXPECT_EQ(bind(m_peer, address(), m_address_size), 0);
        getsockname(m_peer, address(), &m_address_size);
        m_socket = UdpSocket::connect({"127.0.0.1"}, ntohs(m_address.sin_port), 1024);
        m_socket->send(as_bytes("ping"));
        // Takes at most 4 bytes. `m_received` stays empty until this callback runs, with data or
        // with an error.
        m_socket->receive(4, [this](const Datagram& datagram) { m_received = datagram; });
    }
    ~Datagrams() override { close(m_peer); }

    sockaddr* address() { return reinterpret_cast<sockaddr*>(&m_address); }

    int m_peer = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in m_address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t m_address_size = sizeof(m_address);
    std::shared_ptr<UdpSocket> m_socket;
    std::optional<Datagram> m_received;
    OneShotTimer m_timer;
};

TEST_F(Datagrams, AReplyComesBackAndACancelledTimerStaysSilent) {
    char text[8] = {};
    // Blocks until the fixture's "ping" is there and overwrites `m_address` with its sender, which
    // is where the reply goes. The 4 bytes leave zeros in `text`, so it can be compared as a
    // string.
    ASSERT_EQ(recvfrom(m_peer, text, sizeof(text), 0, address(), &m_address_size), 4);
    // Five bytes against a receive of four: the "!" is cut off.
    sendto(m_peer, "pong!", 5, 0, address(), m_address_size);
    m_timer.start(0, [] { ADD_FAILURE(); });
    m_timer.cancel();

    Testing::finish_pending_work();
    EXPECT_STREQ(text, "ping");
    EXPECT_EQ(as_text(m_received.value().bytes), "pong");
}

TEST_F(Datagrams, ATimerEndsTheWaitForASilentPeer) {
    // Closing the socket ends the outstanding receive without calling its callback. Otherwise
    // `finish_pending_work` would go on waiting for a peer that does not answer.
    m_timer.start(20, [this] { m_socket->close(); });
    Testing::finish_pending_work();
    EXPECT_FALSE(m_socket->IsConnected());
    EXPECT_FALSE(m_received);
}

TEST_F(Datagrams, SocketsAndLookupsNeedTheNetwork) {
    Network::set_is_on(false);
    DnsResult result;
    const auto keep = [&](const DnsResult& answer) { result = answer; };
    Dns::look_up("localhost", keep);
    Testing::finish_pending_work();
    // Cutting the network does call the receive's callback, with an error in the datagram.
    EXPECT_TRUE(m_received.value().error.value().IsNetworkUnreachable());
    EXPECT_EQ(result.error, Network::UNREACHABLE);
    EXPECT_THROW(UdpSocket::connect({"127.0.0.1"}, 123), SocketError);

    Network::set_is_on(true);
    Dns::look_up("localhost", keep);
    Testing::finish_pending_work();
    // Contains, not equals, as `localhost` may also resolve to an IPv6 address.
    EXPECT_THAT(result.addresses, testing::Contains(IpAddress{"127.0.0.1"}));
}
