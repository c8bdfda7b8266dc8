#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

/// The main world, or a festival. Like most of the game's enumerations it is saved by value.
ENGINE_ENUM(WorldType, Invalid = -1, F00 = 60000000, F01 = 60000001, F02 = 60000002, F03 = 60000003, F04 = 60000004,
            F05 = 60000005, F06 = 60000006, F07 = 60000007, F08 = 60000008, F09 = 60000009, F10 = 60000010,
            F11 = 60000011, Main = 130100000);

}  // namespace Trel
