#include "standins/server/stand_in_server.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/core/data/json.h"
#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/core/time/date_time.h"
#include "standins/server/http_listening.h"
#include "standins/server/qv_protocol.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_sessions.h"
#include "standins/server/server_store.h"

namespace Standins {
namespace {

using namespace Engine;

constexpr std::string_view BINARY_CONTENT_TYPE = "application/x-binary";
constexpr std::string_view JSON_CONTENT_TYPE = "application/json";
constexpr int RSA_BITS = 2048;
constexpr std::int64_t NTP_EPOCH_OFFSET = 2'208'988'800;
constexpr std::size_t NTP_MESSAGE_BYTES = 48;

// The server's codes, as the client's error table names them.
enum ServerCode {
    SERVER_ERROR = 1,
    MISSING_KEY = 3,
    INVALID_JSON = 5,
    INVALID_KEY = 6,
    MISSING_DATA = 11,
    NOT_ALLOWED = 13,
    TOKEN_EXPIRED = 16,
    TOKEN_INVALID = 17,
    FAILED_TO_DECRYPT = 29,
};

std::int64_t system_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string server_time_text(std::int64_t unix_seconds) {
    return DateTime::from_unix_seconds(static_cast<double>(unix_seconds)).to_string("yyyy-MM-ddTHH:mm:ss") + "+00:00";
}

// What the request has established before its action runs; an error code ends it.
struct Checked {
    ActionRequest request;
    std::optional<QVProtocol::Authorization> authorization;
    /// Of the token that a plain call's body carries.
    SessionCheck token_state = SessionCheck::Unknown;
    int error = 0;
    std::string message;
};

Crypto::RsaKey load_server_key(ServerStore& store) {
    store.ensure_table("core_keys", "name TEXT PRIMARY KEY, xml TEXT NOT NULL");
    if (const auto row = store.query_one("SELECT xml FROM core_keys WHERE name = 'server'")) {
        if (auto key = Crypto::RsaKey::from_xml(sql_text((*row)[0]))) return *key;
    }
    Crypto::RsaKey key = Crypto::RsaKey::generate(RSA_BITS);
    store.execute("INSERT OR REPLACE INTO core_keys (name, xml) VALUES ('server', ?)", {key.to_xml(true)});
    return key;
}

int bind_udp(const std::string& host, int port) {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (host != "localhost") inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    if (handle >= 0 && bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return handle;
    if (handle >= 0) ::close(handle);
    return -1;
}

}  // namespace

std::optional<std::array<std::uint8_t, 48>> time_answer(ByteView query, std::int64_t unix_seconds) {
    static_assert(NTP_MESSAGE_BYTES == 48);
    if (query.size() < NTP_MESSAGE_BYTES) return std::nullopt;
    std::array<std::uint8_t, NTP_MESSAGE_BYTES> reply = {};
    reply[0] = 0x24;  // no leap warning, version 4, a server
    reply[1] = 1;
    const auto seconds = static_cast<std::uint32_t>(unix_seconds + NTP_EPOCH_OFFSET);
    for (int offset : {32, 40}) {
        for (int index = 0; index < 4; ++index)
            reply[offset + index] = static_cast<std::uint8_t>(seconds >> (24 - 8 * index));
    }
    std::copy(query.begin() + 40, query.begin() + 48, reply.begin() + 24);
    return reply;
}

std::int64_t ServerContext::now() const {
    return options.now ? options.now() : system_now();
}

struct StandInServer::State {
    explicit State(ServerOptions given) : options(std::move(given)) {
        if (!options.now) options.now = &system_now;
    }

    void answer(const httplib::Request& in, httplib::Response& out);
    void serve_qv(const httplib::Request& in, httplib::Response& out);
    void serve_http(const HttpHandler& handler, const httplib::Request& in, httplib::Response& out);
    Checked check(const httplib::Request& in);
    void check_encrypted(const httplib::Request& in, Checked& checked);
    void check_plain(const httplib::Request& in, Checked& checked);
    void authorize(Checked& checked);
    void serve_time();
    void bind_socket();

    ServerOptions options;
    std::unique_ptr<ServerStore> store;
    std::unique_ptr<ServerSessions> sessions;
    std::mutex server_key_mutex;
    std::optional<Crypto::RsaKey> server_key;
    const Crypto::RsaKey& key();
    ServerRouter router;
    std::unique_ptr<ServerContext> context;

    httplib::Server http;
    std::thread http_thread;
    int port = -1;
    /// What the socket is bound and reached by; a descriptor of its folder when its path is too long for that.
    std::filesystem::path socket_name;
    int socket_folder = -1;

    int time_socket = -1;
    int time_port = -1;
    std::thread time_thread;
    std::atomic<bool> running = false;
};

const Crypto::RsaKey& StandInServer::State::key() {
    const std::scoped_lock lock(server_key_mutex);
    if (!server_key) server_key = load_server_key(*store);
    return *server_key;
}

Checked StandInServer::State::check(const httplib::Request& in) {
    Checked checked;
    const bool encrypted = equals_ignore_case(trim(in.get_header_value("Content-Type")), BINARY_CONTENT_TYPE);
    checked.request.encrypted = encrypted;
    for (const auto& [name, value] : QVProtocol::query_pairs(in.target)) {
        if (name != "key") checked.request.query[name] = value;
    }
    encrypted ? check_encrypted(in, checked) : check_plain(in, checked);
    if (checked.error == 0) authorize(checked);
    return checked;
}

void StandInServer::State::check_encrypted(const httplib::Request& in, Checked& checked) {
    checked.authorization = QVProtocol::read_authorization(in.get_header_value("Authorization"));
    if (!checked.authorization) {
        checked.error = TOKEN_INVALID;
        checked.message = "The call carries no valid authorization.";
        return;
    }
    const std::string& token = checked.authorization->token;
    std::optional<ServerSession> session = sessions->session_of_nonce(token);
    const bool by_nonce = session.has_value();
    if (!session) {
        const SessionCheck state = sessions->check(token);
        if (state != SessionCheck::Valid) {
            checked.error = state == SessionCheck::Expired ? TOKEN_EXPIRED : TOKEN_INVALID;
            checked.message = state == SessionCheck::Expired ? "The session has expired." : "Unknown session.";
            return;
        }
        session = sessions->find(token);
    }
    const auto plain =
        QVProtocol::open_body(as_bytes(in.body), *checked.authorization, session->aes_key, session->hmac_key);
    if (!plain) {
        checked.error = FAILED_TO_DECRYPT;
        checked.message = "The message failed its check.";
        return;
    }
    const auto body = Json::parse_map(*plain);
    if (!body) {
        checked.error = INVALID_JSON;
        checked.message = "The body is no JSON object.";
        return;
    }
    checked.request.body = *body;
    checked.request.action = checked.request.text("action");
    if (by_nonce) {
        // A nonce stands for its session in one call of the action it was issued for.
        session = sessions->redeem_nonce(token, checked.request.action);
        if (!session) {
            checked.error = NOT_ALLOWED;
            checked.message = "The nonce is not for this action.";
            return;
        }
    }
    checked.request.session = std::move(session);
}

void StandInServer::State::check_plain(const httplib::Request& in, Checked& checked) {
    const auto body = Json::parse_map(in.body);
    if (!body) {
        checked.error = INVALID_JSON;
        checked.message = "The body is no JSON object.";
        return;
    }
    checked.request.body = *body;
    checked.request.action = checked.request.text("action");
    const auto query = QVProtocol::query_pairs(in.target);
    const bool has_key = std::ranges::any_of(query, [](const auto& pair) { return pair.first == "key"; });
    if (!has_key) {
        checked.error = MISSING_KEY;
        checked.message = "The call is not signed.";
    } else if (!QVProtocol::is_signed(*body, in.body, query)) {
        checked.error = INVALID_KEY;
        checked.message = "The signature does not match.";
        return;
    }
    if (checked.error) return;
    // A token that is not valid leaves the call without a session, which only the actions that need one refuse.
    const std::string token = checked.request.text("session_token");
    if (token.empty()) return;
    checked.token_state = sessions->check(token);
    const ServerRouter::Action* action = router.find_action(checked.request.action);
    const bool takes_expired = action && action->access == ActionAccess::ExpiredSession;
    if (checked.token_state == SessionCheck::Valid || (checked.token_state == SessionCheck::Expired && takes_expired)) {
        checked.request.session = sessions->find(token);
    }
}

// What every action gets checked for, whoever wrote it.
void StandInServer::State::authorize(Checked& checked) {
    const ActionRequest& request = checked.request;
    const ServerRouter::Action* action = router.find_action(request.action);
    if (request.action.empty()) {
        checked.error = MISSING_DATA;
        checked.message = "The call names no action.";
    } else if (ServerRouter::is_operator_action(request.action) && !options.operator_actions) {
        checked.error = NOT_ALLOWED;
        checked.message = "This server does not take that action.";
    } else if (!action) {
        checked.error = SERVER_ERROR;
        checked.message = "Unknown action.";
    } else if (action->access == ActionAccess::Session && !request.session) {
        const bool expired = checked.token_state == SessionCheck::Expired;
        checked.error = expired ? TOKEN_EXPIRED : TOKEN_INVALID;
        checked.message = expired ? "The session has expired." : "The action needs a session.";
    } else if (request.session) {
        // No account reaches another's data by naming it.
        const std::string named = request.text("qv_id");
        const std::string token = request.text("session_token");
        if ((!named.empty() && named != request.session->account_id) ||
            (!token.empty() && token != request.session->token)) {
            checked.error = NOT_ALLOWED;
            checked.message = "The call names another account.";
        }
    }
}

void StandInServer::State::answer(const httplib::Request& in, httplib::Response& out) {
    if (const HttpHandler* handler = router.find_http(in.method, in.path)) return serve_http(*handler, in, out);
    if (in.method == "POST") return serve_qv(in, out);
    out.status = 404;
}

void StandInServer::State::serve_qv(const httplib::Request& in, httplib::Response& out) {
    Checked checked = check(in);
    ActionReply reply = ActionReply::error(checked.error, checked.message);
    if (checked.error == 0) {
        try {
            reply = router.find_action(checked.request.action)->handler(checked.request);
        } catch (const std::exception&) {
            reply = ActionReply::error(SERVER_ERROR, "The action failed.");
        }
    }
    if (reply.code != 0) {
        out.set_content(QVProtocol::error_reply(reply.code, reply.message), std::string(JSON_CONTENT_TYPE));
        return;
    }
    const std::string server_time = server_time_text(context->now());
    if (checked.request.encrypted) {
        // Sealed with the keys of the caller's session, as they stood when the call came.
        const ServerSession& session = *checked.request.session;
        try {
            const Bytes body = QVProtocol::encrypted_reply(reply.data, server_time, session.aes_key, session.hmac_key);
            out.set_content(std::string(as_text(body)), std::string(BINARY_CONTENT_TYPE));
        } catch (const std::exception&) {
            out.set_content(QVProtocol::error_reply(SERVER_ERROR, "The session's keys are unusable."),
                            std::string(JSON_CONTENT_TYPE));
        }
    } else {
        out.set_content(QVProtocol::signed_reply(reply.data, server_time), std::string(JSON_CONTENT_TYPE));
    }
}

void StandInServer::State::serve_http(const HttpHandler& handler, const httplib::Request& in, httplib::Response& out) {
    HttpRequest request{.method = in.method, .path = in.path, .body = in.body};
    for (const auto& [name, value] : in.params) request.query[name] = value;
    for (const auto& [name, value] : in.headers) request.headers[to_lower_ascii(name)] = value;
    HttpReply reply;
    try {
        reply = handler(request);
    } catch (const std::exception&) {
        reply = HttpReply{.status = 500, .body = R"({"error":"The request failed."})"};
    }
    out.status = reply.status;
    for (const auto& [name, value] : reply.headers) out.set_header(name, value);
    out.set_content(reply.body, reply.content_type);
}

void StandInServer::State::serve_time() {
    while (running) {
        pollfd waiting{.fd = time_socket, .events = POLLIN};
        if (poll(&waiting, 1, 100) <= 0) continue;
        std::uint8_t request[NTP_MESSAGE_BYTES * 2];
        sockaddr_storage client{};
        socklen_t size = sizeof(client);
        const auto count =
            recvfrom(time_socket, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&client), &size);
        if (count <= 0) continue;
        const auto reply = time_answer({request, static_cast<std::size_t>(count)}, context->now());
        if (reply) sendto(time_socket, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&client), size);
    }
}

void StandInServer::State::bind_socket() {
    const std::filesystem::path& path = options.socket_path;
    const auto failed = [&path](std::string_view why) {
        return Error(fmt::format("StandInServer: cannot listen on {}: {}", path.string(), why));
    };
    struct stat found{};
    if (lstat(path.c_str(), &found) == 0) {
        // The data folder serves one process at a time: a socket there was left by a run that did not end cleanly.
        if (!S_ISSOCK(found.st_mode)) throw failed("something else lies there");
        if (::unlink(path.c_str()) != 0) throw failed(std::strerror(errno));
    }
    socket_name = path;
    if (path.native().size() >= sizeof(sockaddr_un::sun_path)) {
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        socket_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (socket_folder < 0) throw failed(std::strerror(errno));
        socket_name = fmt::format("/proc/self/fd/{}/{}", socket_folder, path.filename().string());
    }
    http.set_address_family(AF_UNIX);
    // The mode of a socket before it is bound becomes its file's, so that it is never open to others, whatever the
    // umask; connecting takes the right to write.
    http.set_socket_options([](int handle) { ::fchmod(handle, S_IRUSR | S_IWUSR); });
    // The library reads port 0 as a wish for a free one; on a socket any other is ignored.
    if (!http.bind_to_port(socket_name.string(), 1)) throw failed("the socket cannot be bound");
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(path.c_str());
        throw failed(why);
    }
}

StandInServer::StandInServer(ServerOptions options) : m_state(std::make_unique<State>(std::move(options))) {
    State& state = *m_state;
    const auto file =
        state.options.data_folder.empty() ? std::filesystem::path() : state.options.data_folder / "server.sqlite";
    state.store = std::make_unique<ServerStore>(file, state.options.page_cache_kib);
    // A new store makes its tables in one go: each transaction of its own would wait for the disk.
    state.store->transaction([&state] {
        state.sessions = std::make_unique<ServerSessions>(*state.store, state.options.now);
        state.context =
            std::make_unique<ServerContext>(ServerContext{state.router, *state.store, *state.sessions, state.options,
                                                          [&state]() -> const Crypto::RsaKey& { return state.key(); }});
        install_areas(*state.context);
    });
}

StandInServer::~StandInServer() {
    stop();
}

void StandInServer::start() {
    State& state = *m_state;
    if (state.running) return;
    httplib::Server& http = state.http;
    http.set_payload_max_length(state.options.max_request_bytes);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    const auto route = [&state](const httplib::Request& in, httplib::Response& out) { state.answer(in, out); };
    http.Get(".*", route).Post(".*", route).Put(".*", route).Delete(".*", route);
    const bool on_socket = !state.options.socket_path.empty();
    if (on_socket) {
        state.bind_socket();
    } else {
        http.set_tcp_nodelay(true);
        state.port = state.options.port == 0
                         ? http.bind_to_any_port(state.options.host)
                         : (http.bind_to_port(state.options.host, state.options.port) ? state.options.port : -1);
        if (state.port < 0)
            throw Error(fmt::format("StandInServer: cannot listen on {}:{}", state.options.host, state.options.port));
    }

    if (state.options.time_port >= 0) {
        // By default the time answer takes the HTTP port's number, so that the address of the server names both.
        const int wanted = state.options.time_port == 0 ? std::max(state.port, 0) : state.options.time_port;
        state.time_socket = bind_udp(state.options.host, wanted);
        if (state.time_socket < 0 && state.options.time_port == 0) state.time_socket = bind_udp(state.options.host, 0);
        if (state.time_socket < 0) throw Error("StandInServer: cannot serve the time");
        sockaddr_in address{};
        socklen_t size = sizeof(address);
        getsockname(state.time_socket, reinterpret_cast<sockaddr*>(&address), &size);
        state.time_port = ntohs(address.sin_port);
    }

    state.running = true;
    if (state.time_socket >= 0) state.time_thread = std::thread([&state] { state.serve_time(); });
    if (on_socket) {
        listen_in_background(http, state.socket_name, state.http_thread);
    } else {
        listen_in_background(http, state.options.host, state.port, state.http_thread);
    }
}

void StandInServer::stop() {
    State& state = *m_state;
    if (!state.running.exchange(false)) return;
    state.http.stop();
    if (state.http_thread.joinable()) state.http_thread.join();
    if (state.time_thread.joinable()) state.time_thread.join();
    if (state.time_socket >= 0) ::close(std::exchange(state.time_socket, -1));
    if (!state.options.socket_path.empty()) ::unlink(state.options.socket_path.c_str());
    if (state.socket_folder >= 0) ::close(std::exchange(state.socket_folder, -1));
}

void StandInServer::wait() {
    while (m_state->running) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

std::string StandInServer::Url() const {
    if (!m_state->options.socket_path.empty()) return SOCKET_URL;
    return fmt::format("http://{}:{}", m_state->options.host, m_state->port);
}

std::filesystem::path StandInServer::SocketPath() const {
    return m_state->socket_name;
}

int StandInServer::Port() const {
    return m_state->port;
}

int StandInServer::TimePort() const {
    return m_state->time_port;
}

bool StandInServer::IsRunning() const {
    return m_state->running;
}

void StandInServer::answer(const httplib::Request& in, httplib::Response& out) {
    m_state->answer(in, out);
}

ServerRouter& StandInServer::Router() {
    return m_state->router;
}

ServerContext& StandInServer::Context() {
    return *m_state->context;
}

}  // namespace Standins
