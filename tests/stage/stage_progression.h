#pragma once

namespace Testing {

/// Registers the stage components of the rank-up and the welcome back.
void register_stage_progression_types();

}  // namespace Testing
