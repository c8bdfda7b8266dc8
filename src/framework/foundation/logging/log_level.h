#pragma once

#include "engine/core/named_enum.h"

namespace Ostrik {

ENGINE_ENUM(LogLevel, LogNone, LogVerbose, LogDebug, LogWarning, LogError);

/// A minimum of `LogNone` lets nothing pass.
constexpr bool passes(LogLevel level, LogLevel minimum) {
    return minimum != LogLevel::LogNone && level >= minimum;
}

}  // namespace Ostrik
