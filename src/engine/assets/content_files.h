#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/markup.h"

namespace Engine {

/// The content folders seen as one tree: content/ and generated/ beside the program, and any added later.
/// Files are named from a root, with '/': "views/Common/Card.xml".
class ContentFiles {
public:
    /// Its files hide those of the same name in earlier roots.
    static void add_root(const Path& folder);
    static void remove_root(const Path& folder);

    /// Null as well for a name that would leave the roots.
    static std::optional<Path> find(std::string_view name);

    /// The names of all files below `folder` that end in `suffix`, sorted.
    static std::vector<std::string> list(std::string_view folder, std::string_view suffix = {});

    /// Both throw when the file is missing, unreadable or malformed.
    static std::string read_text(std::string_view name);
    static Markup read_markup(std::string_view name);
};

}  // namespace Engine
