#include <csignal>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/core/text/characters.h"
#include "engine/core/text/strings.h"
#include "engine/device/device.h"
#include "engine/device/folders.h"
#include "standins/server/stand_in_server.h"

namespace {

volatile std::sig_atomic_t s_stop_requested = 0;

void request_stop(int) {
    s_stop_requested = 1;
}

}  // namespace

/// Our stand-in server alone, for `vorskzuvo --server URL` and for two devices on one server.
int main(int argument_count, char** arguments) {
    Standins::ServerOptions options;
    std::string locale = Engine::Device::user_locale();
    CLI::App parser("The stand-in server of Vorsk Zuvo");
    parser.add_option("--port", options.port, "The HTTP port; 0 takes a free one")->check(CLI::Range(0, 65535));
    parser
        .add_option("--time-port", options.time_port,
                    "The UDP port of the time answer; 0 takes the HTTP port's number, -1 serves none")
        ->check(CLI::Range(-1, 65535));
    parser.add_option("--host", options.host, "The address to listen on");
    parser.add_option("--data-dir", options.data_folder, "Where the state is kept; in memory when not given");
    parser.add_option("--locale", locale, "The devices' locale, whose country the geo answer gives");
    parser.add_flag("--operator-actions", options.operator_actions,
                    "Take the internal and debug actions, which give gifts and change state");
    // An error repeats no more than the start of a long argument.
    const std::vector<std::string_view> quoted = Engine::pieces_of_command_line(argument_count, arguments);
    parser.failure_message([&](const CLI::App* app, const CLI::Error& error) {
        return Engine::abridged_within(CLI::FailureMessage::simple(app, error), quoted);
    });
    try {
        parser.parse(argument_count, arguments);
    } catch (const CLI::ParseError& error) {
        const int status = parser.exit(error);
        return status == 0 ? 0 : 2;
    }
    const std::string normal = Engine::Device::normalise_locale(locale);
    const auto dash = normal.find('-');
    options.country_code = dash == std::string::npos ? "US" : normal.substr(dash + 1);

    Engine::Folders::keep_private();
    std::signal(SIGINT, request_stop);
    std::signal(SIGTERM, request_stop);
    try {
        Standins::StandInServer server(options);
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
