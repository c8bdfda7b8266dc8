#pragma once

#include <filesystem>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Standins {

/// Serves `server`, bound to `port` of `host` already, on `thread`, and returns once it has answered a first request
/// of its own. The HTTP library builds a table at the first request that it reads, behind a guard that the thread
/// checker cannot see into; that request, served alone and waited for, shows the checker that every later one reads
/// the table after it was built, on whichever thread of the server.
void listen_in_background(httplib::Server& server, const std::string& host, int port, std::thread& thread);
/// The same for a server bound to the Unix domain socket `socket_path`.
void listen_in_background(httplib::Server& server, const std::filesystem::path& socket_path, std::thread& thread);

}  // namespace Standins
