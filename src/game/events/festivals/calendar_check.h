#pragma once

#include <string>
#include <vector>

#include "game/spine/worlds/world_type.h"

namespace Trel {

/// Each world that the calendar names, once, in the order of its first run.
std::vector<WorldType> scheduled_worlds();

/// The main world and the scheduled ones.
std::vector<WorldType> checked_worlds();

/// What in the calendar and the reward tracks would lose a festival or its prizes, without any error: runs out of date
/// order, overlapping or without a gap, two runs of one world in a row, a world that is never held or has no data, a
/// track that does not fit the world's ranks. The scheduled worlds must be set up.
std::vector<std::string> find_calendar_faults();

}  // namespace Trel
