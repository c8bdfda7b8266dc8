/*
 * Adds the metrics manager and its base to the engine's registered types.
 */
#include "game/analytics/register_types.h"

#include "engine/core/reflection/type.h"
#include "game/analytics/metrics_manager.h"

namespace Trel {

void register_game_analytics_types() {
    Engine::Types::add<MetricsManagerBase, MetricsManager>();
}

}  // namespace Trel
