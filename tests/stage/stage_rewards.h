#pragma once

namespace Testing {

void register_stage_reward_types();

}  // namespace Testing
