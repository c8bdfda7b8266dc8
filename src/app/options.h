#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/time/date_time.h"
#include "engine/device/device.h"
#include "engine/render/window.h"

namespace App {

/// What the command line asks for.
struct Options {
    /// Nothing when it only asked for the help, which is then printed. Throws `ArgumentError` with a one-line reason.
    /// `--scene` exists only where `may_choose_scene`.
    static std::optional<Options> parse(int argument_count, const char* const* arguments, bool may_choose_scene);

    /// Empty for the user's own.
    std::filesystem::path data_folder;
    /// Empty for the embedded server.
    std::string server;
    Engine::DeviceProfile device;
    Engine::WindowOptions window{"Vorsk Zuvo"};
    std::optional<Engine::DateTime> now;
    std::optional<std::int64_t> seed;
    /// "-" is standard input.
    std::optional<std::string> script;
    std::string scene = "Loading";
    bool checks_content = false;
    bool runs_self_test = false;
};

}  // namespace App
