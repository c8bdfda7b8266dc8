#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/crypto/rsa_key.h"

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
    /// The UDP port of the time answer; 0 takes the HTTP port's number where it is free, -1 serves none.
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
};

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

    /// "http://127.0.0.1:PORT".
    std::string Url() const;
    int Port() const;
    int TimePort() const;
    bool IsRunning() const;

    ServerContext& Context();
    /// For endpoints of one's own, such as a test's; add them before `start`. They win over the areas' own.
    ServerRouter& Router();

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace Standins
