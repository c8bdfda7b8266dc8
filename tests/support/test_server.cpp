#include "support/test_server.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "standins/server/http_listening.h"

namespace Testing {

struct TestServer::State {
    using Handler = std::function<Reply(const Request&)>;

    Handler record(const Request& request, const std::string& path) {
        const std::scoped_lock lock(mutex);
        requests.push_back(request);
        for (auto route = routes.rbegin(); route != routes.rend(); ++route) {
            if (Engine::matches_wildcard(path, route->first)) return route->second;
        }
        return [](const Request&) { return Reply{.status = 404}; };
    }

    void serve(const httplib::Request& in, httplib::Response& out) {
        Request request{.method = in.method, .target = in.target, .body = in.body};
        for (const auto& [name, value] : in.headers) request.headers[Engine::to_lower_ascii(name)] = value;
        const Reply reply = record(request, in.path)(request);

        if (reply.fault == Fault::Stall) {
            ++stalled;
            while (is_stalling) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --stalled;
        }
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers) out.set_header(name, value);
        if (reply.fault == Fault::Garbage) out.set_header("Transfer-Encoding", "chunked");
        if (reply.fault == Fault::CutShort) {
            out.set_content_provider(reply.body.size() + 1, "application/octet-stream",
                                     [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(body.data(), body.size() / 2);
                                         return false;
                                     });
        } else {
            out.body = reply.fault == Fault::Garbage ? "\x7F not a chunk\r\n" : reply.body;
        }
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> is_stalling = true;
    std::atomic<int> stalled = 0;
    std::mutex mutex;
    std::vector<std::pair<std::string, Handler>> routes;
    std::vector<Request> requests;
};

TestServer::TestServer() : m_state(std::make_unique<State>()) {
    httplib::Server& server = m_state->server;
    const httplib::Server::Handler serve = std::bind_front(&State::serve, m_state.get());
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).set_tcp_nodelay(true);
    m_state->port = server.bind_to_any_port("127.0.0.1");
    if (m_state->port < 0) throw Engine::Error("TestServer: no free port");

    Standins::listen_in_background(server, "127.0.0.1", m_state->port, m_state->thread);
}

TestServer::~TestServer() {
    end_stalls();
    m_state->server.stop();
    m_state->thread.join();
}

std::string TestServer::url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", m_state->port, path);
}

void TestServer::handle(std::string path, std::function<Reply(const Request&)> handler) {
    const std::scoped_lock lock(m_state->mutex);
    m_state->routes.emplace_back(std::move(path), std::move(handler));
}

void TestServer::answer(std::string path, Reply reply) {
    handle(std::move(path), [reply = std::move(reply)](const Request&) { return reply; });
}

void TestServer::end_stalls() {
    m_state->is_stalling = false;
}

int TestServer::StalledCount() const {
    return m_state->stalled;
}

std::vector<TestServer::Request> TestServer::Requests() const {
    const std::scoped_lock lock(m_state->mutex);
    return m_state->requests;
}

}  // namespace Testing
