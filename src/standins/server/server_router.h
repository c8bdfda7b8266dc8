#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/value.h"
#include "engine/core/named_enum.h"
#include "standins/server/server_sessions.h"

namespace Standins {

/// Who may call an action. Actions under "internal/" and "debug/" are refused, whatever this says, unless the
/// operator has switched them on.
ENGINE_ENUM(ActionAccess,
            /// A plain call with a valid signature, or an encrypted one; a session is passed when the call has one.
            Signed,
            /// Only with a valid session: an encrypted call, or a plain one whose body holds a valid "session_token".
            Session);

/// A studio-protocol call, decoded and checked.
struct ActionRequest {
    std::string action;
    /// The body's members, "action" included.
    Engine::ValueMap body;
    /// The authenticated session, when the call carried a valid token or nonce.
    std::optional<ServerSession> session;
    bool encrypted = false;
    /// The query members, "key" left out.
    std::map<std::string, std::string> query;

    /// Empty without a session.
    std::string AccountID() const { return session ? session->account_id : std::string(); }
    /// The body member as text, or empty.
    std::string text(std::string_view member) const;
};

/// What an action answers: data on success, or a server error code (`QVServerCall::ErrorCode`) with its message.
struct ActionReply {
    static ActionReply ok(Engine::ValueMap data = {}) { return {std::move(data), 0, {}}; }
    static ActionReply error(int code, std::string message = {}) { return {{}, code, std::move(message)}; }

    Engine::ValueMap data;
    /// 0 on success.
    int code = 0;
    std::string message;
};

using ActionHandler = std::function<ActionReply(const ActionRequest&)>;

/// A plain HTTP call.
struct HttpRequest {
    std::string method;
    std::string path;
    /// Decoded.
    std::map<std::string, std::string> query;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;

    /// The header's value, or empty.
    std::string header(std::string_view lower_case_name) const;
};

struct HttpReply {
    int status = 200;
    std::string content_type = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

/// Where each area of the server adds its endpoints. Handlers run on the server's threads: they touch only the
/// store, the sessions and their own data.
class ServerRouter {
public:
    struct Action {
        ActionHandler handler;
        ActionAccess access = ActionAccess::Session;
    };

    /// The studio-protocol action of that name, such as "session/geo_location". A later one of the same name wins.
    void add_action(std::string action, ActionHandler handler, ActionAccess access = ActionAccess::Session);
    /// A plain HTTP endpoint. `path` is exact, or ends in "*" to take every path it leads. A later one wins.
    void add_http(std::string method, std::string path, HttpHandler handler);

    const Action* find_action(std::string_view action) const;
    const HttpHandler* find_http(std::string_view method, std::string_view path) const;

    /// Whether the action lies under "internal/" or "debug/" (any letter case).
    static bool is_operator_action(std::string_view action);

private:
    struct HttpRoute {
        std::string method;
        std::string path;
        HttpHandler handler;
    };

    std::map<std::string, Action, std::less<>> m_actions;
    std::vector<HttpRoute> m_http_routes;
};

}  // namespace Standins
