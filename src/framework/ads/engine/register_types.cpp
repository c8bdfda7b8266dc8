/*
 * Adds AdSystemConfig to the engine's reflected types when register_ad_engine_types is called.
 */
#include "framework/ads/engine/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/ads/engine/ad_system_config.h"

namespace Ostrik {

void register_ad_engine_types() {
    Engine::Types::add<AdSystemConfig>();
}

}  // namespace Ostrik
