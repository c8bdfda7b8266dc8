// The published configuration, served as a storage bucket serves it: GET gives the bytes, HEAD only the version id
// of what GET would give. Until something is published at a path, the game's built-in copy is served there.
#include "standins/server/published_config_area.h"

#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "framework/services/server/crypto_utilities.h"
#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/server_store.h"
#include "standins/server/stand_in_server.h"

namespace Standins {

namespace {

constexpr auto TABLE = "config_published";
constexpr auto VERSION_HEADER = "x-amz-version-id";
constexpr auto BUILT_IN_NAME = "Published.rcfg";
// Published ids are 24 hex digits, so none can equal this one, and a first publication always
// changes the version a client sees.
constexpr auto BUILT_IN_VERSION = "built-in";

struct Published {
    std::string body;
    std::string version;
};

std::optional<Published> built_in_copy(std::string_view path) {
    // The slash makes this match a whole file name, so "/config/x/OldPublished.rcfg" gets nothing.
    // The folder is not looked at: each game's path gets the same built-in copy.
    if (!path.ends_with(std::string("/") + BUILT_IN_NAME)) return std::nullopt;
    // Read again for each request that falls back to it. An unreadable file ends as a 404.
    const auto text = Engine::Files::read_text(Engine::Folders::Program() / "content/data/RConfig/Published.bytes");
    if (!text) return std::nullopt;
    return Published{*text, BUILT_IN_VERSION};
}

// Looks up the full request path, prefix included. A published row wins over the built-in copy.
std::optional<Published> find(ServerStore& store, std::string_view path) {
    const auto row = store.query_one("SELECT body, version FROM config_published WHERE path = ?", {std::string(path)});
    if (row) return Published{sql_text((*row)[0]), sql_text((*row)[1])};
    return built_in_copy(path);
}

HttpReply serve(ServerStore& store, const HttpRequest& request) {
    const auto published = find(store, request.path);
    if (!published) return {.status = 404, .content_type = "text/plain", .body = "Not found"};
    HttpReply reply{.content_type = "application/octet-stream", .headers = {{VERSION_HEADER, published->version}}};
    if (request.method != "HEAD") reply.body = published->body;
    return reply;
}

}  // namespace

// Takes the path without prefix or leading slash: "x/Published.rcfg" is stored as
// "/config/x/Published.rcfg", the form in which requests look it up.
std::string publish_configuration(ServerStore& store, std::string_view path, std::string_view text) {
    // Drawn anew on each call, so publishing the same text again still gives a new version.
    const std::string version =
        Ostrik::CryptoUtilities::hexify_bytes(Ostrik::CryptoUtilities::get_random_bytes(12), false);
    // One statement replaces body and version together, so a reader cannot get the new text under
    // the old id.
    store.execute(
        "INSERT INTO config_published (path, body, version) VALUES (?, ?, ?) "
        "ON CONFLICT(path) DO UPDATE SET body = excluded.body, version = excluded.version",
        {std::string(PUBLISHED_CONFIG_PREFIX) + std::string(path), std::string(text), version});
    return version;
}

void install_published_config(ServerContext& context) {
    context.store.ensure_table(TABLE, "path TEXT PRIMARY KEY, body TEXT NOT NULL, version TEXT NOT NULL");
    // The handlers refer to the store itself, which must outlive them.
    auto& store = context.store;
    const std::string route = std::string(PUBLISHED_CONFIG_PREFIX) + "*";
    for (const auto* method : {"GET", "HEAD"}) {
        context.router.add_http(method, route, [&store](const HttpRequest& request) { return serve(store, request); });
    }
}

}  // namespace Standins
