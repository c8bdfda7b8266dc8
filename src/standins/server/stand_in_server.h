#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/data/bytes.h"
#include "engine/crypto/rsa_key.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace Standins {

class ServerRouter;
class ServerStore;
class ServerSessions;

struct ServerOptions {
    /// Where "server.sqlite" lies; empty keeps the state in memory.
    std::filesystem::path data_folder;
    std::string host = "127.0.0.1";
    /// 0 takes a free one.
    int port = 0;
    /// When given, HTTP is served on this Unix domain socket instead of `host` and `port`: made 0600, in a folder that
    /// should be private too, it lets only this user in. A socket left there by an earlier run is replaced.
    std::filesystem::path socket_path;
    /// The UDP port of the time answer, on `host`; 0 takes the HTTP port's number where it is free (on a socket, any
    /// free one), -1 serves none.
    int time_port = 0;
    /// Lets the actions under "internal/" and "debug/" through.
    bool operator_actions = false;
    /// Larger bodies are refused unread.
    std::size_t max_request_bytes = 1 << 20;
    /// What the geo answer gives: the device's country, such as "DE" for de-DE.
    std::string country_code = "US";
    /// Unix seconds; the system clock when empty.
    std::function<std::int64_t()> now;
    /// The content packs that it offers under "/packs/"; empty offers none.
    std::filesystem::path packs_folder;
    /// The most that the store keeps of its pages in memory, in KiB; 0 keeps SQLite's own cap.
    int page_cache_kib = 0;
    /// How much history it keeps: each account's newest cloud saves of a label, and the newest events of the metrics
    /// and of the publisher; 0 keeps all of it.
    int kept_cloud_saves = 0;
    int kept_events = 0;
};

/// The answer to a time server's query over UDP, which is 48 bytes or more (those after the 48th are not read): the
/// time `unix_seconds`, and the query's transmit time where the client looks for its own. Nothing for a shorter one.
std::optional<std::array<std::uint8_t, 48>> time_answer(Engine::ByteView query, std::int64_t unix_seconds);

/// What an area of the server gets to add its tables and endpoints.
struct ServerContext {
    ServerRouter& router;
    ServerStore& store;
    ServerSessions& sessions;
    const ServerOptions& options;
    /// The server's own RSA pair; the clients wrap their session keys with its public half. Made or read at the first
    /// call that needs it, on the server's thread: making one takes longer than the game's first frame may.
    std::function<const Engine::Crypto::RsaKey&()> server_key;

    std::int64_t now() const;
};

/// Our stand-in for the studio's servers: the signed and encrypted protocol of the server calls, plain HTTP
/// endpoints, and a time answer over UDP. It serves on threads of its own, on loopback unless told otherwise.
class StandInServer {
public:
    /// The address of a server on a socket. No name server knows the host, so a request that misses the socket goes
    /// nowhere.
    static constexpr const char* SOCKET_URL = "http://vorskzuvo-server.invalid";

    /// Opens the store and installs every area. Throws `Error` when the store cannot be opened.
    explicit StandInServer(ServerOptions options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    /// Starts serving. Throws `Error` when the port cannot be had.
    void start();
    /// Waits for the calls in progress; harmless twice.
    void stop();
    /// Blocks until `stop`, for the server's own program.
    void wait();

    /// "http://127.0.0.1:PORT"; on a socket, `SOCKET_URL`, which only a client that connects to `SocketPath` reaches.
    std::string Url() const;
    /// -1 on a socket.
    int Port() const;
    /// What a client of this process connects to, which may be a shorter name of `ServerOptions::socket_path`;
    /// empty on TCP.
    std::filesystem::path SocketPath() const;
    int TimePort() const;
    bool IsRunning() const;

    /// Answers one request as the server's threads do, the studio calls and the plain endpoints alike; the request
    /// needs its method, target, path, query, headers and body. Needs no `start`.
    void answer(const httplib::Request& in, httplib::Response& out);

    ServerContext& Context();
    /// For endpoints of one's own, such as a test's; add them before `start`. They win over the areas' own.
    ServerRouter& Router();

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace Standins
