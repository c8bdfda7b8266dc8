#pragma once

namespace Standins {

struct ServerContext;

/// Adds the tables and endpoints of every area; each area adds its line to `install_areas`.
void install_areas(ServerContext& context);

/// Geo location and attribution.
void install_network_services(ServerContext& context);

/// The studio metrics server.
void install_metrics(ServerContext& context);

/// The publisher's player data, sweepstakes and consent texts.
void install_publisher(ServerContext& context);

}  // namespace Standins
