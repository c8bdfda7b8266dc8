#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// An HTTP server on a free loopback port. It keeps what it is sent, and answers 404 where it was told nothing.
class TestServer {
public:
    struct Request {
        std::string method;
        /// The path and query as they were sent.
        std::string target;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Fault {
        None,
        /// Says nothing until `end_stalls`.
        Stall,
        /// Hangs up halfway through the body.
        CutShort,
        /// Sends what cannot be read as HTTP.
        Garbage
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        Fault fault = Fault::None;
    };

    TestServer();
    ~TestServer();

    std::string url(const std::string& path = "") const;

    /// For any method. `path` may hold `*`; the latest match wins. A handler runs on a thread of the server.
    void handle(std::string path, std::function<Reply(const Request&)> handler);
    void answer(std::string path, Reply reply);
    void end_stalls();

    std::vector<Request> Requests() const;
    /// The requests that it holds unanswered now, by a `Stall`.
    int StalledCount() const;

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace Testing
