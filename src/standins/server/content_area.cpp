/*
 * Serves the files of one folder over HTTP under "/packs/", for GET and HEAD. Each handler keeps
 * its own copy of the folder path. A request's name is checked before the disk is touched, and a
 * refused name gets the same 404 as a file that cannot be opened.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "standins/server/server_areas.h"
#include "standins/server/server_router.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

constexpr std::string_view PREFIX = "/packs/";

/// A plain file name of the folder itself: no folder, no way up, nothing hidden.
bool is_pack_name(std::string_view name) {
    // This test is what stops "..", since dots are allowed further on.
    if (name.empty() || name.front() == '.') return false;
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

HttpReply serve(const std::filesystem::path& folder, const HttpRequest& request) {
    // Needs a path at least as long as the prefix, or substr throws; the route registered below
    // sees to that.
    const std::string_view name = std::string_view(request.path).substr(PREFIX.size());
    const HttpReply missing{.status = 404, .content_type = "text/plain", .body = "Not found"};
    if (!is_pack_name(name)) return missing;
    std::ifstream file(folder / std::string(name), std::ios::binary);
    if (!file) return missing;
    HttpReply reply{.content_type = "application/octet-stream"};
    // HEAD has opened the file too, so it gives 404 exactly where GET would.
    if (request.method != "HEAD") {
        std::ostringstream bytes;
        bytes << file.rdbuf();
        reply.body = std::move(bytes).str();
    }
    return reply;
}

}  // namespace

void install_content(ServerContext& context) {
    if (context.options.packs_folder.empty()) return;
    const std::filesystem::path folder = context.options.packs_folder;
    for (const auto* method : {"GET", "HEAD"}) {
        context.router.add_http(method, std::string(PREFIX) + "*",
                                [folder](const HttpRequest& request) { return serve(folder, request); });
    }
}

}  // namespace Standins
