#pragma once

#include <functional>
#include <string>

namespace Standins {

class StandInServer;

/// Starts our server inside the game: on a free loopback port, its state under the data folder, following the
/// device's clock and country. Points the settings of the studio server and the time servers at it, and stops it
/// when the application shuts down. Gives its address.
std::string start_embedded_server();
/// The same, with the server made on a thread of its own while the caller goes on. The call returned waits for it,
/// and only then sets the settings and gives the address, or throws what the server threw. Call it once.
std::function<std::string()> start_embedded_server_meanwhile();
/// None until it has started.
StandInServer* embedded_server();

}  // namespace Standins
