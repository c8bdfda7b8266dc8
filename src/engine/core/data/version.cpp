/*
 * Reads a dotted version and writes it back, with -1 marking a build or revision that was left
 * out.
 */
#include "engine/core/data/version.h"

#include <fmt/format.h>

#include "engine/core/text/number_text.h"
#include "engine/core/text/strings.h"

namespace Engine {

std::optional<Version> Version::parse(std::string_view text) {
    const auto pieces = split(text, '.');
    if (pieces.size() < 2 || pieces.size() > 4) return std::nullopt;
    int numbers[] = {-1, -1, -1, -1};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A piece that does not parse and a negative one both end below 0 and reject the whole
        // text; "1.2" gives 1, 2, -1, -1.
        numbers[i] = parse_int(pieces[i]).value_or(-1);
        if (numbers[i] < 0) return std::nullopt;
    }
    return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::string Version::to_string() const {
    std::string text = fmt::format("{}.{}", major, minor);
    for (const int number : {build, revision}) {
        if (number >= 0) text += fmt::format(".{}", number);
    }
    return text;
}

}  // namespace Engine
