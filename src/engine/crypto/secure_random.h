#pragma once

#include "engine/data/bytes.h"

namespace Engine::Crypto {

/// Fit for keys: unpredictable, whatever the game's random seed.
Bytes random_bytes(size_t count);

}  // namespace Engine::Crypto
