#pragma once

#include <string_view>

#include "engine/core/console.h"
#include "engine/core/text/format.h"
#include "engine/core/time/clock.h"

namespace Trel {

/// The start-up's progress lines in the engine's own log: "--- Step --- Time: 1.2345 ---", in real seconds since the
/// program started.
class LoadingProgress {
public:
    static void write(std::string_view step) {
        Engine::Console::log(
            fmt::format("--- {} --- Time: {} ---", step, Engine::format_number(Engine::Clock::RealSeconds(), "N4")));
    }
};

}  // namespace Trel
