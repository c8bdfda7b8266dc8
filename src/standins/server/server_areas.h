#pragma once

namespace Standins {

struct ServerContext;

/// Adds the tables and endpoints of every area; each area adds its line to `install_areas`.
void install_areas(ServerContext& context);

/// Geo location and attribution.
void install_network_services(ServerContext& context);

}  // namespace Standins
