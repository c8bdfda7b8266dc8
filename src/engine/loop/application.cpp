/*
 * Keeps the quit queries and puts a pending quit request to them.
 */
#include "engine/loop/application.h"

#include "engine/core/console.h"

namespace Engine {
namespace {

std::vector<Delegate<bool()>> s_quit_queries;

}  // namespace

void Application::add_quit_query(Delegate<bool()> query) {
    s_quit_queries.push_back(std::move(query));
}

bool Application::serve_quit_request() {
    if (!s_is_quit_requested.exchange(false)) return false;
    bool may_quit = true;
    // Walks a copy, since a query may add another, which could invalidate the iterators of the
    // original.
    for (const auto& query : std::vector(s_quit_queries)) {
        run_guarded([&] { may_quit &= !query || query(); });
    }
    return s_is_quit_forced.exchange(false) || may_quit;
}

}  // namespace Engine
