#pragma once

#include <cstdlib>
#include <filesystem>

#include "app/register_types.h"
#include "engine/core/temporary_folder.h"
#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "framework/foundation/logging/debug_manager.h"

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

/// Once: the program's types and settings, its data in the run's folder, and its logs quiet.
inline void start_program() {
    Engine::Folders::open(run_folder());
    Engine::Settings::reload();
    Engine::Preferences::reload();
    App::register_types();
    Ostrik::DebugManager::set_log_level(Ostrik::LogLevel::LogNone);
}

}  // namespace Fuzz
