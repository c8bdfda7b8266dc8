#include "framework/services/device/register_types.h"

#include "engine/core/reflection/type.h"
#include "framework/services/device/native_utilities_callback_manager.h"

namespace Ostrik {

void register_device_types() {
    Engine::Types::add<NativeUtilitiesCallbackManager>();
}

}  // namespace Ostrik
