#pragma once

namespace Trel {

void register_reward_view_types();

}  // namespace Trel
