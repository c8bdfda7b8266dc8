#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/bytes.h"

namespace Engine {

/// A downloadable group as it travels: the contents of its files, one after the other.
struct Pack {
    struct File {
        bool is_matched_by(ByteView contents) const;

        /// As `ContentFiles` names it.
        std::string name;
        size_t size = 0;
        std::string sha256;
    };

    /// Reads a list of packs, which may come from outside. Throws `ContentError`, also for any name that is not a plain
    /// relative path.
    static std::vector<Pack> parse_list(std::string_view text, std::string file_name);

    /// Its name on the server and in the cache.
    std::string FileName() const;
    size_t Size() const;
    bool is_matched_by(ByteView contents) const;

    std::string group;
    std::string version;
    std::vector<File> files;
};

}  // namespace Engine
