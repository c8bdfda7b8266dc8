#pragma once

namespace Testing {

/// Registers the components that only the scenes of tests/content use.
void register_stage_types();

/// As a player who built the first city's businesses up to `slot` (its index in the lineage), in an earlier session.
void build_first_city_up_to(int slot);

}  // namespace Testing
