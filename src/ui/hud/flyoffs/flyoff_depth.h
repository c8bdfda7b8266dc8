#pragma once

#include "engine/core/named_enum.h"

namespace Trel {

/// The panel that a flyoff is drawn in. The numbers are only keys: the template gives each panel its depth.
ENGINE_ENUM(FlyoffDepth, Invalid = -1, Popup = 210, Screen = 220, Map = 230);

}  // namespace Trel
