#pragma once

namespace Standins {

struct ServerContext;

/// Adds the tables and endpoints of every area; each area adds its line to `install_areas`.
void install_areas(ServerContext& context);

/// Geo location and attribution.
void install_network_services(ServerContext& context);

/// Accounts and their sessions.
void install_accounts(ServerContext& context);
/// Cloud saves, per account.
void install_cloud_saves(ServerContext& context);
/// The queues of user packets, and the support tool's calls on them.
void install_user_packets(ServerContext& context);
/// The published configuration, with its version ids.
void install_published_config(ServerContext& context);
/// The content packs of the downloadable groups.
void install_content(ServerContext& context);
/// The studio metrics server.
void install_metrics(ServerContext& context);

/// The publisher's player data, sweepstakes and consent texts.
void install_publisher(ServerContext& context);

}  // namespace Standins
