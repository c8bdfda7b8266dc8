/*
 * Adds the adapter base and the sample adapter to the engine's reflection types in one call.
 */
#include "framework/ads/contract/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/ads/contract/ad_wrapper_base.h"
#include "framework/ads/contract/sample_adapter.h"

namespace Ostrik {

void register_ad_contract_types() {
    Engine::Types::add<AdWrapperBase, SampleAdapter>();
}

}  // namespace Ostrik
