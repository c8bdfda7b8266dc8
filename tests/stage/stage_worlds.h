#pragma once

namespace Testing {

/// Registers the stage component that enters a festival world.
void register_stage_world_types();

}  // namespace Testing
