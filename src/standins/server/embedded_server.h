#pragma once

#include <string>

namespace Standins {

class StandInServer;

/// Starts our server inside the game: on a free loopback port, its state under the data folder, following the
/// device's clock and country. Points the settings of the studio server and the time servers at it, and stops it
/// when the application shuts down. Gives its address.
std::string start_embedded_server();
/// None until it has started.
StandInServer* embedded_server();

}  // namespace Standins
