/*
 * Keeps the handlers of the server's areas and finds the one for a call: actions by exact name in
 * a map, HTTP endpoints by a search through a list. Lookups return pointers into these containers,
 * and adding an HTTP route can move the list's elements, so routes should be in place before
 * handlers are looked up.
 */
#include "standins/server/server_router.h"

#include "engine/core/text/strings.h"

namespace Standins {

std::string ActionRequest::text(std::string_view member) const {
    const Engine::Value* value = body.get(member);
    return value ? value->to_string() : std::string();
}

std::string HttpRequest::header(std::string_view lower_case_name) const {
    // The name is looked up as given, so one with capitals finds nothing.
    const auto found = headers.find(std::string(lower_case_name));
    return found == headers.end() ? std::string() : found->second;
}

void ServerRouter::add_action(std::string action, ActionHandler handler, ActionAccess access) {
    m_actions.insert_or_assign(std::move(action), Action{std::move(handler), access});
}

void ServerRouter::add_http(std::string method, std::string path, HttpHandler handler) {
    m_http_routes.push_back({Engine::to_upper_ascii(method), std::move(path), std::move(handler)});
}

const ServerRouter::Action* ServerRouter::find_action(std::string_view action) const {
    const auto found = m_actions.find(action);
    return found == m_actions.end() ? nullptr : &found->second;
}

const HttpHandler* ServerRouter::find_http(std::string_view method, std::string_view path) const {
    const std::string wanted = Engine::to_upper_ascii(method);
    // Searching from the back lets the latest route win, even a later "*" pattern over an earlier
    // exact path.
    for (auto route = m_http_routes.rbegin(); route != m_http_routes.rend(); ++route) {
        if (route->method != wanted) continue;
        const std::string_view pattern = route->path;
        const bool matches =
            pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern;
        if (matches) return &route->handler;
    }
    return nullptr;
}

bool ServerRouter::is_operator_action(std::string_view action) {
    // Trimmed and lower-cased, so " Debug/x" counts as well, although `find_action` matches names
    // exactly.
    const std::string lower = Engine::to_lower_ascii(Engine::trim(action));
    return lower.starts_with("internal/") || lower.starts_with("debug/") || lower == "internal" || lower == "debug";
}

}  // namespace Standins
