#pragma once

#include <iosfwd>
#include <optional>

#include "standins/server/stand_in_server.h"

namespace Standins {

/// What `vorskzuvo-server` was asked for.
struct ServerCommandLine {
    ServerOptions options;
    /// Set when the program ends at once: 0 after the help, 2 after a bad option, whose error went to `errors`.
    std::optional<int> status;
};

/// Reads the program's options; the help goes to `out`.
ServerCommandLine read_server_command_line(int count, const char* const* arguments, std::ostream& out,
                                           std::ostream& errors);

}  // namespace Standins
