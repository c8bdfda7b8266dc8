#include "standins/server/server_areas.h"

#include "standins/server/server_router.h"
#include "standins/server/stand_in_server.h"

namespace Standins {
namespace {

constexpr int NOT_ALLOWED = 13;

// One-time nonces for the secure actions: each stands for the caller's session in one call of the action named.
void install_core(ServerContext& context) {
    ServerSessions& sessions = context.sessions;
    context.router.add_action("secure_system/get_nonce", [&sessions](const ActionRequest& request) {
        const std::string action = request.text("secure_server_action");
        const std::string nonce = action.empty() ? std::string() : sessions.issue_nonce(request.session->token, action);
        if (nonce.empty()) return ActionReply::error(NOT_ALLOWED, "No nonce for that action.");
        return ActionReply::ok({{"nonce", nonce}});
    });
}

}  // namespace

void install_areas(ServerContext& context) {
    install_core(context);
    install_network_services(context);
    install_accounts(context);
    install_cloud_saves(context);
    install_user_packets(context);
    install_published_config(context);
    install_content(context);
    install_metrics(context);
    install_publisher(context);
}

}  // namespace Standins
