#pragma once

#include <functional>
#include <string>

namespace Standins {

class StandInServer;

/// Starts our server inside the game: on the socket "server/server.sock" of the data folder, which only this user can
/// reach, with its state beside it, and the time answer on a free loopback port; following the device's clock and
/// country. Points the settings of the studio server and the time servers at it, sends the requests to its address to
/// the socket, and stops it when the application shuts down. Gives its address.
std::string start_embedded_server();
/// The same, with the server made on a thread of its own while the caller goes on. The call returned waits for it,
/// and only then sets the settings and gives the address, or throws what the server threw. Call it once.
std::function<std::string()> start_embedded_server_meanwhile();
/// None until it has started.
StandInServer* embedded_server();

}  // namespace Standins
