#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/data/bytes.h"
#include "engine/core/text/strings.h"
#include "standins/server/server_command_line.h"

/// The command line of `vorskzuvo-server`: the input is its arguments, apart by NUL bytes. It is read, or refused with
/// status 2 and an error, or ends with the help; what is read lies in the options' ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = {"vorskzuvo-server"};
    for (std::string& word : Engine::split(Engine::as_text({data, size}), '\0')) words.push_back(std::move(word));
    std::vector<const char*> arguments;
    for (const std::string& word : words) arguments.push_back(word.c_str());

    std::ostringstream out, errors;
    const auto line =
        Standins::read_server_command_line(static_cast<int>(arguments.size()), arguments.data(), out, errors);
    if (line.status) {
        if (*line.status != 0 && *line.status != 2) std::abort();
        if (*line.status == 2 && errors.str().empty()) std::abort();
        return 0;
    }
    const Standins::ServerOptions& options = line.options;
    if (options.port < 0 || options.port > 65535 || options.time_port < -1 || options.time_port > 65535) std::abort();
    if (options.country_code.size() != 2) std::abort();
    return 0;
}
