/*
 * Parses scripts of one command a line into typed commands. `ScriptLines` cuts the file into
 * lines, parse_script_line() gives each to a `LineReader`, and read_command() takes the arguments
 * from it from left to right according to the first word. Arguments are read inside braces, whose
 * order of evaluation is fixed, so they are consumed as they are written. Errors are thrown as
 * `FormatError`, and read_script_file() adds file and line number to them.
 */
#include "engine/script/script_command.h"

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {
namespace {

using namespace Commands;

constexpr std::string_view BLANKS = " \t\r";
constexpr double DEFAULT_PATIENCE = 30;
/// A hundred years: far more would run the clocks off their calendar.
constexpr double MAX_SECONDS = 3'155'760'000;

std::optional<double> as_number(std::string_view word) {
    const auto number = parse_double(word);
    // Words that parse as infinity or NaN are not numbers here, so the range test in seconds()
    // need not deal with them.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

Key key_named(std::string name) {
    // A key written as "5" is looked up as "Digit5".
    if (name.size() == 1 && is_ascii_digit(name[0])) name.insert(0, "Digit");
    for (const Key key : enum_members<Key>()) {
        // Names of the enum are tried before the aliases, ignoring case; "none" is refused like an
        // unknown name.
        if (key != Key::None && equals_ignore_case(enum_name(key), name)) return key;
    }
    static const std::pair<const char*, Key> ALIASES[] = {
        {"Enter", Key::Return},        {"Back", Key::Escape}, {"Left", Key::LeftArrow},
        {"Right", Key::RightArrow},    {"Up", Key::UpArrow},  {"Down", Key::DownArrow},
        {"Shift", Key::LeftShift},     {"Alt", Key::LeftAlt}, {"Ctrl", Key::LeftControl},
        {"Control", Key::LeftControl},
    };
    for (const auto& [alias, key] : ALIASES) {
        if (equals_ignore_case(alias, name)) return key;
    }
    throw FormatError(fmt::format("no key is named '{}'", name));
}

/// Takes a line apart from left to right.
class LineReader {
public:
    // Drops leading blanks and a comment. From here on the rest is either empty or starts with the
    // next argument, which is why IsAtEnd() is a plain test for empty.
    explicit LineReader(std::string_view line) : m_rest(line) { skip(0); }

    bool IsAtEnd() const { return m_rest.empty(); }
    std::string_view NextWord() const { return m_rest.substr(0, m_rest.find_first_of(BLANKS)); }

    std::string word(std::string_view what) {
        if (IsAtEnd()) throw FormatError(fmt::format("expected {}", what));
        const std::string text(NextWord());
        skip(text.size());
        return text;
    }

    double number(std::string_view what) {
        const std::string text = word(what);
        if (const auto value = as_number(text)) return *value;
        throw FormatError(fmt::format("expected {}, not '{}'", what, text));
    }

    double seconds() {
        const double value = number("SECONDS");
        if (value < 0 || value > MAX_SECONDS) throw FormatError(fmt::format("{} seconds are out of range", value));
        return value;
    }

    Vec2 point() { return {number("X"), number("Y")}; }

    Target target() {
        if (m_rest.starts_with('"')) return Caption{quoted()};
        // A first word that is a number means a point, so "tap 100 200" is never read as a path,
        // and "tap 100" fails for want of Y.
        if (as_number(NextWord())) return point();
        return Commands::Path{word("TARGET")};
    }

    /// In quotes, or else all up to the comment.
    std::string text(std::string_view what) {
        if (m_rest.starts_with('"')) return quoted();
        const char* const start = m_rest.data();
        const char* end = nullptr;
        do {
            // Noted before word() skips on, so blanks before the end or a comment are left out
            // while those between words stay: "type a  b  # note" gives "a  b". Start and end both
            // point into the caller's line, which has to outlive the reader.
            end = m_rest.data() + NextWord().size();
            word(what);
        } while (!IsAtEnd());
        return {start, end};
    }

    std::vector<Key> keys() {
        std::vector<Key> keys;
        // "ctrl+enter" gives LeftControl and Return, in the order written.
        for (const auto& name : split(word("NAME"), '+')) keys.push_back(key_named(name));
        return keys;
    }

    bool on_or_off() {
        const std::string state = word("on or off");
        if (state != "on" && state != "off")
            throw FormatError(fmt::format("expected on, off or slow, not '{}'", state));
        return state == "on";
    }

private:
    std::string quoted() {
        std::string text;
        for (size_t i = 1; i < m_rest.size(); ++i) {
            if (m_rest[i] == '"') {
                if (text.empty()) throw FormatError("the quotes hold no text");
                skip(i + 1);
                return text;
            }
            if (m_rest[i] == '\\' && i + 1 < m_rest.size()) ++i;
            text += m_rest[i];
        }
        throw FormatError("a closing quote is missing");
    }

    void skip(size_t count) {
        // With only blanks left the search gives npos, which is cut to the size because
        // remove_prefix() must not go past the end.
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(BLANKS, count), m_rest.size()));
        // A comment starts only where an argument could: "a#b" is one word, and a # within quotes
        // is text.
        if (m_rest.starts_with('#')) m_rest = {};
    }

    std::string_view m_rest;
};

ScriptCommand read_command(LineReader& line) {
    const std::string name = line.word("a command");
    if (name == "tap") return Press{line.target()};
    if (name == "hold") return Press{line.target(), line.seconds()};
    if (name == "drag") return Drag{line.point(), line.point()};
    if (name == "key") return Keys{line.keys()};
    if (name == "type") return Type{line.text("TEXT")};
    if (name == "wait") return Wait{line.seconds()};
    if (name == "wait-for" || name == "wait-gone") {
        // The target is already consumed when IsAtEnd() is asked, so it tells whether SECONDS
        // follow; without them 30 are used.
        return WaitFor{line.target(), name == "wait-for", line.IsAtEnd() ? DEFAULT_PATIENCE : line.seconds()};
    }
    if (name == "away") return Away{line.seconds()};
    // Looks ahead without consuming, because "slow" needs SECONDS as well and on_or_off() would
    // refuse it. The comparison in the braces is true by then; word() is called there to step past
    // "slow".
    if (name == "network" && line.NextWord() == "slow") return Network{line.word("slow") == "slow", line.seconds()};
    if (name == "network") return Network{line.on_or_off()};
    if (name == "dump") return Dump{line.text("FILE")};
    if (name == "screenshot") return Screenshot{line.text("FILE")};
    if (name == "quit") return Quit{};
    throw FormatError(fmt::format("unknown command '{}'", name));
}

/// A script file a line at a time; a line that runs past the limit is cut one byte beyond it, for the parser to refuse.
class ScriptLines {
public:
    explicit ScriptLines(const std::filesystem::path& file)
        : m_file(file), m_descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (m_descriptor < 0) fail();
    }
    // A copy would close the same descriptor a second time.
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;
    ~ScriptLines() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }

    /// The next line without its end ("\n", "\r\n" or "\r"), or nothing after the last.
    std::optional<std::string> next() {
        std::string line;
        while (true) {
            // Text after the last line end is still given as a line. A file that ends in a line
            // end gives no extra empty one.
            if (m_at == m_filled && !fill()) return line.empty() ? std::nullopt : std::optional(line);
            const char character = m_block[m_at++];
            // "\r" ends a line at once, so the "\n" of a "\r\n" turns up at the start of the next
            // call and is dropped here. The flag is a member so that this works across calls and
            // blocks; in "\r\n\n" it is used up by the first "\n", and the second gives an empty
            // line.
            if (character == '\n' && std::exchange(m_after_return, false)) continue;
            m_after_return = character == '\r';
            if (character == '\n' || character == '\r') return line;
            line.push_back(character);
            if (line.size() > SCRIPT_LINE_LENGTH_MAX) return line;
        }
    }

private:
    bool fill() {
        ssize_t count = 0;
        while ((count = ::read(m_descriptor, m_block.data(), m_block.size())) < 0) {
            // A read interrupted by a signal is tried again; other errors throw, with errno still
            // that of the failed read.
            if (errno != EINTR) fail();
        }
        m_filled = static_cast<std::size_t>(count);
        m_at = 0;
        return m_filled > 0;
    }

    [[noreturn]] void fail() const {
        throw Error(fmt::format("Cannot read {}: {}", m_file.string(), std::generic_category().message(errno)));
    }

    std::filesystem::path m_file;
    int m_descriptor;
    std::array<char, 4096> m_block{};
    std::size_t m_at = 0;
    std::size_t m_filled = 0;
    bool m_after_return = false;
};

}  // namespace

std::optional<ScriptCommand> parse_script_line(std::string_view line) {
    if (line.size() > SCRIPT_LINE_LENGTH_MAX) {
        throw FormatError(fmt::format("the line is longer than {} bytes", SCRIPT_LINE_LENGTH_MAX));
    }
    LineReader reader(line);
    // A blank line or a mere comment is no command and no error.
    if (reader.IsAtEnd()) return std::nullopt;
    ScriptCommand command = read_command(reader);
    // Words left over are refused, so "quit now" fails instead of quitting.
    if (!reader.IsAtEnd()) throw FormatError(fmt::format("unexpected '{}'", reader.NextWord()));
    return command;
}

std::vector<ScriptCommand> read_script_file(const std::filesystem::path& file) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    ScriptLines lines(file);
    // An empty line is still a value, so the loop ends only after the last line, and blank lines
    // count towards the number.
    while (const auto line = lines.next()) {
        ++number;
        try {
            if (auto command = parse_script_line(*line)) commands.push_back(std::move(*command));
        } catch (const FormatError& error) {
            // One bad line fails the whole file: the commands read so far are dropped, and the
            // message starts like "file:3:".
            throw FormatError(fmt::format("{}:{}: {}", file.string(), number, error.what()));
        }
    }
    return commands;
}

}  // namespace Engine
