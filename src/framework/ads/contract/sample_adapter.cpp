/*
 * Registers the sample adapter for reflection as a kind of `AdWrapperBase`.
 */
#include "framework/ads/contract/sample_adapter.h"

#include "engine/core/reflection/type_info.h"

namespace Ostrik {

void SampleAdapter::describe(Engine::TypeInfo<SampleAdapter>& type) {
    type.base<AdWrapperBase>();
}

}  // namespace Ostrik
