/*
 * Turns the program's arguments into `ServerOptions`, or into an exit status when the program
 * should end at once. The parser writes straight into the result's options, so an option not given
 * keeps its default; the locale is held apart, because only its country is passed on, and that is
 * worked out after a successful parse.
 */
#include "standins/server/server_command_line.h"

#include <CLI/CLI.hpp>

#include "engine/core/text/characters.h"
#include "engine/device/device.h"

namespace Standins {

ServerCommandLine read_server_command_line(int count, const char* const* arguments, std::ostream& out,
                                           std::ostream& errors) {
    ServerCommandLine result;
    ServerOptions& options = result.options;
    // The device's own locale is the default, which "--locale" overwrites.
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
    const std::vector<std::string_view> quoted = Engine::pieces_of_command_line(count, arguments);
    parser.failure_message([&](const CLI::App* app, const CLI::Error& error) {
        return Engine::abridged_within(CLI::FailureMessage::simple(app, error), quoted);
    });
    try {
        parser.parse(count, arguments);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for a help request too, and `exit` then prints the help and returns 0. Its
        // various non-zero codes all become 2.
        const int status = parser.exit(error, out, errors);
        result.status = status == 0 ? 0 : 2;
        return result;
    }
    const std::string normal = Engine::Device::normalise_locale(locale);
    const auto dash = normal.find('-');
    // Takes what follows the first dash: "de-CH" gives "CH", while a bare "de" has no country and
    // gives "US".
    options.country_code = dash == std::string::npos ? "US" : normal.substr(dash + 1);
    return result;
}

}  // namespace Standins
