/*
 * Gives adapters a reflected base type and one shared event through which they report that
 * start-up is done.
 */
#include "framework/ads/contract/ad_wrapper_base.h"

#include "engine/core/reflection/type_info.h"

namespace Ostrik {

void AdWrapperBase::describe(Engine::TypeInfo<AdWrapperBase>& type) {
    type.base<DataAsset>();
}

void AdWrapperBase::finish_initialize() {
    if (on_sdk_initialize_complete.HasListeners()) on_sdk_initialize_complete.raise(this);
}

}  // namespace Ostrik
