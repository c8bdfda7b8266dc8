#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/core/temporary_folder.h"

namespace Fuzz {

/// A folder for the whole run of a target, removed when the process ends: statics are never destroyed here.
inline const std::filesystem::path& run_folder() {
    static Engine::TemporaryFolder* s_folder = [] {
        auto* folder = new Engine::TemporaryFolder();
        std::atexit([] { delete s_folder; });
        return folder;
    }();
    return s_folder->Path();
}

}  // namespace Fuzz
