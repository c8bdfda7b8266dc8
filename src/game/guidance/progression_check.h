#pragma once

#include <string>
#include <vector>

#include "game/spine/worlds/world_type.h"

namespace Trel {

/// What in a world's ranks, quests, advisors and trades would hold a player up or pay nothing, without any error.
/// The world must be set up.
std::vector<std::string> find_progression_faults(WorldType world);

}  // namespace Trel
