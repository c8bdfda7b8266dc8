#pragma once

#include <string>
#include <vector>

#include "game/spine/worlds/world_type.h"

namespace Trel {

/// What is wrong with a shop's tables that would otherwise show only as an offer that never comes or cannot be bought.
/// The world must be set up. The main world's check covers the products that all worlds share.
std::vector<std::string> find_shop_faults(WorldType world);

}  // namespace Trel
