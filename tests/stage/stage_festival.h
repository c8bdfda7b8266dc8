#pragma once

namespace Testing {

/// Registers the stage component that makes a player of festival rank.
void register_stage_festival_types();

}  // namespace Testing
