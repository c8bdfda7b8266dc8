/*
 * Adds both ad adapters to the engine's types, so that reflection knows them.
 */
#include "framework/ads/adapters/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/ads/adapters/applovin_max_adapter.h"
#include "framework/ads/adapters/tapjoy_adapter.h"

namespace Ostrik {

void register_ad_adapter_types() {
    Engine::Types::add<AppLovinMaxAdapter, TapjoyAdapter>();
}

}  // namespace Ostrik
