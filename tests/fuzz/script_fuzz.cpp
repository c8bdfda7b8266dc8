#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/options.h"
#include "engine/core/data/bytes.h"
#include "engine/core/error.h"
#include "engine/core/text/strings.h"
#include "engine/script/script_command.h"
#include "fuzz/fuzz_program.h"

using namespace Engine;

/// What a tester types: the input is read as script lines, as a script file and, split at line ends, as the
/// arguments of the command line. Each is taken or refused with `Error`, and what one script line gives, the same line
/// in a file gives too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto s_script = Fuzz::run_folder() / "fuzz.play";
    const std::string_view text = as_text({data, size});

    std::size_t lines_read = 0;
    bool every_line_read = true;
    for (const std::string& line : split_lines(text)) {
        try {
            if (parse_script_line(line)) ++lines_read;
        } catch (const FormatError&) {
            every_line_read = false;
        }
    }
    {
        std::ofstream file(s_script, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    try {
        const auto commands = read_script_file(s_script);
        if (!every_line_read || commands.size() != lines_read) std::abort();
    } catch (const FormatError&) {
        if (every_line_read) std::abort();
    }

    std::vector<std::string> words = {"vorskzuvo"};
    for (const std::string& line : split_lines(text)) words.push_back(line);
    std::vector<const char*> arguments;
    for (const std::string& word : words) arguments.push_back(word.c_str());
    try {
        App::Options::parse(static_cast<int>(arguments.size()), arguments.data(), size % 2 == 0);
    } catch (const Error&) {
    }
    return 0;
}
