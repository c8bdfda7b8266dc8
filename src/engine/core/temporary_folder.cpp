/*
 * Creates a uniquely named folder and deletes it on destruction, ignoring errors there.
 */
#include "engine/core/temporary_folder.h"

#include <cstdlib>

#include "engine/core/error.h"

namespace Engine {

TemporaryFolder::TemporaryFolder() {
    // mkdtemp overwrites the X's in place, so afterwards this holds the real name.
    std::string pattern = std::filesystem::temp_directory_path() / "scratch-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Error("cannot create " + pattern);
    m_path = std::filesystem::canonical(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace Engine
