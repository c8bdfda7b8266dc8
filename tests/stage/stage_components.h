#pragma once

namespace Testing {

/// Registers the components that only the scenes of tests/content use.
void register_stage_types();

}  // namespace Testing
