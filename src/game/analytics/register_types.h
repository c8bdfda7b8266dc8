#pragma once

namespace Trel {

void register_game_analytics_types();

}  // namespace Trel
