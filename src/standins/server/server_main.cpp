#include <csignal>
#include <iostream>
#include <thread>

#include "engine/core/text/characters.h"
#include "engine/device/folders.h"
#include "standins/server/server_command_line.h"
#include "standins/server/stand_in_server.h"

namespace {

volatile std::sig_atomic_t s_stop_requested = 0;

void request_stop(int) {
    s_stop_requested = 1;
}

}  // namespace

/// Our stand-in server alone, for `vorskzuvo --server URL` and for two devices on one server.
int main(int argument_count, char** arguments) {
    const Standins::ServerCommandLine command_line =
        Standins::read_server_command_line(argument_count, arguments, std::cout, std::cerr);
    if (command_line.status) return *command_line.status;

    // An error repeats no more than the start of a long argument.
    const std::vector<std::string_view> quoted = Engine::pieces_of_command_line(argument_count, arguments);
    Engine::Folders::keep_private();
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    try {
        Standins::StandInServer server(command_line.options);
        server.start();
        std::cout << server.Url() << std::endl;
        while (!s_stop_requested && server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "vorskzuvo-server: " << Engine::abridged_within(error.what(), quoted) << std::endl;
        return 1;
    }
    return 0;
}
