#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/key.h"

namespace Engine {

/// The commands of docs/scripts.md. Points are in window pixels from the top left.
namespace Commands {
struct Path {
    std::string end;
};
struct Caption {
    std::string text;
};
using Target = std::variant<Path, Caption, Vec2>;

/// A tap is a press of no length.
struct Press {
    Target target;
    double seconds = 0;
};
struct Drag {
    Vec2 from, to;
};
/// Pressed in this order, released in the other.
struct Keys {
    std::vector<Key> keys;
};
struct Type {
    std::string text;
};
struct Wait {
    double seconds;
};
struct WaitFor {
    Target target;
    bool is_wanted;
    double seconds;
};
struct Away {
    double seconds;
};
struct Network {
    bool is_on;
    double lag_seconds = 0;
};
struct Dump {
    std::filesystem::path file;
};
struct Screenshot {
    std::filesystem::path file;
};
struct Quit {};
}  // namespace Commands

using ScriptCommand =
    std::variant<Commands::Press, Commands::Drag, Commands::Keys, Commands::Type, Commands::Wait, Commands::WaitFor,
                 Commands::Away, Commands::Network, Commands::Dump, Commands::Screenshot, Commands::Quit>;

/// The longest line a script may have, in bytes.
constexpr std::size_t SCRIPT_LINE_LENGTH_MAX = 4096;

/// Nothing for a blank line or a comment. Throws `FormatError`, also for a line longer than the limit.
std::optional<ScriptCommand> parse_script_line(std::string_view line);

/// Throws `Error` for a file that cannot be read, and `FormatError` with the file and line of a bad command. Reads
/// no further than the first bad line, so that a file without end, such as a device, is refused.
std::vector<ScriptCommand> read_script_file(const std::filesystem::path& file);

}  // namespace Engine
