#pragma once

namespace Testing {

/// Registers the stage component that sets the player up for one tutorial chain.
void register_stage_tutorial_types();

}  // namespace Testing
