#pragma once

namespace Testing {

void register_stage_tutorial_types();

}  // namespace Testing
